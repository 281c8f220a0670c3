// Before the game starts: its arguments from the page's address
// (index.html?--boss+3), and the player's settings folder kept in the
// browser's storage (IndexedDB), loaded before main and saved by the game.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.arguments = ['--campaign', '--windowed'];
if (typeof location !== 'undefined' && location.search.length > 1) {
  Module.arguments = decodeURIComponent(location.search.substring(1).replace(/\+/g, ' '))
    .split(' ').filter(function (word) { return word.length > 0; });
  if (Module.arguments.indexOf('--windowed') < 0) Module.arguments.push('--windowed');
}
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/home/web_user/.config';
  try { FS.mkdir(folder); } catch (e) { /* already there */ }
  FS.mount(IDBFS, {}, folder);
  addRunDependency('milfent-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('milfent: the saved settings could not be read: ' + error);
    removeRunDependency('milfent-storage');
  });
  var saving = false;
  Module.milfentSave = function () {
    if (saving) return;
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.warn('milfent: the settings could not be saved: ' + error);
    });
  };
});
// Frames and the time to the title, read by scripts/check-web.sh.
Module.milfentStarted = typeof performance !== 'undefined' ? performance.now() : 0;
