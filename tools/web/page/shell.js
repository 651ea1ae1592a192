// The page around the game: its canvas, saves kept in the browser's persistent
// storage (IndexedDB through IDBFS, mounted at /save), the browser's Back as the
// game's Back key, and the hooks tests read the game through (window.bugstage).
'use strict';
(function () {
  const status = document.getElementById('status');
  let started;
  const ready = new Promise((resolve) => { started = resolve; });
  // Lines the game prints go to the console, or to a runner asked for them.
  let sink = null;

  // One sync at a time; a commit while one runs asks for one more after it.
  let syncing = false, again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('bugstage: saving to the browser failed', err);
      if (again) { again = false; sync(); }
    });
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: (line) => (sink ? sink.push(line) : console.log(line)),
    printErr: (line) => console.warn(line),
    preRun: [() => {
      // The saves come back from the browser's storage before the game starts.
      FS.mkdir('/save');
      FS.mount(IDBFS, {}, '/save');
      addRunDependency('bugstage-saves');
      FS.syncfs(true, (err) => {
        if (err) console.warn('bugstage: reading saves from the browser failed', err);
        removeRunDependency('bugstage-saves');
      });
    }],
    bugstageSync: sync,
    bugstageStarted: () => { status.style.display = 'none'; started(); },
    bugstageEnded: () => { status.textContent = '게임이 끝났습니다'; status.style.display = ''; },
  };

  // A closed or hidden tab keeps what was saved last, even mid-sync.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && window.FS) sync();
  });
  window.addEventListener('pagehide', () => window.FS && sync());

  // The browser's Back (a phone's Back gesture) is the game's Back key: the page
  // keeps one history entry of its own to come back to.
  history.pushState({ bugstage: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ bugstage: true }, '');
    Module.ccall('bugstage_back', null, [], []);
  });

  // Ctrl+V in the page pastes the browser's clipboard (the map list imports a map
  // code from it).
  document.addEventListener('paste', (e) => {
    const text = e.clipboardData ? e.clipboardData.getData('text') : '';
    if (text) Module.ccall('bugstage_paste', null, ['string'], [text]);
  });

  // A finger on the page never scrolls or zooms it.
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  window.bugstage = {
    ready,
    // The runner's trace line of the tick last run.
    state: () => JSON.parse(Module.ccall('bugstage_state', 'string', [], [])),
    // The point on the 1280x720 canvas of the first visible entity of a kind.
    locate: (kind) => {
      const at = Module.ccall('bugstage_locate', 'string', ['string'], [kind]);
      if (!at) return null;
      const [x, y] = at.split(' ').map(Number);
      return { x, y };
    },
    // The headless runner inside the page (its arguments as on the command line):
    // the lines it printed and its exit code. The page's own game is untouched.
    run: (args, files = {}) => {
      for (const [path, text] of Object.entries(files)) FS.writeFile(path, text);
      sink = [];
      try {
        const code = Module.ccall('bugstage_run', 'number', ['string'], [args.join('\n')]);
        return { code, lines: sink };
      } finally {
        sink = null;
      }
    },
  };
})();
