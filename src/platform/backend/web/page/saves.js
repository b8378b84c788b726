// Runs inside the program's module before main: the saves' folder lives in IndexedDB, and its
// contents are read back before the game starts, so the first frame already sees them.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function mountSaves() {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('timberline-saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('timberline: could not read the saves from IndexedDB (' + error + '); starting from none');
    Module['tlSavesRead'] = !error;
    removeRunDependency('timberline-saves');
  });
});
