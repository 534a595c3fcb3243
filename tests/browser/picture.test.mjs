// The same moves played in the browser and by the desktop's headless runner give the same picture: the
// page's canvas and the runner's screenshot, both 1080 x 1920, compared pixel for pixel. Only the texts may
// differ (the browser draws them with stb_truetype, the desktop with FreeType through SDL2_ttf); anywhere
// else a pixel may differ by the rounding of blending alone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import * as h from './harness.mjs';

// At most this many levels (of 255) in a colour channel, outside the texts.
const BLENDING_ROUNDING = 2;

let service;
before(async () => {
  service = await h.startService();
});
after(async () => {
  await service?.stop();
});

test('the browser and the headless runner draw the same picture, texts aside', { timeout: 120000 }, async () => {
  const dir = h.tempDir('quorvane-picture-');
  const phone = await h.launchPhone({ width: 360, height: 640, scale: 3 });
  try {
    // Two pieces bought, and the settings open over the board: a picture at rest once the panel has grown.
    h.runHeadless('clock 2025-02-01 10:00:00\nstart\ntap mainBuyBtn\ntap mainBuyBtn\ntap settingsBtn\nwait 1\n' +
      'screenshot desktop.png\nquit\n', { dataDir: dir.path, seed: 1 });
    const desktop = readFileSync(join(dir.path, 'desktop.png')).toString('base64');

    const page = phone.context.pages()[0];
    await page.goto(service.url);
    await h.waitForGame(page);
    await h.tap(page, 'mainBuyBtn');
    await h.waitInPage(page, 'the first piece', () => window.quorvaneTest.state().data.tiersOwned[0] === 0);
    await h.tap(page, 'mainBuyBtn');
    await h.waitInPage(page, 'the second piece', () => window.quorvaneTest.state().data.tiersOwned[1] === 0);
    await h.tap(page, 'settingsBtn');
    await h.waitInPage(page, 'the settings', () => window.quorvaneTest.state().currentScreen === 'settings');
    await page.waitForTimeout(1200);

    const result = await page.evaluate(async (png) => {
      const canvas = document.getElementById('canvas');
      const ours = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const theirs = new OffscreenCanvas(image.width, image.height).getContext('2d');
      theirs.drawImage(image, 0, 0);
      const other = theirs.getImageData(0, 0, image.width, image.height).data;
      const texts = window.quorvaneTest.texts();
      let inText = 0;
      let outside = 0;
      let worstOutside = 0;
      let firstOutside = null;
      for (let i = 0; i < ours.length; i += 4) {
        const d = Math.max(Math.abs(ours[i] - other[i]), Math.abs(ours[i + 1] - other[i + 1]), Math.abs(ours[i + 2] - other[i + 2]));
        if (d === 0) continue;
        const x = (i / 4) % canvas.width;
        const y = Math.floor(i / 4 / canvas.width);
        if (texts.some((r) => x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3])) {
          inText++;
        } else {
          outside++;
          if (d > worstOutside) { worstOutside = d; firstOutside = [x, y]; }
        }
      }
      return { size: [canvas.width, canvas.height], other: [image.width, image.height], texts: texts.length, inText,
        outside, worstOutside, firstOutside, pixels: canvas.width * canvas.height };
    }, desktop);

    console.log(`pixels that differ: ${result.inText + result.outside} of ${result.pixels}: ${result.inText} inside ` +
      `the ${result.texts} texts, ${result.outside} outside them by at most ${result.worstOutside} of 255`);
    assert.deepEqual(result.size, [1080, 1920]);
    assert.deepEqual(result.other, [1080, 1920]);
    assert.ok(result.texts > 10, 'the texts shown were found');
    assert.ok(result.worstOutside <= BLENDING_ROUNDING,
      `outside the texts a pixel differs by ${result.worstOutside} at ${result.firstOutside}`);
    // The texts are drawn by two rasterisers, but the same texts in the same places: most of their
    // pixels agree.
    assert.ok(result.inText < 0.05 * result.pixels, `${result.inText} pixels differ inside the texts`);
  } finally {
    await phone.close();
    dir.done();
  }
});
