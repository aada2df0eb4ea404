// The web build played in Debian's chromium, headless, by injected touches, as a phone would:
//   node tests/web/browser_test.mjs <build/web> [<folder for screenshots>]
// Serves the build on a free localhost port, then checks in one browser profile: the boot reaches
// stage 1, a tap starts it, hold-and-drag moves the runner, a lift fires, a second finger is
// ignored and a cancelled touch is a lift, a screenshot is not blank, the sound runs after the
// first touch, a hidden tab pauses, the bot clears a stage (?autoplay=1), a reload continues at
// the saved stage, with the server stopped the game still starts (service worker), a
// half-uploaded build is not cached and the next whole build replaces the cached one. First, in
// profiles of their own: the landscape frame, the messages for a file that fails to load and for
// a browser without WebGL 2, and a recording made and replayed in the page.
// Prints one "ok" line per check; the first failure exits 1 naming the check and what it saw.
import {spawn, execFileSync} from 'node:child_process';
import {cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {colourCount, decodePng} from './png.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, '..', '..');
const VIEWPORT = {width: 405, height: 720};  // CSS pixels, portrait 9:16

const [buildDir, shotsDir = buildDir] = process.argv.slice(2);
if (!buildDir || !existsSync(path.join(buildDir, 'index.html'))) {
  console.error('browser_test: no web build at ' + buildDir + ' (./run.sh web builds it)');
  process.exit(1);
}

function findChromium() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch {
    console.error('browser_test: chromium is not on PATH (Debian package chromium; ./run.sh test installs it)');
    process.exit(1);
  }
}

// python3 tools/web/serve.py (on a free port unless given one); resolves to the address it prints.
function startServer(dir = buildDir, port = 0) {
  const server = spawn('python3', [path.join(ROOT, 'tools/web/serve.py'), '--dir', dir, '--port', String(port)],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error('the server stopped at once (exit code ' + code + ')')));
    server.stdout.once('data', (line) => resolve({server, url: String(line).trim()}));
  });
}

function stopServer(server) {
  return new Promise((resolve) => {
    if (server.exitCode !== null || server.signalCode !== null) return resolve();
    server.once('exit', resolve);
    server.kill('SIGTERM');
  });
}

function isReachable(url) {
  return new Promise((resolve) => {
    http.get(url, (response) => {
      response.resume();
      resolve(true);
    }).on('error', () => resolve(false));
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Check {
  constructor(page, consoleTail) {
    this.page = page;
    this.consoleTail = consoleTail;
  }

  probe() {
    return this.page.evaluate(() => (window.nozzleProbe ? window.nozzleProbe() : null));
  }

  // Polls `test(probe)` until it holds; fails naming `what` with the last probe and log lines.
  async until(what, test, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    let last = null;
    while (Date.now() < end) {
      last = await this.probe().catch(() => null);
      if (last && (await test(last))) return last;
      await sleep(100);
    }
    throw new Error(what + ': not within ' + seconds + ' s\n  last status: ' + JSON.stringify(last) +
                    '\n  page log:\n    ' + this.consoleTail.slice(-15).join('\n    '));
  }
}

function ok(what) {
  console.log('ok ' + what);
}

async function openGame(context, url) {
  const page = await context.newPage();
  const consoleTail = [];
  page.on('console', (message) => consoleTail.push(message.type() + ': ' + message.text()));
  page.on('pageerror', (error) => consoleTail.push('page error: ' + error.message));
  await page.goto(url);
  const touch = await context.newCDPSession(page);
  return {page, touch, check: new Check(page, consoleTail)};
}

// One finger (id 0) in CSS pixels; an empty list lifts it.
function finger(touch, type, point) {
  return touch.send('Input.dispatchTouchEvent', {type, touchPoints: point ? [{x: point.x, y: point.y, id: 0}] : []});
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

// What the browser does when the player switches tabs: the page reads hidden and hears of it.
function hideTab(page, hidden) {
  return page.evaluate((hide) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hide});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (hide ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The protocol lifts all fingers at once; the page's own event lifts one and leaves the other down.
function liftOneFinger(page, lifted, staying) {
  return page.evaluate(([up, down]) => {
    const canvas = document.getElementById('canvas');
    const touch = (t) => new Touch({identifier: t.id, target: canvas, clientX: t.x, clientY: t.y});
    canvas.dispatchEvent(new TouchEvent('touchend', {changedTouches: [touch(up)], touches: [touch(down)],
                                                     targetTouches: [touch(down)], bubbles: true, cancelable: true}));
  }, [lifted, staying]);
}

async function playByTouch(game) {
  const {page, touch, check} = game;
  await check.until('the boot reaches stage 1, waiting for the first touch', (p) => p.stage === 1 && p.state === 'Prepare', 60);
  ok('the boot reaches stage 1');

  const middle = {x: VIEWPORT.width / 2, y: VIEWPORT.height * 0.6};
  await check.until('a tap starts the stage', async (p) => {
    if (p.state === 'Game') return true;
    await finger(touch, 'touchStart', middle);
    await finger(touch, 'touchEnd');
    await sleep(500);
    return false;
  }, 20);
  ok('a tap starts the stage');

  const audio = await check.until('the sound runs after the first touch', (p) => p.sound.samples > 0, 10);
  const contextState = await page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext.state);
  if (contextState !== 'running') throw new Error('the page\'s AudioContext is ' + contextState + ' after the first touch');
  await check.until('the mixer keeps producing samples', (p) => p.sound.samples > audio.sound.samples, 5);
  ok('the sound runs after the first touch (AudioContext running, ' + audio.sound.samples + ' samples mixed)');

  const start = (await check.probe()).runner;
  const from = {x: VIEWPORT.width / 2, y: VIEWPORT.height * 0.75};
  await finger(touch, 'touchStart', from);
  for (let step = 1; step <= 10; step++) {
    await finger(touch, 'touchMove', {x: from.x, y: from.y - step * 8});
    await sleep(50);
  }
  const held = await check.until('hold-and-drag moves the runner and swallows something',
                                 (p) => p.runner && distance(p.runner, start) > 1 && p.bag > 0, 20);
  ok('hold-and-drag moves the runner (' + distance(held.runner, start).toFixed(1) + ' m, bag ' + held.bag + ')');

  const shot = await page.screenshot();
  writeFileSync(path.join(shotsDir, 'browser-test-play.png'), shot);
  const colours = colourCount(decodePng(shot));
  if (colours < 32) throw new Error('the screenshot in play is nearly blank: ' + colours + ' colours');
  ok('a screenshot in play is not blank (' + colours + ' colours)');

  // A second finger that comes and goes while the first holds is ignored: its lift fires nothing.
  const first = {x: from.x, y: from.y - 80, id: 0};
  const second = {x: VIEWPORT.width * 0.2, y: VIEWPORT.height * 0.3, id: 1};
  const before = await check.probe();
  await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [first, second]});
  await liftOneFinger(page, second, first);
  await sleep(500);
  const afterSecond = await check.probe();
  if (afterSecond.shots !== before.shots || afterSecond.state !== 'Game')
    throw new Error('a second finger changed the play: ' + JSON.stringify(afterSecond));
  ok('a second finger is ignored');

  await finger(touch, 'touchEnd');
  await check.until('a lift fires', (p) => p.shots > before.shots, 5);
  ok('a lift fires a shot');

  // A cancelled touch (the browser took the finger away) is a lift: the runner stops. A finger
  // held still stands the runner, so this one drags as it holds.
  const running = (await check.probe()).runner;
  await finger(touch, 'touchStart', from);
  for (let step = 1; step <= 10; step++) {
    await finger(touch, 'touchMove', {x: from.x, y: from.y - step * 8});
    await sleep(50);
  }
  await check.until('holding again runs', (p) => distance(p.runner, running) > 0.5, 5);
  await touch.send('Input.dispatchTouchEvent', {type: 'touchCancel', touchPoints: []});
  await sleep(700);
  const stopped = (await check.probe()).runner;
  await sleep(1500);
  const moved = distance((await check.probe()).runner, stopped);
  if (moved > 0.1) throw new Error('the runner ran on ' + moved.toFixed(2) + ' m in 1.5 s after its touch was cancelled');
  ok('a cancelled touch is a lift (the runner stops: ' + moved.toFixed(3) + ' m in 1.5 s)');

  await hideTab(page, true);
  const hidden = (await check.probe()).frames;
  await sleep(1000);
  const still = await check.probe();
  const soundHidden = await page.evaluate(() => window.Module.SDL2.audioContext.state);
  if (still.frames > hidden + 1 || soundHidden === 'running')
    throw new Error('a hidden tab still runs: ' + (still.frames - hidden) + ' frames in 1 s, sound ' + soundHidden);
  await hideTab(page, false);
  await check.until('the game runs again when the tab shows', (p) => p.frames > still.frames + 5, 5);
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', null, {timeout: 5000});
  ok('a hidden tab pauses the game and its sound, and both come back');
  await page.close();
}

// The page's frame and its messages, each in a fresh profile of its own.
async function checkPage(browser, url) {
  const wide = await browser.newContext({viewport: {width: 960, height: 540}, deviceScaleFactor: 3, hasTouch: true});
  const game = await openGame(wide, url);
  await game.check.until('the game starts in a landscape window', (p) => p.state === 'Prepare', 60);
  const frame = await game.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    return {left: rect.left, width: rect.width, height: rect.height, pixels: canvas.width};
  });
  const expected = {width: 540 * 9 / 16, left: (960 - 540 * 9 / 16) / 2};
  if (Math.abs(frame.width - expected.width) > 1 || Math.abs(frame.left - expected.left) > 1 || frame.height !== 540)
    throw new Error('landscape is not letterboxed to a portrait frame: ' + JSON.stringify(frame));
  if (frame.pixels > frame.width * 2 + 1 || frame.pixels < frame.width * 2 - 1)
    throw new Error('the canvas is not drawn at the capped pixel ratio 2 on a 3x screen: ' + JSON.stringify(frame));
  await wide.close();
  ok('landscape shows a centred portrait frame, drawn at pixel ratio 2 on a 3x screen');

  const broken = await browser.newContext({viewport: VIEWPORT});
  await broken.route('**/nozzle-dash.data', (route) => route.fulfill({status: 404, body: 'gone'}));
  await expectProblem(broken, url, /nozzle-dash\.data.*404/, 'a file that fails to load');
  const noGl = await browser.newContext({viewport: VIEWPORT});
  await noGl.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  await expectProblem(noGl, url, /no WebGL 2/, 'a browser without WebGL 2');
}

async function expectProblem(context, url, pattern, what) {
  const page = await context.newPage();
  await page.goto(url);
  const problem = page.locator('#problem-text');
  await problem.waitFor({state: 'visible', timeout: 30000});
  const text = await problem.textContent();
  if (!pattern.test(text)) throw new Error(what + ' shows "' + text + '", not ' + pattern);
  await context.close();
  ok(what + ' shows a message: "' + text.split('\n')[0] + '"');
}

const HASH_LINE = /^frame \d+ stage \d+ state \S+$/;

// Runs the page with `query` until the game exits; its exit code and hash lines.
async function runToExit(context, url, query) {
  const page = await context.newPage();
  await page.goto(url + query);
  await page.waitForFunction(() => window.nozzleExitCode !== undefined, null, {timeout: 90000});
  const run = await page.evaluate(() => ({code: window.nozzleExitCode, lines: window.nozzleOutput,
                                          recording: window.nozzleRecording ? Array.from(window.nozzleRecording) : null}));
  run.hashes = run.lines.filter((line) => HASH_LINE.test(line));
  run.page = page;
  return run;
}

// The bot's run recorded in the page (offered as a download), then replayed in the page: every
// state hash matches.
async function checkRecordAndReplay(browser, url) {
  const context = await browser.newContext({viewport: VIEWPORT, hasTouch: true});
  const recorded = await runToExit(context, url, '?autoplay=1&record=5');
  if (recorded.code !== 0 || !recorded.recording || recorded.hashes.length < 4)
    throw new Error('recording in the page: exit code ' + recorded.code + ', ' + recorded.hashes.length + ' hash lines, ' +
                    (recorded.recording ? recorded.recording.length + ' bytes' : 'no file'));
  if (!(await recorded.page.locator('#recording').isVisible())) throw new Error('the page offers no download of the recording');
  const bytes = Buffer.from(recorded.recording);
  await context.route('**/browser-test.ndrec', (route) => route.fulfill({body: bytes, contentType: 'application/octet-stream'}));
  const replayed = await runToExit(context, url, '?replay=browser-test.ndrec');
  if (replayed.code !== 0 || replayed.hashes.join() !== recorded.hashes.join())
    throw new Error('the replay in the page differs (exit code ' + replayed.code + '):\n  recorded ' + recorded.hashes.join(' | ') +
                    '\n  replayed ' + replayed.hashes.join(' | '));
  await context.close();
  ok('a recording made in the page (' + bytes.length + ' bytes) replays in the page with all ' + recorded.hashes.length + ' state hashes matching');
}

async function waitForSavedData(page) {
  await page.waitForFunction(() => window.Module.persistIdle && window.Module.persistIdle() && window.Module.persistedWrites > 0,
                             null, {timeout: 10000});
}

// A copy of the build that differs in its page, stamped as a build of its own; `torn`: one of its
// files is not the one stamped, as on a host caught halfway through an upload.
function nextBuild(scratch, name, torn) {
  const page = path.join(scratch, name, 'page');
  const out = path.join(scratch, name, 'out');
  cpSync(path.join(ROOT, 'web'), page, {recursive: true});
  const index = path.join(page, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('</head>', '<!-- the ' + name + ' build --></head>'));
  cpSync(buildDir, out, {recursive: true});
  execFileSync('python3', [path.join(ROOT, 'tools/web/stamp_page.py'), '--page', page, '--out', out, '--game', 'nozzle-dash']);
  if (torn) writeFileSync(path.join(out, 'manifest.webmanifest'), '{}');
  return out;
}

// Asks the worker to look for a new build and waits until it has settled.
function updateWorker(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    while (registration.installing) await new Promise((resolve) => setTimeout(resolve, 100));
  });
}

// A half-uploaded build on the same address: its worker fails to install, the old build stays.
async function checkTornUpload(context, url, scratch) {
  const {server} = await startServer(nextBuild(scratch, 'torn', true), new URL(url).port);
  try {
    const game = await openGame(context, url);
    const before = await cacheNames(game.page);
    await updateWorker(game.page);
    const after = await cacheNames(game.page);
    if (after.join() !== before.join()) throw new Error('a half-uploaded build changed the cache: ' + before + ' -> ' + after);
    await game.check.until('the cached build still starts', (p) => p.state === 'Prepare', 60);
    if ((await game.page.content()).includes('the torn build')) throw new Error('the page runs the half-uploaded build');
    await game.page.close();
    ok('a half-uploaded build is refused whole; the cached one keeps running (' + after + ')');
  } finally {
    await stopServer(server);
  }
}

function cacheNames(page) {
  return page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('nozzle-dash-')));
}

// The next build on the same address: its worker replaces the old cache whole, and the page runs it.
async function checkUpdate(context, url, scratch) {
  const {server} = await startServer(nextBuild(scratch, 'next', false), new URL(url).port);
  try {
    const game = await openGame(context, url);
    const old = await cacheNames(game.page);
    // The page may reload itself meanwhile (the new worker took over while it was loading).
    let names = old;
    for (const end = Date.now() + 60000; Date.now() < end && (names.length !== 1 || names[0] === old[0]);) {
      await sleep(500);
      names = await cacheNames(game.page).catch(() => names);
    }
    if (names.length !== 1 || names[0] === old[0]) throw new Error('the next build did not replace the cache: ' + names);
    await game.page.goto(url);
    await game.check.until('the next build starts', (p) => p.state === 'Prepare', 60);
    if (!(await game.page.content()).includes('the next build')) throw new Error('the page still runs the old build after the new one was cached');
    ok('a new build replaces the cache whole (' + old[0] + ' -> ' + names[0] + ') and runs');
  } finally {
    await stopServer(server);
  }
}

async function main() {
  if (shotsDir) mkdirSync(shotsDir, {recursive: true});
  const {server, url} = await startServer();
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'nozzle-browser-test-'));
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    await checkPage(browser, url);
    await checkRecordAndReplay(browser, url);
    const context = await browser.newContext({viewport: VIEWPORT, hasTouch: true});
    await playByTouch(await openGame(context, url));

    const bot = await openGame(context, url + '?autoplay=1');
    const next = await bot.check.until('the bot clears stage 1', (p) => p.stage >= 2 && p.scene === 'GameScene', 120);
    await waitForSavedData(bot.page);
    const saved = (await bot.check.probe()).stage;
    ok('the bot clears stage 1 (?autoplay=1), now at stage ' + next.stage);
    await bot.page.goto(url);
    await bot.check.until('a reload continues at the saved stage ' + saved, (p) => p.stage === saved && p.state === 'Prepare', 60);
    ok('a reload continues at the saved stage ' + saved);
    const cached = await bot.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = (await caches.keys()).filter((name) => name.startsWith('nozzle-dash-'));
      return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : -names.length;
    });
    if (cached <= 0) throw new Error('the service worker holds no single cache of the build (' + cached + ')');
    await bot.page.close();

    await stopServer(server);
    if (await isReachable(url)) throw new Error('the server still answers after it was stopped');
    const offline = await openGame(context, url);
    await offline.check.until('a visit with the server stopped starts the game', (p) => p.stage === saved && p.state === 'Prepare', 60);
    ok('a visit with the server stopped starts the game (' + cached + ' files from the service worker)');
    await offline.page.close();
    await checkTornUpload(context, url, scratch);
    await checkUpdate(context, url, scratch);
  } finally {
    await browser.close();
    await stopServer(server);
    rmSync(scratch, {recursive: true, force: true});
  }
}

main().then(() => process.exit(0), (error) => {
  console.error('FAILED ' + error.message);
  process.exit(1);
});
