// The web build's budgets in Debian's chromium, headless (WebGL 2 on SwiftShader):
//   node bench/web/page_timing.mjs <page address> [stage] [seconds] [times.json]
// Prints the time from opening the page to the first drawn frame (download and wasm compile
// included), then lets the bot play the stage (?autoplay=1&stage=N) and prints the page's own
// performance.now() timing of the frames in play: the update and the draw apart, and the whole
// frame (mean, median, p95, in ms); times.json gets the frames' times as the desktop's
// --frame-times writes them. Serve the build first (tools/web/serve.py).
import {createRequire} from 'node:module';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const require = createRequire(path.join(path.dirname(fileURLToPath(import.meta.url)), '../../tests/web/'));
const {chromium} = require('playwright-core');

const [address, stage = '20', seconds = '20', timesFile] = process.argv.slice(2);
if (!address) {
  console.error('usage: node bench/web/page_timing.mjs <page address> [stage] [seconds] [times.json]');
  process.exit(2);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
  const mean = sorted.reduce((a, b) => a + b, 0) / Math.max(1, sorted.length);
  return `mean ${mean.toFixed(3)} median ${at(0.5).toFixed(3)} p95 ${at(0.95).toFixed(3)}`;
}

const profile = mkdtempSync(path.join(os.tmpdir(), 'nozzle-timing-'));
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim(),
  headless: true,
  viewport: {width: 405, height: 720},
  args: ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
try {
  const page = browser.pages()[0] || (await browser.newPage());
  await page.goto(`${address}?autoplay=1&stage=${stage}`);
  const firstFrame = await page.waitForFunction(() => {
    try {
      return window.nozzleProbe().frames >= 1 ? performance.now() : false;
    } catch {
      return false;  // the engine is not running yet
    }
  }, null, {polling: 'raf', timeout: 60000});
  console.log(`first drawn frame ${(await firstFrame.jsonValue()).toFixed(0)} ms after opening the page`);
  await page.waitForFunction(() => window.nozzleProbe().state === 'Game', null, {polling: 100, timeout: 60000});
  await page.evaluate(() => window.Module._nozzle_frame_times_clear());
  await sleep(Number(seconds) * 1000);
  const times = await page.evaluate(() => JSON.parse(window.Module.UTF8ToString(window.Module._nozzle_frame_times())));
  const status = await page.evaluate(() => window.nozzleProbe());
  console.log(`stage ${status.stage}, ${times.update_ms.length} frames in ${seconds} s (state ${status.state})`);
  console.log('update ' + summary(times.update_ms));
  console.log('draw   ' + summary(times.draw_ms));
  console.log('frame  ' + summary(times.update_ms.map((u, i) => u + times.draw_ms[i])));
  if (timesFile) writeFileSync(timesFile, JSON.stringify(times));
} finally {
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
}
