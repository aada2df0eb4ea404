// Runs the web build under Node, on one thread as in a browser, for headless runs of the same wasm
// (timings, recordings, replays):
//   node --no-experimental-fetch tools/web/node_run.js build/web/nozzle-dash.js \
//     [--put HOST=VIRTUAL]... [--get VIRTUAL=HOST]... -- GAME ARGUMENTS
// --put copies a file into the game's in-memory file system before it starts, --get copies one
// out when it exits; the exit code is the game's.
'use strict';
const fs = require('fs');
const path = require('path');

function parse(argv) {
  const split = argv.indexOf('--');
  const own = split < 0 ? argv : argv.slice(0, split);
  const options = {script: own[0], put: [], get: [], game: split < 0 ? [] : argv.slice(split + 1)};
  for (let i = 1; i < own.length; i += 2) {
    const [from, to] = (own[i + 1] || '').split('=');
    if ((own[i] !== '--put' && own[i] !== '--get') || !from || !to) {
      throw new Error('expected --put HOST=VIRTUAL or --get VIRTUAL=HOST, got ' + own.slice(i, i + 2).join(' '));
    }
    options[own[i].slice(2)].push([from, to]);
  }
  if (!options.script) throw new Error('usage: node_run.js GAME.js [--put A=B] [--get A=B] -- ARGS');
  return options;
}

const options = parse(process.argv.slice(2));
// The engine's library code looks at the browser's navigator (vibration, language); Node 20 has none.
globalThis.navigator ??= {};
globalThis.Module = {
  arguments: options.game,
  preRun: [() => {
    for (const [host, virtual] of options.put) {
      globalThis.Module.FS.mkdirTree(path.posix.dirname(virtual));
      globalThis.Module.FS.writeFile(virtual, fs.readFileSync(host));
    }
  }],
  onExit: () => {
    for (const [virtual, host] of options.get) {
      try {
        fs.writeFileSync(host, globalThis.Module.FS.readFile(virtual));
      } catch (e) {
        console.error('node_run: no ' + virtual + ' to copy out');
      }
    }
  },
};
// Run as a classic script, as the page does: the engine's `var Module` is then the global above.
const script = path.resolve(options.script);
Object.assign(globalThis, {require, __filename: script, __dirname: path.dirname(script)});
require('vm').runInThisContext(fs.readFileSync(script, 'utf8'), {filename: script});
