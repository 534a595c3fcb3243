// The save in the browser's storage (IndexedDB, through IDBFS) keeps the desktop's guarantees: a damaged
// preference file starts a new game and the player is told, and a save cut short by a reload leaves the
// whole new file or the whole old one, with the one before as the backup.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

let service;

before(async () => {
  service = await h.startService();
});

after(async () => {
  await service?.stop();
});

// Runs `change(files)` on the game's stored files in IndexedDB, from a page of the same origin that is not
// the game (so that no game saves over it meanwhile). `files` maps a path to its bytes (null: removed).
async function changeStoredFiles(page, change) {
  await page.goto('about:blank');
  await page.goto(new URL('manifest.webmanifest', service.url).href);
  return page.evaluate(async (changeText) => {
    const db = await new Promise((ok, fail) => {
      const r = indexedDB.open('/quorvane');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => fail(r.error);
    });
    const store = () => db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
    const done = (request) => new Promise((ok, fail) => {
      request.onsuccess = () => ok(request.result);
      request.onerror = () => fail(request.error);
    });
    const keys = await done(store().getAllKeys());
    const files = {};
    for (const key of keys) files[key] = (await done(store().get(key))).contents;
    // eslint-disable-next-line no-new-func
    const changed = new Function('files', changeText)(files);
    for (const [key, contents] of Object.entries(changed)) {
      if (contents === null) await done(store().delete(key));
      else await done(store().put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(contents) }, key));
    }
    db.close();
    return Object.keys(files);
  }, change);
}

const storedFiles = (page) => page.evaluate(() => FS.readdir('/quorvane'));
const readStored = (page, name) => page.evaluate((n) => FS.readFile('/quorvane/' + n, { encoding: 'utf8' }), name);

test('a damaged preference file starts a new game and the player is told', { timeout: 90000 }, async () => {
  const phone = await h.launchPhone();
  try {
    const page = phone.context.pages()[0];
    await page.goto(service.url);
    await h.waitForGame(page);
    await h.tap(page, 'mainBuyBtn');
    await h.waitInPage(page, 'a piece bought', () => window.quorvaneTest.state().data.tiersOwned[0] === 0);

    const kept = await changeStoredFiles(page,
      "return { '/quorvane/prefs': 'not a preference file', '/quorvane/prefs.bak': null };");
    assert.ok(kept.includes('/quorvane/prefs'), 'leaving the game saved it');

    await page.goto(service.url);
    await h.waitForGame(page);
    const s = await h.state(page);
    assert.deepEqual(s.data.tiersOwned, Array(12).fill(-1), 'a new game started');
    assert.ok(s.log.some((l) => l.level === 'warning' && /damaged/.test(l.text)), JSON.stringify(s.log));
    // The banner tells the player, as on the desktop.
    await h.waitInPage(page, 'the banner', () => {
      const info = window.quorvaneTest.state().info;
      return info && /could not be read|damaged|lost/i.test(JSON.stringify(info));
    });
    // The damaged file is kept aside when the new game is first saved (here: the page is left), not
    // overwritten.
    await page.goto('about:blank');
    await page.goto(service.url);
    await h.waitForGame(page);
    const names = await storedFiles(page);
    const aside = names.find((n) => n.startsWith('prefs.damaged.'));
    assert.ok(aside, names.join(' '));
    assert.equal(await readStored(page, aside), 'not a preference file');
  } finally {
    await phone.close();
  }
});

test('a save cut short by a reload leaves the whole new or the whole old file, and a backup', { timeout: 120000 }, async () => {
  const phone = await h.launchPhone();
  try {
    const page = phone.context.pages()[0];
    await page.goto(service.url);
    await h.waitForGame(page);
    let bought = 0;
    for (let round = 0; round < 4; round++) {
      const before = (await h.state(page)).data.tiersBought[0];
      await h.tap(page, 'mainBuyBtn');
      await h.waitInPage(page, 'a piece bought', (n) => window.quorvaneTest.state().data.tiersBought[0] > n, before);
      bought = before + 1;
      // The reload starts while the save of the leaving page is still on its way into IndexedDB.
      await page.reload({ waitUntil: 'commit' });
      await h.waitForGame(page);
      const s = await h.state(page);
      const restored = s.data.tiersBought[0];
      assert.ok(restored === bought || restored === bought - 1, `round ${round}: ${restored} of ${bought} bought`);
      assert.ok(!s.log.some((l) => /damaged|cannot be read|could not be read/.test(l.text)), JSON.stringify(s.log));
      bought = restored;
    }
    // The file before the last save stays as the backup, whole.
    const names = await storedFiles(page);
    assert.ok(names.includes('prefs') && names.includes('prefs.bak'), names.join(' '));
    assert.ok(!names.some((n) => n.includes('.tmp.')), 'no half-written file is left: ' + names.join(' '));
    assert.notEqual(await readStored(page, 'prefs.bak'), '');
  } finally {
    await phone.close();
  }
});
