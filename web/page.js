// The page's side of the game: the options from the address, the preferences folder kept
// in IndexedDB, the start-up bar, the tap that starts the game and its sound, the phone's
// back gesture, the connection, the offline copy and the goodbye screen.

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

// The game's log lines: its errors as the console's errors.
Module.printErr = function (text) {
  if (/^\[error\]/.test(text)) console.error(text);
  else console.warn(text);
};

// Each save is also copied into localStorage at once: IndexedDB takes a tenth of a second
// or so, and a page reloaded or closed meanwhile would lose the save. The copy goes once
// IndexedDB holds the save, and is put back into the folder on the next visit otherwise.
var spudUnsaved = 'spudworks-unsaved-preferences';
var spudPrefsReady = false;

function spudKeepCopy() {
  try {
    var files = {};
    FS.readdir(spudPrefsFolder).forEach(function (name) {
      var path = spudPrefsFolder + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) files[name] = FS.readFile(path, { encoding: 'utf8' });
    });
    localStorage.setItem(spudUnsaved, JSON.stringify(files));
    spudStorage('copy', true);
  } catch (e) {
    spudStorage('copy', false, 'localStorage: ' + e);  // IndexedDB alone it is
  }
}

// Whether the preferences reach lasting storage: IndexedDB, or else the copy in
// localStorage. With neither, the game says so on screen once it runs.
var spudKept = { idb: true, copy: true }, spudRefused = '';
function spudStorage(which, ok, why) {
  spudKept[which] = ok;
  if (ok || spudKept.idb || spudKept.copy || spudRefused) return;
  spudRefused = 'this browser keeps no site data (' + why + ')';
  spudTellRefused();
}
function spudTellRefused() {
  if (spudRefused && document.body.classList.contains('playing'))
    Module.ccall('spud_storage_refused', null, ['string'], [spudRefused]);
}
try {
  localStorage.setItem('spudworks-probe', '1');
  localStorage.removeItem('spudworks-probe');
} catch (e) {
  spudKept.copy = false;
}

function spudPutBackCopy() {
  var kept = null;
  try {
    kept = JSON.parse(localStorage.getItem(spudUnsaved) || 'null');
  } catch (e) {}
  if (!kept) return false;
  Object.keys(kept).forEach(function (name) { FS.writeFile(spudPrefsFolder + '/' + name, kept[name]); });
  return true;
}

Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdirTree(spudPrefsFolder);
  FS.mount(IDBFS, {}, spudPrefsFolder);
  addRunDependency('spud-prefs');
  FS.syncfs(true, function (err) {
    // Private windows may refuse IndexedDB: the game then keeps its preferences for this visit.
    if (err) {
      console.warn('preferences: no lasting storage in this browser (' + err + ')');
      spudStorage('idb', false, 'IndexedDB: ' + err);
    }
    spudPrefsReady = true;
    if (spudPutBackCopy()) spudSync();
    removeRunDependency('spud-prefs');
  });
});

// One copy to IndexedDB at a time; writes that come meanwhile go in one more copy after it.
var spudSyncing = false, spudSyncAgain = false;
function spudSync() {
  if (!spudPrefsReady) return;
  if (spudSyncing) {
    spudSyncAgain = true;
    return;
  }
  spudSyncing = true;
  FS.syncfs(false, function (err) {
    spudSyncing = false;
    if (err) console.warn('preferences: could not be stored (' + err + ')');
    spudStorage('idb', !err, 'IndexedDB: ' + err);
    if (spudSyncAgain) {
      spudSyncAgain = false;
      spudSync();
    } else if (!err) {
      try { localStorage.removeItem(spudUnsaved); } catch (e) {}
    }
  });
}
// The game has saved its preferences file.
Module.spudSyncPrefs = function () {
  spudKeepCopy();
  spudSync();
};
Module.spudPrefsBusy = function () { return spudSyncing || spudSyncAgain; };

// A page put away may never come back: what it saved goes to IndexedDB now.
window.addEventListener('pagehide', spudSync);
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') spudSync();
});

// The start-up bar: every file the page downloads, each by its share of the bytes (the
// page's build writes the sizes in). This script itself has arrived.
var spudArrived = { 'index.js': 1 };
function spudProgress(file, fraction) {
  spudArrived[file] = Math.min(1, fraction);
  var sizes = Module.spudSizes || {}, whole = 0, done = 0;
  for (var f in sizes) {
    whole += sizes[f];
    done += sizes[f] * (spudArrived[f] || 0);
  }
  if (!whole) done = whole = spudArrived['index.data'] || 0;  // no sizes: the data alone
  if (whole) document.getElementById('fill').style.width = (100 * done / whole) + '%';
}

function spudProblem(text) {
  spudShow('bar', false);
  var problem = document.getElementById('problem');
  problem.textContent = text;
  problem.hidden = false;
}

// The WebAssembly compiles while it downloads; its bytes move the bar on their way.
Module.instantiateWasm = function (imports, done) {
  var file = 'index.wasm', whole = (Module.spudSizes || {})[file];
  fetch(file, { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) throw new Error(file + ': ' + response.status + ' ' + response.statusText);
    var reader = response.body.getReader(), got = 0;
    var counted = new ReadableStream({
      pull: function (out) {
        return reader.read().then(function (part) {
          if (part.done) {
            spudProgress(file, 1);
            out.close();
            return;
          }
          got += part.value.length;
          if (whole) spudProgress(file, got / whole);
          out.enqueue(part.value);
        });
      },
    });
    return WebAssembly.instantiateStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }),
      imports);
  }).then(function (result) {
    done(result.instance, result.module);
  }, function (err) {
    console.error('the game could not be loaded: ' + err);
    spudProblem('The game could not be loaded. Please check the connection and reload the page.');
  });
  return {};
};

Module.spudSceneDrawn = function (name) {
  Module.spudScenes.push({ name: name, at: performance.now() });
  if (Module.spudScenes.length === 1) spudKeepOffline();
  spudAtBreak = name === spudBreakScene;
  if (spudAtBreak) spudLookForUpdate();
  spudOfferUpdate();
};

function spudShow(id, on) { document.getElementById(id).hidden = !on; }

function spudAudio() { return Module.SDL2 && Module.SDL2.audioContext; }

Module.setStatus = function (text) {
  var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
  if (m) spudProgress('index.data', m[1] / m[2]);
};

Module.onRuntimeInitialized = function () {
  Module.spudReadyAt = performance.now();
  spudShow('bar', false);
  spudShow('play', true);
};

// The whole page kept for offline play and installing, once the first frame is up (the
// copy comes from the browser's cache, but storing it takes time the start should not wait).
function spudKeepOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch(function (err) {
    console.warn('offline play: not here (' + err + ')');
  });
}

// A new build kept while this page runs the old one (its worker takes over this page) is
// offered at the main menu, the game's natural break, rather than on the visit after.
var spudBreakScene = '1. MainMenu Scene', spudAtBreak = false, spudUpdateReady = false;
var spudHadWorker = 'serviceWorker' in navigator && !!navigator.serviceWorker.controller;
if ('serviceWorker' in navigator)
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    // The first visit's worker taking over brings nothing new.
    if (spudHadWorker) spudUpdateReady = true;
    spudHadWorker = true;
    spudOfferUpdate();
  });
function spudLookForUpdate() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.getRegistration().then(function (r) { if (r) return r.update(); }).catch(function () {});
}
function spudOfferUpdate() {
  var show = spudUpdateReady && spudAtBreak && document.body.classList.contains('playing');
  if (show && document.getElementById('update').hidden) console.log('page: a new version is offered');
  spudShow('update', show);
}

// The phone's back gesture, and the browser's back button, would leave the page: an entry
// of its own in the history catches them, and the game gets its back key.
function spudCatchBack() { history.pushState({ spudworks: 'back' }, ''); }
function spudBackKey(type) {
  window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true }));
}
window.addEventListener('popstate', function () {
  if (!document.body.classList.contains('playing')) return;
  spudCatchBack();
  spudBackKey('keydown');
  spudBackKey('keyup');
});

Module.spudStart = function () {
  spudShow('start', false);
  document.body.classList.add('playing');
  spudCatchBack();
  Module.canvas.focus();
  // A phone or tablet gets the whole screen, turned sideways where the browser allows it.
  if (window.matchMedia('(pointer: coarse)').matches && document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }
  var status = Module.callMain(spudArguments(location.search));
  spudTellRefused();
  // The sound opened inside this tap; some browsers still want it resumed from here.
  var audio = spudAudio();
  if (audio && audio.state !== 'running') audio.resume();
  if (status) {
    spudShow('start', true);
    spudShow('play', false);
    document.body.classList.remove('playing');
    spudProblem('The game could not start. Please reload the page.');
  }
};

Module.spudGoodbye = function () {
  spudShow('update', false);
  if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
  var audio = spudAudio();
  if (audio) audio.suspend();
  document.body.classList.remove('playing');
  Module.canvas.hidden = true;
  spudShow('goodbye', true);
};

// Quiet while the page is out of sight: a parent switching apps should not hear the farm.
// Only a game still playing is heard again.
document.addEventListener('visibilitychange', function () {
  var audio = spudAudio();
  if (!audio) return;
  if (document.hidden) audio.suspend();
  else if (document.body.classList.contains('playing')) audio.resume();
});

// The game asks for no ad while the phone is offline (it reads navigator.onLine as it starts).
function spudConnection() {
  if (document.body.classList.contains('playing')) Module.ccall('spud_set_online', null, ['number'], [navigator.onLine ? 1 : 0]);
}
window.addEventListener('online', spudConnection);
window.addEventListener('offline', spudConnection);

document.getElementById('play').addEventListener('click', Module.spudStart);
document.getElementById('again').addEventListener('click', function () { location.reload(); });
document.getElementById('update').addEventListener('click', function () {
  spudSync();  // each save is in localStorage too, should this one not be through
  location.reload();
});
Module.canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
Module.canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); });
