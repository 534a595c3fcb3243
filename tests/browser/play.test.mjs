// A player on a phone: the page from the service, a few moves by touch and key, the save found again after
// a reload, and the game starting with the network gone (the service worker's files).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

let service;
let phone;
let page;

before(async () => {
  service = await h.startService();
  phone = await h.launchPhone();
  page = phone.context.pages()[0] || (await phone.context.newPage());
});

after(async () => {
  await phone?.close();
  await service?.stop();
});

const spotTiers = (s) => s.data.tiersOwned;
// The game's scripts the page loaded.
const gameScripts = (p) => p.evaluate(() => [...document.scripts].map((s) => s.src.split('/').pop()).filter((n) => n.startsWith('quorvane')));

test('a new game is played by touch and keys on a phone-sized page', { timeout: 90000 }, async () => {
  await page.goto(service.url);
  await h.waitForGame(page);
  const start = await h.state(page);
  assert.deepEqual(spotTiers(start), Array(12).fill(-1), 'a new game starts with an empty board');
  assert.deepEqual(await gameScripts(page), ['quorvane-simd.js'], 'Chromium runs wasm SIMD: the faster module');

  await h.tap(page, 'mainBuyBtn');
  await h.waitInPage(page, 'the first piece', () => window.quorvaneTest.state().data.tiersOwned[0] === 0);
  await h.tap(page, 'mainBuyBtn');
  await h.waitInPage(page, 'the second piece', () => window.quorvaneTest.state().data.tiersOwned[1] === 0);
  const bought = await h.state(page);
  assert.ok(bought.data.coins < start.data.coins, 'the two pieces were paid for');

  await h.drag(page, 'spot0.piece', 'spot1');
  await h.waitInPage(page, 'the merge', () => {
    const t = window.quorvaneTest.state().data.tiersOwned;
    return t[0] === -1 && t[1] === 1;
  });
  await h.tap(page, 'newObject.ok');
  // With the board clear for a second after the lesson, the day's bonus is announced; it is claimed.
  await h.waitInPage(page, "the day's bonus", () => window.quorvaneTest.state().currentScreen === 'rewardscreen');
  await h.tap(page, 'rewardClaimBtn');
  await h.waitInPage(page, 'the main screen', () => window.quorvaneTest.state().currentScreen === 'main');

  await h.tap(page, 'shopBtn');
  await h.waitInPage(page, 'the shop', () => window.quorvaneTest.state().currentScreen === 'shop');
  await h.tap(page, 'shopPanel.close');
  await h.waitInPage(page, 'the shop closed', () => window.quorvaneTest.state().currentScreen === 'main');

  // The back key (Escape, as the browser's back gesture is) closes the shop too.
  await h.tap(page, 'shopBtn');
  await h.waitInPage(page, 'the shop again', () => window.quorvaneTest.state().currentScreen === 'shop');
  await page.keyboard.press('Escape');
  await h.waitInPage(page, 'the shop closed by the back key', () => window.quorvaneTest.state().currentScreen === 'main');

  // The page neither scrolls nor zooms under play.
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]), [0, 0, 1]);
  // The README's picture of the phone-sized page, at rest after the moves.
  await page.waitForTimeout(1500);
  if (process.env.QUORVANE_WEB_SCREENSHOT) {
    await page.screenshot({ path: process.env.QUORVANE_WEB_SCREENSHOT });
  }
});

test('a reload finds the save, and with no network the game still starts', { timeout: 90000 }, async () => {
  const before = await h.state(page);
  assert.equal(spotTiers(before)[1], 1, 'the first test left a merged piece');
  await page.reload();
  await h.waitForGame(page);
  const restored = await h.state(page);
  assert.deepEqual(spotTiers(restored), spotTiers(before));
  assert.deepEqual(restored.data.tiersBought, before.data.tiersBought);

  // The service worker has the game's files once it controls the page.
  await h.waitInPage(page, 'the service worker', () => navigator.serviceWorker.controller !== null);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await phone.context.setOffline(true);
  try {
    await page.reload();
    await h.waitForGame(page);
    const offline = await h.state(page);
    assert.deepEqual(spotTiers(offline), spotTiers(before));
    assert.equal(await page.evaluate(() => navigator.onLine), false);
  } finally {
    await phone.context.setOffline(false);
  }
});

test('the service sends the page its files compressed and tagged', { timeout: 30000 }, async () => {
  const files = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
  assert.ok(files.length > 0);
  const wasm = await fetch(new URL('quorvane.wasm', service.url), { headers: { 'Accept-Encoding': 'br, gzip' } });
  assert.equal(wasm.status, 200);
  assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  assert.ok(['br', 'gzip'].includes(wasm.headers.get('content-encoding')), 'a compressed twin is sent');
  const again = await fetch(new URL('sw.js', service.url), {
    headers: { 'If-None-Match': (await fetch(new URL('sw.js', service.url))).headers.get('etag') },
  });
  assert.equal(again.status, 304);
});

test('a browser without wasm SIMD plays the plain module, and keeps it for offline play', { timeout: 90000 }, async () => {
  const old = await h.launchPhone();
  try {
    const oldPage = old.context.pages()[0] || (await old.context.newPage());
    // As a browser that cannot compile a SIMD instruction answers the page's probe.
    await oldPage.addInitScript(() => {
      const validate = WebAssembly.validate;
      WebAssembly.validate = (bytes) => (bytes.length < 64 ? false : validate(bytes));
    });
    await oldPage.goto(service.url);
    await h.waitForGame(oldPage);
    assert.deepEqual(await gameScripts(oldPage), ['quorvane.js']);
    await h.tap(oldPage, 'mainBuyBtn');
    await h.waitInPage(oldPage, 'a piece bought', () => window.quorvaneTest.state().data.tiersOwned[0] === 0);
    await h.waitInPage(oldPage, 'the service worker', () => navigator.serviceWorker.controller !== null);
    const kept = await oldPage.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith('quorvane-')));
      return (await cache.keys()).map((r) => r.url.split('/').pop()).filter((n) => n.startsWith('quorvane')).sort();
    });
    assert.deepEqual(kept, ['quorvane.data', 'quorvane.js', 'quorvane.wasm'], 'the worker keeps the module the page runs');
  } finally {
    await old.close();
  }
});
