// Runs before the program starts: the settings folder is backed by the
// browser's IndexedDB and filled from it first, so the store opens on what
// the last visit saved.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("tombola-settings");
  FS.syncfs(true, function(err) {
    if (err) console.warn("tombola: the browser's storage could not be read (" + err + "); starting on defaults");
    removeRunDependency("tombola-settings");
  });
});
