// The page's side of the game: the options from the address, the preferences folder kept
// in IndexedDB, the tap that starts the game and its sound, and the goodbye screen.

// Where the game keeps its preferences in the page's file system ($HOME/.local/share).
var spudPrefsFolder = '/home/web_user/.local/share/spudworks';

// "?autoplay&scene=3.%20FarmingPotatoes" is "--autoplay --scene '3. FarmingPotatoes'".
function spudArguments(search) {
  var args = ['--data', '/game'];
  new URLSearchParams(search).forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  return args;
}

Module.noInitialRun = true;
Module.spudScenes = [];
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdirTree(spudPrefsFolder);
  FS.mount(IDBFS, {}, spudPrefsFolder);
  addRunDependency('spud-prefs');
  FS.syncfs(true, function (err) {
    // Private windows may refuse IndexedDB: the game then keeps its preferences for this visit.
    if (err) console.warn('preferences: no lasting storage in this browser (' + err + ')');
    removeRunDependency('spud-prefs');
  });
});

// One copy to IndexedDB at a time; writes that come meanwhile go in one more copy after it.
var spudSyncing = false, spudSyncAgain = false;
Module.spudSyncPrefs = function () {
  if (spudSyncing) {
    spudSyncAgain = true;
    return;
  }
  spudSyncing = true;
  FS.syncfs(false, function (err) {
    spudSyncing = false;
    if (err) console.warn('preferences: could not be stored (' + err + ')');
    if (spudSyncAgain) {
      spudSyncAgain = false;
      Module.spudSyncPrefs();
    }
  });
};
Module.spudPrefsBusy = function () { return spudSyncing || spudSyncAgain; };

Module.spudSceneDrawn = function (name) {
  Module.spudScenes.push({ name: name, at: performance.now() });
};

function spudShow(id, on) { document.getElementById(id).hidden = !on; }

function spudAudio() { return Module.SDL2 && Module.SDL2.audioContext; }

Module.setStatus = function (text) {
  var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
  if (m) document.getElementById('fill').style.width = (100 * m[1] / m[2]) + '%';
};

Module.onRuntimeInitialized = function () {
  Module.spudReadyAt = performance.now();
  spudShow('bar', false);
  spudShow('play', true);
};

Module.spudStart = function () {
  spudShow('start', false);
  document.body.classList.add('playing');
  Module.canvas.focus();
  // A phone or tablet gets the whole screen, turned sideways where the browser allows it.
  if (window.matchMedia('(pointer: coarse)').matches && document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }
  var status = Module.callMain(spudArguments(location.search));
  // The sound opened inside this tap; some browsers still want it resumed from here.
  var audio = spudAudio();
  if (audio && audio.state !== 'running') audio.resume();
  if (status) {
    spudShow('start', true);
    spudShow('play', false);
    var problem = document.getElementById('problem');
    problem.textContent = 'The game could not start. Please reload the page.';
    problem.hidden = false;
  }
};

Module.spudGoodbye = function () {
  if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
  var audio = spudAudio();
  if (audio) audio.suspend();
  document.body.classList.remove('playing');
  Module.canvas.hidden = true;
  spudShow('goodbye', true);
};

// Quiet while the page is out of sight: a parent switching apps should not hear the farm.
document.addEventListener('visibilitychange', function () {
  var audio = spudAudio();
  if (!audio) return;
  if (document.hidden) audio.suspend();
  else audio.resume();
});

document.getElementById('play').addEventListener('click', Module.spudStart);
document.getElementById('again').addEventListener('click', function () { location.reload(); });
Module.canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
Module.canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); });
