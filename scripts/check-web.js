// Plays the browser build in headless Chromium (scripts/check-web.sh runs
// this): the title, the first stage in play and a boss fight as PNG files,
// the page's console checked for errors, and the figures the report needs.
//   node check-web.js URL OUTDIR TITLEFRAME
const { chromium } = require('playwright-core');

const [url, outDir, titleFrameText] = process.argv.slice(2);
const titleFrame = Number(titleFrameText);
const flags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function framesOf(page) {
  return page.evaluate(() => (typeof Module !== 'undefined' && Module.milfentFrames) || 0);
}

// Waits until the game has run frame frames; the page's time then.
async function waitForFrame(page, frame, limitMs) {
  const start = Date.now();
  while (Date.now() - start < limitMs) {
    if ((await framesOf(page)) >= frame) return page.evaluate(() => performance.now());
    await sleep(20);
  }
  throw new Error(`frame ${frame} not reached in ${limitMs} ms (at ${await framesOf(page)})`);
}

async function hold(page, key, frames) {
  const from = await framesOf(page);
  await page.keyboard.down(key);
  await waitForFrame(page, from + frames, 60000);
  await page.keyboard.up(key);
}

async function main() {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium', headless: true, args: flags,
  });
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const problems = [];
  const report = {};
  const watch = (page) => {
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
    page.on('requestfailed', (request) => problems.push(`request: ${request.url()} failed`));
  };
  let downloaded = 0;
  const count = (page) => page.on('response', async (response) => {
    try { downloaded += (await response.body()).length; } catch (e) { /* redirects */ }
  });

  // The title: the whole game from the logo on.
  const page = await context.newPage();
  watch(page);
  count(page);
  await page.goto(url);
  report.titleMs = Math.round(await waitForFrame(page, titleFrame, 120000));
  await waitForFrame(page, titleFrame + 30, 10000);
  await page.locator('canvas').first().screenshot({ path: `${outDir}/title.png` });
  report.downloadBytes = downloaded;

  // The first stage: start from the title, then run right a while.
  await hold(page, 'z', 6);
  await waitForFrame(page, (await framesOf(page)) + 120, 20000);
  const busyBefore = await page.evaluate(
    () => [Module.milfentFrames, Module.milfentBusyMs, performance.now()]);
  await hold(page, 'ArrowRight', 90);
  await hold(page, 'z', 4);
  await waitForFrame(page, (await framesOf(page)) + 30, 10000);
  await page.locator('canvas').first().screenshot({ path: `${outDir}/stage1.png` });
  const busyAfter = await page.evaluate(
    () => [Module.milfentFrames, Module.milfentBusyMs, performance.now()]);
  report.playFrames = busyAfter[0] - busyBefore[0];
  report.cpuMsPerFrame = +((busyAfter[1] - busyBefore[1]) / report.playFrames).toFixed(2);
  report.framesPerSecond =
    +(report.playFrames / ((busyAfter[2] - busyBefore[2]) / 1000)).toFixed(1);
  await page.close();

  // A boss fight: the first boss, straight from the page's address.
  const boss = await context.newPage();
  watch(boss);
  await boss.goto(`${url}?--boss+1`);
  await waitForFrame(boss, 400, 120000);
  await hold(boss, 'z', 4);
  await waitForFrame(boss, (await framesOf(boss)) + 20, 10000);
  await boss.locator('canvas').first().screenshot({ path: `${outDir}/boss1.png` });
  await boss.close();
  await browser.close();

  console.log(JSON.stringify(report));
  for (const problem of problems) console.error(problem);
  process.exit(problems.length === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
