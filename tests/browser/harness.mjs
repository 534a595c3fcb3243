// What the browser tests share: the leaderboard service serving the web build on a loopback port, Debian's
// Chromium driven by playwright-core (never a browser of its own), a phone-sized page, and the game's state
// read through the test build's hook (window.quorvaneTest).
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const here = new URL('.', import.meta.url).pathname;
export const sourceDir = resolve(here, '../..');
// The web build with the test hook, and the desktop build's service and headless runner.
export const webRoot = process.env.QUORVANE_WEB_ROOT || join(sourceDir, 'build-web-test/web');
export const desktopBin = process.env.QUORVANE_DESKTOP_BIN_DIR || join(sourceDir, 'build-ci/bin');

// Test-only request key settings.
const SECRET = 'browser-test-secret_for:the.leaderboard~only!used#in$tests%0123';
const SUFFIX = 'wxyz';

// The system's Chromium: QUORVANE_CHROMIUM, or the first `chromium` on PATH.
export function chromiumPath() {
  if (process.env.QUORVANE_CHROMIUM) return process.env.QUORVANE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = join(dir || '.', 'chromium');
    if (existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (scripts/install-deps installs it), nor named by QUORVANE_CHROMIUM');
}

// A folder removed again by `done`.
export function tempDir(prefix) {
  const path = mkdtempSync(join(tmpdir(), prefix));
  return { path, done: () => rmSync(path, { recursive: true, force: true }) };
}

// The leaderboard service on a free loopback port, serving `root`; resolves once it listens.
export async function startService({ root = webRoot, extraArgs = [] } = {}) {
  const data = tempDir('quorvane-web-service-');
  const child = spawn(join(desktopBin, 'quorvane-leaderboard'),
    ['--listen', '127.0.0.1:0', '--store', `sqlite:${join(data.path, 'scores.sqlite')}`, '--web-root', root,
      '--threads', '2', ...extraArgs],
    { env: { ...process.env, QUORVANE_LEADERBOARD_SECRET: SECRET, QUORVANE_LEADERBOARD_SUFFIX: SUFFIX },
      stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  const port = await new Promise((ok, fail) => {
    const timer = setTimeout(() => fail(new Error(`the service did not start: ${out}`)), 10000);
    const read = (chunk) => {
      out += chunk;
      const m = /listening on 127\.0\.0\.1:(\d+)/.exec(out);
      if (m) { clearTimeout(timer); ok(Number(m[1])); }
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    child.on('exit', (code) => { clearTimeout(timer); fail(new Error(`the service ended (${code}): ${out}`)); });
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    async stop() {
      child.removeAllListeners('exit');
      const ended = new Promise((ok) => child.once('exit', ok));
      child.kill('SIGTERM');
      await ended;
      data.done();
    },
  };
}

// Chromium with a fresh profile of its own, in a phone's shape: 412 x 915 CSS pixels (or `screen`), touch,
// mobile. The network is closed here, so Chromium's own background connections are switched off.
export async function launchPhone(screen = { width: 412, height: 915, scale: 2.625 }) {
  const profile = tempDir('quorvane-chromium-');
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-default-apps', '--mute-audio'];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile.path, {
    executablePath: chromiumPath(),
    headless: true,
    args,
    viewport: { width: screen.width, height: screen.height },
    deviceScaleFactor: screen.scale,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'allow',
  });
  return {
    context,
    profile: profile.path,
    async close() { await context.close(); profile.done(); },
  };
}

// Waits until `test` (run in the page) gives a true value; fails naming `what` after `ms`.
export async function waitInPage(page, what, test, arg, ms = 30000) {
  try {
    return await page.waitForFunction(test, arg, { timeout: ms, polling: 50 });
  } catch (e) {
    throw new Error(`waited ${ms} ms for ${what}: ${e.message.split('\n')[0]}`);
  }
}

// The game's state through the hook.
export async function state(page) {
  return page.evaluate(() => window.quorvaneTest.state());
}

// Waits for the game's first frame: the hook is there, the game plays and a picture has been shown.
export async function waitForGame(page) {
  await waitInPage(page, "the game's first frame",
    () => window.quorvaneTest && window.quorvaneTest.state().stage === 'playing' &&
      window.quorvaneTest.state().picturesShown > 0);
}

// The centre of a shown element in the page's CSS pixels.
export async function where(page, name) {
  const found = await waitInPage(page, `${name} shown`, (n) => {
    const w = window.quorvaneTest.where(n);
    return w.found && w.shown ? w : null;
  }, name, 10000);
  return found.jsonValue();
}

// A finger taps the element's centre.
export async function tap(page, name) {
  const p = await where(page, name);
  await page.touchscreen.tap(p.x, p.y);
}

// A finger drags from one element's centre to another's, in small steps as a finger moves.
export async function drag(page, from, to) {
  const a = await where(page, from);
  const b = await where(page, to);
  const cdp = await page.context().newCDPSession(page);
  const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(a.x, a.y) });
  const steps = 12;
  for (let i = 1; i <= steps; i++) {
    const x = a.x + ((b.x - a.x) * i) / steps;
    const y = a.y + ((b.y - a.y) * i) / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x, y) });
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Runs the headless runner on a script (in a fresh data folder unless one is given); returns its folder.
export function runHeadless(script, { dataDir, seed = 1 } = {}) {
  const dir = dataDir || tempDir('quorvane-headless-').path;
  const file = join(dir, 'run.qs');
  writeFileSync(file, script);
  execFileSync(join(desktopBin, 'quorvane'), ['--headless', '--script', file, '--data-dir', dir, '--seed', String(seed)],
    { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'], timeout: 120000 });
  return dir;
}
