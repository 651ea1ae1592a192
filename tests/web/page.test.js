// The page played as a phone's player plays it, in Debian's Chromium with touch:
// the logo touched, taps through the title, mode and series into r_n1, the hero
// run and jumped with the on-screen joystick and jump button, Escape and the
// browser's Back as the Back key, the canvas letterboxed, a trap stage's
// replay played inside the page to the same end as the desktop runner's (and its
// pinned golden hash), and its clear still there after a reload.
//   node tests/web/page.test.js [WEB_FOLDER] [DESKTOP_BUILD]
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { root, serve, browser, state, until, tap, loaded, pastTheLogo } = require('./driver.js');

const web = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const desktop = path.resolve(process.argv[3] || path.join(root, 'build'));

// The trap stage r_b1 by its recorded clear, as its golden run plays it.
const replayArgs = ['--seed', '1', '--scene', 'r_b1', '--input', '/tmp/r_b1.input', '--ticks', '1071'];
function pinnedHash(name) {
  const line = fs.readFileSync(path.join(root, 'tests/golden/stages.pins'), 'utf8')
    .split('\n').find((l) => l.startsWith(name + ' '));
  return line && line.split(' ')[1];
}

async function main() {
  const { server, url } = await serve(web);
  const { context, close } = await browser();
  const errors = [];
  const steps = [];
  const step = async (name, fn) => {
    const t = Date.now();
    await fn();
    steps.push(name);
    console.log(`ok - ${name} (${Date.now() - t} ms)`);
  };
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(url);
    await loaded(page);

    await step('the logo shows, and a touch on it leads to the title', () => pastTheLogo(page));

    await step('taps through the title, the mode and the series into r_n1', async () => {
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
      await until(page, 'stage 1', (s) => s.scene === 'r_n1' && s.hero !== null, 20000);
    });

    await step('the hero runs and jumps by the on-screen joystick and jump button', async () => {
      const cdp = await context.newCDPSession(page);
      const stick = await page.evaluate(() => window.bugstage.locate('btn1'));
      const jump = await page.evaluate(() => window.bugstage.locate('btn2'));
      assert.ok(stick && jump, 'the joystick and the jump button are on the screen');
      const before = await state(page);
      const hold = { x: stick.x + 40, y: stick.y, id: 0 };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [hold] });
      await page.waitForTimeout(800);
      const ran = await state(page);
      assert.ok(ran.hero.x > before.hero.x + 50, `the hero ran right: ${before.hero.x} -> ${ran.hero.x}`);
      // The jump button pressed by a second finger while the first still steers.
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
        touchPoints: [hold, { x: jump.x, y: jump.y, id: 1 }] });
      let highest = ran.hero.y, rose = false;
      for (let i = 0; i < 30; ++i) {
        const s = await state(page);
        if (s.hero.vsp < 0) rose = true;
        highest = Math.min(highest, s.hero.y);
        await page.waitForTimeout(20);
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      assert.ok(rose && highest < ran.hero.y - 20, `the hero jumped: from y ${ran.hero.y} up to ${highest}`);
      const shot = await page.screenshot();
      assert.ok(shot.length > 20000, 'the stage is drawn (a screenshot of some detail)');
      fs.writeFileSync(path.join(os.tmpdir(), 'bugstage-page-r_n1.png'), shot);
    });

    await step('Escape is the Back key: in a stage it asks whether to leave', async () => {
      await page.keyboard.press('Escape');
      const asked = await until(page, 'the leave question', (s) => s.dialog !== null);
      assert.equal(asked.scene, 'r_n1');
    });

    await step('the page letterboxes the canvas and asks a phone held upright to turn', async () => {
      const look = () => page.evaluate(() => {
        const box = document.getElementById('canvas').getBoundingClientRect();
        return { w: box.width, h: box.height, top: box.top, left: box.left,
          turn: getComputedStyle(document.getElementById('turn')).display };
      });
      await page.setViewportSize({ width: 1000, height: 700 });
      const wide = await look();
      assert.deepEqual([wide.w, wide.h, wide.left, wide.top, wide.turn], [1000, 562.5, 0, 68.75, 'none']);
      await page.setViewportSize({ width: 400, height: 800 });
      assert.equal((await look()).turn, 'flex', 'asked to turn');
      await page.setViewportSize({ width: 1280, height: 720 });
      const back = await look();
      assert.deepEqual([back.w, back.h, back.turn], [1280, 720, 'none']);
    });

    const replayFile = path.join(root, 'tests/replays/r_b1.input');
    const input = fs.readFileSync(replayFile, 'utf8');
    await step("a trap stage's replay in the page ends as the desktop's, and its clear is saved", async () => {
      // Played by the page's own game code, its saves into the page's storage.
      const args = [...replayArgs, '--data', '/save', '--trace', '--state-hash'];
      const inPage = await page.evaluate(([a, text]) => window.bugstage.run(a, { '/tmp/r_b1.input': text }),
        [args, input]);
      assert.equal(inPage.code, 0);
      const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'bugstage-desktop-'));
      const desktopArgs = replayArgs.map((a) => (a === '/tmp/r_b1.input' ? replayFile : a));
      const onDesktop = execFileSync(path.join(desktop, 'bugstage-sim'),
        [...desktopArgs, '--data', tmp, '--trace', '--state-hash'], { encoding: 'utf8', maxBuffer: 1 << 28 })
        .trimEnd().split('\n');
      fs.rmSync(tmp, { recursive: true, force: true });
      assert.equal(inPage.lines.length, onDesktop.length, 'as many lines as the desktop runner');
      assert.equal(inPage.lines.at(-1), onDesktop.at(-1), 'the same end state');
      assert.deepEqual(inPage.lines, onDesktop, 'the same run, tick for tick');
      const hash = /"state_hash":"([0-9a-f]+)"/.exec(inPage.lines.at(-1));
      const pin = pinnedHash('r_b1');
      if (pin) assert.equal(hash && hash[1].slice(0, 16), pin, 'the pinned golden hash');
      assert.ok(inPage.lines.some((l) => /"goal":1/.test(l)), 'the hero reached the flag');
      // The commit's sync into the browser's storage happens on the next frame.
      await page.waitForTimeout(500);
    });

    await step('a reload keeps the clear', async () => {
      await page.reload();
      await loaded(page);
      await pastTheLogo(page);
      await tap(page, 640, 470);
      await until(page, 'the mode choice', (s) => s.scene === 'mode');
      await tap(page, 400, 380);
      await until(page, 'the series choice', (s) => s.scene === 'series');
      await tap(page, 400, 380);
      const list = await until(page, 'the bug list', (s) => s.scene === 'list_b');
      assert.ok(list.gs.maxstage >= 2, `stage 2 is open after the reload (maxstage ${list.gs.maxstage})`);
    });

    await step("the browser's Back is the Back key: from a list to the series choice", async () => {
      await page.goBack();
      await until(page, 'the series choice', (s) => s.scene === 'series');
    });
    assert.deepEqual(errors, [], 'no error in the page');
  } finally {
    await close();
    server.kill();
  }
  console.log(`all ${steps.length} steps passed`);
}

main().catch((e) => {
  console.error('not ok -', e.message);
  process.exit(1);
});
