// What the browser test and the page's benchmark share: the local server, Debian's
// Chromium with touch, the game's state through the page's hooks, real taps.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../..');
// Debian's Chromium: its wrapper script or the browser itself. Nothing downloaded.
const chromiumPath = ['/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((p) => fs.existsSync(p));
// Nothing of this closed network is asked for: no GPU, no updates, no sync.
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--mute-audio'];

// tools/web/serve.py on a free port of 127.0.0.1.
function serve(folder) {
  const server = spawn('/usr/bin/python3', [path.join(root, 'tools/web/serve.py'), folder, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => {
      const m = /:(\d+)\//.exec(String(d));
      m ? resolve({ server, url: `http://127.0.0.1:${m[1]}/index.html` }) : reject(new Error(String(d)));
    });
    server.once('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

// A fresh profile (its own user-data-dir), a 1280x720 touch screen.
async function browser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bugstage-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args: flags,
    viewport: { width: 1280, height: 720 }, hasTouch: true, deviceScaleFactor: 1,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

const state = (page) => page.evaluate(() => window.bugstage.state());

async function until(page, what, test, timeout = 15000) {
  const end = Date.now() + timeout;
  let s;
  while (Date.now() < end) {
    s = await state(page);
    if (test(s)) return s;
    await page.waitForTimeout(50);
  }
  throw new Error(`waited for ${what}; the last state: ${JSON.stringify(s)}`);
}

// A tap with a real touch at a point of the 1280x720 canvas (the viewport).
async function tap(page, x, y) {
  await page.touchscreen.tap(x, y);
  await page.waitForTimeout(150);
}

async function loaded(page) {
  await page.waitForFunction(() => window.bugstage, null, { timeout: 20000 });
  await page.evaluate(() => window.bugstage.ready);
}

// From the logo to the title: the logo takes a touch once its prompt shows.
async function pastTheLogo(page) {
  await until(page, 'the logo', (s) => s.scene === 'logo');
  for (let i = 0; i < 40 && (await state(page)).scene === 'logo'; ++i) await tap(page, 300, 200);
  await until(page, 'the title', (s) => s.scene === 'title');
}

// The title's start, the normal stages, the first series, stage 1's play
// button and "예" on its question: the player's way into r_n1.
async function intoFirstStage(page) {
  await loaded(page);
  await pastTheLogo(page);
  await tap(page, 640, 470);
  await until(page, 'the mode choice', (s) => s.scene === 'mode');
  await tap(page, 880, 380);
  await until(page, 'the series choice', (s) => s.scene === 'series');
  await tap(page, 400, 380);
  await until(page, 'the normal list', (s) => s.scene === 'list_n');
  await tap(page, 744, 350);
  await until(page, 'the question', (s) => s.dialog !== null);
  await page.waitForTimeout(200);
  await tap(page, 490, 432);
  return until(page, 'stage 1', (s) => s.scene === 'r_n1' && s.hero !== null, 20000);
}

module.exports = { root, serve, browser, state, until, tap, loaded, pastTheLogo, intoFirstStage };
