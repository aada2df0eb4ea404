// Starts the game: checks WebGL 2, downloads the wasm and the packed assets with a progress bar,
// then runs the engine's script on the canvas. Anything that goes wrong shows a message.
'use strict';

(() => {
  const GAME = 'nozzle-dash';
  const FILES = [GAME + '.wasm', GAME + '.data'];
  // A phone at 3x would draw over twice the pixels of 2x for little gain; 2x holds the frame rate.
  const MAX_PIXEL_RATIO = 2;

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  let lastError = '';
  let started = false;

  function showProblem(text) {
    loading.hidden = true;
    canvas.hidden = true;
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').hidden = false;
  }

  function hasWebGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  const RECORDING = '/tmp/run.ndrec';
  const REPLAY = '/tmp/replay.ndrec';
  const query = new URLSearchParams(location.search);

  // ?autoplay=1 lets the built-in bot play; ?stage=N starts at stage N; ?record=S records S
  // seconds of play (then offers the file); ?replay=ADDRESS plays a recording back. The game
  // checks every value and stops with a message on a wrong one.
  function gameArguments() {
    const args = [];
    if (query.get('autoplay') === '1') args.push('--autoplay');
    if (query.has('stage')) args.push('--stage', query.get('stage'));
    if (query.has('record')) args.push('--record', RECORDING, '--seconds', query.get('record'));
    if (query.has('replay')) args.push('--replay', REPLAY);
    return args;
  }

  // The recording as a file to save, once the run is over.
  function offerRecording() {
    let bytes;
    try {
      bytes = window.Module.FS.readFile(RECORDING);
    } catch (e) {
      return;
    }
    window.nozzleRecording = bytes;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = 'nozzle-dash-' + new Date().toISOString().replace(/[:.]/g, '-') + '.ndrec';
    link.textContent = 'Download the recording (' + bytes.length + ' bytes)';
    link.id = 'recording';
    document.getElementById('problem-title').textContent = 'The recording is done';
    document.getElementById('problem-text').replaceChildren(link);
    document.getElementById('problem').hidden = false;
  }

  function capPixelRatio() {
    const real = window.devicePixelRatio || 1;
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: () => Math.min(real, MAX_PIXEL_RATIO),
    });
  }

  // The browser's own gestures would fight the finger: no scrolling, zooming, selecting or menus.
  function blockBrowserGestures() {
    const stop = (event) => event.preventDefault();
    document.addEventListener('touchmove', stop, {passive: false});
    for (const name of ['gesturestart', 'gesturechange', 'contextmenu', 'selectstart', 'dblclick']) {
      document.addEventListener(name, stop);
    }
  }

  // Browsers only let sound start from a user gesture; touchstart does not count, its end does.
  function resumeAudioOnGesture() {
    const resume = () => {
      const context = window.Module.SDL2 && window.Module.SDL2.audioContext;
      if (context && context.state === 'suspended' && !document.hidden) context.resume();
    };
    for (const name of ['touchend', 'pointerup', 'mouseup', 'keydown']) {
      document.addEventListener(name, resume, true);
    }
  }

  function showProgress(loaded, total) {
    const share = total > 0 ? Math.min(1, loaded / total) : 0;
    fill.style.width = (share * 100).toFixed(1) + '%';
    status.textContent = 'Loading… ' + (loaded / 1048576).toFixed(1) + ' MB' +
        (total > 0 ? ' of ' + (total / 1048576).toFixed(1) + ' MB' : '');
  }

  async function request(name) {
    let response;
    try {
      response = await fetch(name);
    } catch (e) {
      throw new Error('Could not download ' + name + ': the network failed (' + e.message + ').');
    }
    if (!response.ok) throw new Error('Could not download ' + name + ': the server answered ' + response.status + '.');
    return response;
  }

  // The bodies of the responses, counted together as they arrive, so one bar covers the download.
  // Each keeps downloading into its queue until read, so both files come at once.
  function countedBodies(responses) {
    const sizes = responses.map((r) => Number(r.headers.get('Content-Length')) || 0);
    const total = sizes.includes(0) ? 0 : sizes.reduce((a, b) => a + b, 0);
    let loaded = 0;
    const count = {
      transform(chunk, controller) {
        loaded += chunk.length;
        showProgress(loaded, total);
        controller.enqueue(chunk);
      },
    };
    const unbounded = new CountQueuingStrategy({highWaterMark: Infinity});
    return responses.map((response) => response.body.pipeThrough(new TransformStream(count, undefined, unbounded)));
  }

  // Everything the game prints, such as a replay's "frame N stage S state H" lines.
  window.nozzleOutput = [];

  function runEngine(wasmBody, data, replay) {
    window.Module = {
      canvas,
      arguments: gameArguments(),
      preRun: replay ? [() => window.Module.FS.writeFile(REPLAY, new Uint8Array(replay))] : [],
      // The wasm compiles while it downloads; the type is set here so any server's will do.
      instantiateWasm: (imports, done) => {
        const wasm = new Response(wasmBody, {headers: {'Content-Type': 'application/wasm'}});
        WebAssembly.instantiateStreaming(wasm, imports).then(
            (result) => done(result.instance, result.module),
            (e) => showProblem('Could not load ' + GAME + '.wasm: ' + e.message));
        return {};
      },
      // The packed assets were downloaded above; the engine's own loader takes them from here.
      getPreloadedPackage: (name) => (name.endsWith(GAME + '.data') ? data : null),
      print: (text) => {
        console.log(text);
        window.nozzleOutput.push(text);
      },
      printErr: (text) => {
        console.error(text);
        lastError = text;
      },
      onRuntimeInitialized: () => {
        started = true;
        loading.hidden = true;
        canvas.focus();
      },
      onAbort: (what) => showProblem('The game stopped: ' + (lastError || what) + '.'),
      onExit: (code) => {
        window.nozzleExitCode = code;
        if (code !== 0) showProblem('The game stopped (exit code ' + code + ')' + (lastError ? ':\n' + lastError : '.'));
        else if (query.has('record')) offerRecording();
      },
    };
    // The game's status as the engine reports it (app/web/StatusProbe.h), for tests and curious players.
    // Only once the runtime is up: called earlier, the engine would run on a stack not yet set.
    window.nozzleProbe = () => (started ? JSON.parse(window.Module.UTF8ToString(window.Module._nozzle_probe())) : null);
    resumeAudioOnGesture();
    const script = document.createElement('script');
    script.src = GAME + '.js';
    script.onerror = () => showProblem('Could not load ' + script.src + '.');
    document.body.appendChild(script);
  }

  // The worker keeps the game's files for the next visit, offline too. A new build's worker
  // takes over at once; the page only reloads if that happens while it is still loading, so it
  // never runs files of two builds.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator)) return;
    const hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadController && !started) location.reload();
    });
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline copy: ' + e.message));
  }

  // Before the start anything is fatal; after it, a trap in the engine (a crash) is.
  window.addEventListener('error', (event) => {
    if (!started) showProblem('The game could not start: ' + event.message);
    else if (event.error instanceof WebAssembly.RuntimeError) showProblem('The game crashed: ' + event.message + '.');
  });

  if (!hasWebGl2()) {
    showProblem('This browser has no WebGL 2, which the game draws with.\n' +
        'Try a current Chrome, Firefox or Safari, and check that hardware acceleration is on.');
    return;
  }
  capPixelRatio();
  blockBrowserGestures();
  registerServiceWorker();
  const replay = query.has('replay') ? request(query.get('replay')).then((r) => r.arrayBuffer()) : null;
  Promise.all(FILES.map(request))
      .then(async (responses) => {
        const [wasmBody, dataBody] = countedBodies(responses);
        runEngine(wasmBody, await new Response(dataBody).arrayBuffer(), await replay);
      })
      .catch((e) => showProblem(e.message));
})();
