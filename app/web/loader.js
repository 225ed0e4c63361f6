// Starts the game in this page: downloads its script, wasm and content with a progress bar, loads the
// player's saves from the browser's storage first, and lets only one tab play against those saves.
'use strict';

(function () {
  const kGame = 'microwave-desktop';
  const kLock = 'microwave-game';
  const kSaves = '/saves';

  const element = (id) => document.getElementById(id);
  const canvas = element('canvas');
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel(kLock) : null;

  // 'waiting' for the lock, 'loading' until the saves are read, then 'running', or 'stopped'.
  let state = 'waiting';
  let releaseLock = null;
  let saving = Promise.resolve();
  let lastError = '';
  const downloads = new AbortController();

  function show(text, { playHere = false, reload = false } = {}) {
    element('screen').hidden = false;
    element('loading').hidden = true;
    element('message').hidden = false;
    element('message').textContent = text;
    element('play-here').hidden = !playHere;
    element('reload').hidden = !reload;
  }

  // Shows why the game cannot go on, and lets go of the lock so that another tab may play.
  function fail(text) {
    if (state === 'stopped') return;
    console.error('loader: ' + text);
    state = 'stopped';
    show(text, { reload: true });
    if (releaseLock) releaseLock();
  }

  function describe(error) {
    if (error instanceof Error || error instanceof DOMException) return error.message || error.name;
    if (error && typeof error.errno === 'number') return 'file system error ' + error.errno;
    return String(error);
  }

  // Swipes, long presses and double taps belong to the game, not to scrolling, zooming or menus.
  canvas.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });
  document.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('dblclick', (event) => event.preventDefault());
  document.addEventListener('gesturestart', (event) => event.preventDefault());
  document.addEventListener('wheel', (event) => { if (event.ctrlKey) event.preventDefault(); }, { passive: false });

  function hasWebGl2() {
    try {
      return document.createElement('canvas').getContext('webgl2') !== null;
    } catch (error) {
      return false;
    }
  }

  function megabytes(bytes) {
    return (bytes / 1e6).toFixed(1);
  }

  // Reads one file of the site, counting its bytes as they arrive, and checks it against its hash.
  async function download(name, entry, counted) {
    const response = await fetch(name, { signal: downloads.signal });
    if (!response.ok) throw new Error(`${name}: the server answered ${response.status}`);
    const bytes = new Uint8Array(entry.size);
    let received = 0;
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (received + value.length > bytes.length) throw new Error(`${name} is larger than this build's`);
      bytes.set(value, received);
      received += value.length;
      counted(value.length);
    }
    if (received !== bytes.length) throw new Error(`${name} arrived cut short`);
    if (crypto.subtle) {
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      const hex = Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
      if (hex !== entry.hash) throw new Error(`${name} arrived damaged`);
    }
    return bytes;
  }

  async function downloadGame() {
    const response = await fetch('site.json', { signal: downloads.signal });
    if (!response.ok) throw new Error(`site.json: the server answered ${response.status}`);
    const site = await response.json();
    const names = [kGame + '.js', kGame + '.wasm', kGame + '.data'];
    for (const name of names) {
      if (!site.files[name]) throw new Error(`site.json lists no ${name}`);
    }
    const total = names.reduce((sum, name) => sum + site.files[name].size, 0);
    let received = 0;
    const fill = element('bar-fill');
    const status = element('status');
    const bar = fill.parentElement;
    const counted = (bytes) => {
      received += bytes;
      const percent = Math.round((received / total) * 100);
      fill.style.width = percent + '%';
      bar.setAttribute('aria-valuenow', String(percent));
      status.textContent = `Loading… ${megabytes(received)} of ${megabytes(total)} MB`;
    };
    const [script, wasm, data] = await Promise.all(names.map((name) => download(name, site.files[name], counted)));
    return { script, wasm, data };
  }

  // Mounts the browser's storage at /saves and reads it in before the game's main runs.
  function mountSaves() {
    const FS = Module.FS;
    FS.mkdir(kSaves);
    FS.mount(FS.filesystems.IDBFS, {}, kSaves);
    Module.addRunDependency('saves');
    FS.syncfs(true, (error) => {
      if (state === 'stopped') {
        releaseLock();
        return;
      }
      if (error) {
        // Starting without them would let the game overwrite the player's progress.
        fail(`Your saved game could not be read (${describe(error)}). Reload to try again.`);
        return;
      }
      state = 'running';
      lastSaves = savesSignature();
      Module.removeRunDependency('saves');
    });
  }

  // Writes /saves to the browser's storage, one write after another; done gets null or the error's
  // text. Once the game has moved to another tab, the game is left waiting: it must not go on.
  function persistSaves(done) {
    saving = saving.then(() => new Promise((resolve) => {
      Module.FS.syncfs(false, (error) => {
        resolve();
        if (state === 'running') done(error ? describe(error) : null);
      });
    }));
  }

  // What the saves folder holds now: each file's path, size and time of change. The browser's storage
  // takes what changed by the same times, so a save is never missed where it would store it.
  function savesSignature() {
    const FS = Module.FS;
    const parts = [];
    const visit = (folder) => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = folder + '/' + name;
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) visit(path);
        else parts.push(`${path}:${stat.size}:${stat.mtime.getTime()}`);
      }
    };
    visit(kSaves);
    return parts.join('|');
  }

  // Asked by the game after every frame: whether the saves changed since it last asked, or since
  // they were read in.
  let lastSaves = '';
  function savesChanged() {
    const now = savesSignature();
    const changed = now !== lastSaves;
    lastSaves = now;
    return changed;
  }

  // Registered once the game runs, so that the worker's own downloads do not slow the first start
  // (the server's ETags let it take the files the page has just fetched from the browser's cache).
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.error('loader: no offline copy: ' + describe(error));
    });
    navigator.serviceWorker.ready.then(() => console.log('loader: offline copy ready'));
  }

  // The page's address may set how the offline ad network behaves, as --ads does on the desktop
  // (e.g. ?ads=region=required to see the consent form). Nothing else of the command line: an
  // address must not choose files.
  function gameArguments() {
    const ads = new URLSearchParams(location.search).get('ads');
    return ads ? ['--ads', ads] : [];
  }

  function startGame(files) {
    window.Module = {
      canvas,
      wasmBinary: files.wasm,
      // The script runs from a blob, so its own folder is no guide to where the site is.
      locateFile: (path) => new URL(path, document.baseURI).href,
      getPreloadedPackage: () => files.data.buffer,
      preRun: [mountSaves],
      print: (text) => console.log(text),
      printErr: (text) => {
        lastError = text;
        console.error(text);
      },
      onRuntimeInitialized: () => {
        element('screen').hidden = true;
        canvas.focus();
        console.log(`loader: game started, ${Math.round(performance.now())} ms after the page began to load`);
        keepOfflineCopy();
      },
      // The game names what went wrong on its error output before it stops.
      onAbort: (what) => fail(`The game stopped with an error: ${lastError || what}. Reload to try again.`),
      onExit: (code) => fail(code === 0 ? 'The game has closed. Reload to play again.'
        : `The game stopped with an error: ${lastError || 'exit code ' + code}. Reload to try again.`),
      arguments: gameArguments(),
      persistSaves,
      savesChanged,
      firstFrameDrawn: () => console.log(`loader: first frame drawn, ${Math.round(performance.now())} ms after the page began to load`),
    };
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([files.script], { type: 'text/javascript' }));
    script.onerror = () => fail('The game\'s script could not be started. Reload to try again.');
    document.body.appendChild(script);
  }

  // A build installed since the last visit takes over before anything of this one loads, so that
  // the page and the game always come from one build. Resolves true when the page reloads for it.
  async function takeNewerBuild() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return false;
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.waiting) return false;
    console.log('loader: a newer build takes over');
    await new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
      registration.waiting.postMessage('take-over');
    });
    location.reload();
    return true;
  }

  async function load() {
    state = 'loading';
    if (await takeNewerBuild()) return;
    if (!hasWebGl2()) {
      fail('This game needs a browser with WebGL 2.');
      return;
    }
    let files;
    try {
      files = await downloadGame();
    } catch (error) {
      if (state === 'stopped') releaseLock();  // moved to another tab while downloading
      else fail(`The game could not be downloaded: ${describe(error)}. Check the connection and reload.`);
      return;
    }
    if (state === 'stopped') {
      releaseLock();
      return;
    }
    startGame(files);
  }

  // Another tab wants the game: stop here, with the saves written, before letting go of the lock.
  function moveAway() {
    const was = state;
    state = 'stopped';
    console.log('loader: the game moved to another tab');
    show('The game moved to another tab.', { reload: true });
    if (was === 'loading') {
      downloads.abort();  // the saves' callback lets go if they are being read
      return;
    }
    Module.pauseMainLoop();
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) audio.suspend();
    saving = saving.then(() => new Promise((resolve) => Module.FS.syncfs(false, resolve))).then(releaseLock);
  }

  // Holds the lock for as long as the game runs in this tab.
  function hold() {
    return new Promise((release) => {
      releaseLock = release;
      load();
    });
  }

  if (channel) {
    channel.onmessage = (event) => {
      if (event.data === 'take-over' && (state === 'loading' || state === 'running')) moveAway();
    };
  }

  element('play-here').addEventListener('click', () => {
    element('play-here').hidden = true;
    element('message').textContent = 'Waiting for the other tab to let go…';
    // Granted once the other tab has written its saves and stopped.
    navigator.locks.request(kLock, () => {
      element('message').hidden = true;
      element('loading').hidden = false;
      return hold();
    });
    channel.postMessage('take-over');
  });

  if (!navigator.locks) {
    releaseLock = () => {};
    load();
  } else {
    navigator.locks.request(kLock, { ifAvailable: true }, (lock) => {
      if (lock) return hold();
      console.log('loader: the game is open in another tab');
      show('The game is open in another tab.', { playHere: channel !== null });
      return undefined;
    });
  }

})();
