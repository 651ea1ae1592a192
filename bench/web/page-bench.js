// What the page costs in Debian's headless Chromium, from a local server, as a
// phone's player would meet it: how long from asking for the page until the
// logo is drawn, and what the frames of r_n1 cost while the hero runs (each
// tick's work and its drawing, as the game itself measures it for its real
// frame rate). Figures and the command in docs/performance.md.
//   node bench/web/page-bench.js [WEB_FOLDER]
'use strict';
const path = require('node:path');
const driver = require('../../tests/web/driver.js');

async function main() {
  const web = path.resolve(process.argv[2] || path.join(driver.root, 'build/web'));
  const { server, url } = await driver.serve(web);
  const { context, close } = await driver.browser();
  try {
    const page = context.pages()[0] || (await context.newPage());
    // The moment the logo is first drawn, on the page's own clock (0 = the
    // request for the page).
    await page.addInitScript(() => {
      const look = () => {
        try {
          if (window.bugstage && window.bugstage.state().scene === 'logo') {
            window.logoAt = performance.now();
            return;
          }
        } catch (e) { /* not started yet */ }
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    const starts = [];
    for (let i = 0; i < 5; ++i) {
      await page.goto(url + `?run=${i}`);
      await page.waitForFunction(() => window.logoAt !== undefined, null, { timeout: 20000 });
      starts.push(await page.evaluate(() => window.logoAt));
    }
    await driver.intoFirstStage(page);
    const cdp = await context.newCDPSession(page);
    const stick = await page.evaluate(() => window.bugstage.locate('btn1'));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: stick.x + 40, y: stick.y, id: 0 }] });
    const costs = [];
    for (let i = 0; i < 120; ++i) {
      const s = await driver.state(page);
      costs.push(1000 / s.fps_real);
      await page.waitForTimeout(16);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const sorted = (a) => [...a].sort((x, y) => x - y);
    const at = (a, q) => sorted(a)[Math.min(a.length - 1, Math.floor(q * a.length))];
    console.log(`logo shown after (ms): median ${at(starts, 0.5).toFixed(0)}, slowest ${Math.max(...starts).toFixed(0)} of ${starts.length} loads`);
    console.log(`r_n1 frame (ms), the hero running: median ${at(costs, 0.5).toFixed(2)}, 95th ${at(costs, 0.95).toFixed(2)}, budget a quarter of 16.7 = 4.17`);
  } finally {
    await close();
    server.kill();
  }
}
main().catch((e) => { console.error(e); process.exit(1); });
