// Linked in front of the engine (--pre-js, with -lidbfs.js): the data folder lives in IndexedDB.
// Before main runs, the saved files are read into /persistent, and XDG_DATA_HOME points the game's
// data folder there. After each save the engine calls Module.persistData(), which writes the
// folder back; a write asked for while one runs waits for it and then runs once more.
// Module.persistedWrites counts the finished writes and Module.persistIdle() says none is running.
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  // Run under Node (the timing runs, headless replays) there is no IndexedDB: the files stay in memory.
  if (typeof indexedDB === 'undefined') return;
  const root = '/persistent';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  ENV['XDG_DATA_HOME'] = root;
  addRunDependency('saved-data');
  FS.syncfs(true, (error) => {
    if (error) err('The saved data could not be read (' + error + '); starting without it');
    removeRunDependency('saved-data');
  });
});

Module['persistData'] = (() => {
  let running = false;
  let again = false;
  const run = () => {
    running = true;
    again = false;
    FS.syncfs(false, (error) => {
      if (error) err('The saved data could not be written to the browser\'s storage: ' + error);
      Module['persistedWrites'] = (Module['persistedWrites'] || 0) + (error ? 0 : 1);
      running = false;
      if (again) run();
    });
  };
  Module['persistIdle'] = () => !running;
  return () => {
    if (typeof indexedDB === 'undefined') return;
    if (running) again = true;
    else run();
  };
})();
