// The page's side of the browser build: the canvas the game's picture goes to, and the page's input and
// lifecycle events passed to the game (WebPage). Runs before the game's own code (emscripten's --pre-js).
// A text handed to the game: a copy in the game's memory, which the game frees (WebPage::Adopt).
Module.quorvaneNewString = function (text) {
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
};

// The storage folder's entries as IndexedDB keeps them: path to modification time (WebStorage).
Module.quorvaneStorageLocal = function () {
  const entries = {};
  const state = Module.quorvaneStorage;
  IDBFS.getLocalSet(FS.lookupPath(state.path).node.mount, (error, set) => {
    if (error) throw error;
    for (const p of Object.keys(set.entries)) entries[p] = set.entries[p].timestamp.getTime();
  });
  return entries;
};

Module.quorvanePage = (function () {
  'use strict';
  // The kinds of WebPage::Event::Kind, in its order.
  const KIND = {
    PointerDown: 0, PointerMove: 1, PointerUp: 2, PointerCancel: 3, Back: 4, Text: 5, Backspace: 6,
    Submit: 7, Hidden: 8, Shown: 9, Leaving: 10, Resized: 11,
  };
  const MOUSE = 0;
  const MAX_FINGERS = 10;
  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d', { alpha: false });
  // Browser pointer ids to the game's: the mouse is 0, each finger down takes the first free of 1..10.
  const fingers = new Map();
  let audioStarter = null;

  // Events before the game's code runs have no one to go to (the game reads the page as it is at its start).
  function ready() {
    return typeof runtimeInitialized !== 'undefined' && runtimeInitialized;
  }
  function send(kind, pointer, x, y) {
    if (!ready()) return;
    Module._quorvane_page_event(kind, pointer, x, y);
    wake();
  }
  function sendText(text) {
    if (!ready()) return;
    Module.ccall('quorvane_page_text', null, ['string'], [text]);
    wake();
  }

  // The game's loop: a turn at the screen's next frame, unless the game answered that its next frame is
  // further off; then the page sleeps on a timer until just before it, and the screen's frames go by
  // without waking the page (a game at rest costs the phone little). Input wakes the loop at once.
  const SCREEN_FRAME_SECONDS = 1 / 60;
  const loop = { timer: 0, frameAsked: false };
  function askFrame() {
    if (loop.frameAsked) return;
    loop.frameAsked = true;
    requestAnimationFrame(turn);
  }
  function turn() {
    loop.frameAsked = false;
    const wait = Module._quorvane_frame();
    if (wait > SCREEN_FRAME_SECONDS) {
      // Half a screen frame early: the turn then runs at the first screen frame after the deadline.
      loop.timer = setTimeout(() => { loop.timer = 0; askFrame(); }, (wait - SCREEN_FRAME_SECONDS / 2) * 1000);
    } else {
      askFrame();
    }
  }
  function wake() {
    if (!loop.timer) return;
    clearTimeout(loop.timer);
    loop.timer = 0;
    askFrame();
  }
  function scale() {
    return window.devicePixelRatio || 1;
  }
  function pictureWidth() {
    return Math.max(1, Math.round(document.documentElement.clientWidth * scale()));
  }
  function pictureHeight() {
    return Math.max(1, Math.round(document.documentElement.clientHeight * scale()));
  }
  // A pointer's place in the canvas's own pixels.
  function place(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * (canvas.width / Math.max(r.width, 1)),
            (e.clientY - r.top) * (canvas.height / Math.max(r.height, 1))];
  }
  function gamePointer(e, starting) {
    if (e.pointerType === 'mouse') return MOUSE;
    if (fingers.has(e.pointerId)) return fingers.get(e.pointerId);
    if (!starting) return -1;
    for (let id = 1; id <= MAX_FINGERS; ++id) {
      if (![...fingers.values()].includes(id)) {
        fingers.set(e.pointerId, id);
        return id;
      }
    }
    return -1;
  }
  function onPointer(kind) {
    return function (e) {
      e.preventDefault();
      const starting = kind === KIND.PointerDown;
      if (starting) {
        // Browsers let sound start only from a player's gesture.
        if (audioStarter) audioStarter();
        if (canvas.setPointerCapture) {
          try { canvas.setPointerCapture(e.pointerId); } catch (ignored) { /* the pointer is gone already */ }
        }
      }
      const id = gamePointer(e, starting);
      if (id < 0) return;
      const [x, y] = place(e);
      send(kind, id, x, y);
      if (kind === KIND.PointerUp || kind === KIND.PointerCancel) fingers.delete(e.pointerId);
    };
  }
  canvas.addEventListener('pointerdown', onPointer(KIND.PointerDown));
  canvas.addEventListener('pointermove', onPointer(KIND.PointerMove));
  canvas.addEventListener('pointerup', onPointer(KIND.PointerUp));
  canvas.addEventListener('pointercancel', onPointer(KIND.PointerCancel));
  // No context menu, no page scroll or zoom under play.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('dblclick', (e) => e.preventDefault());
  window.addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

  window.addEventListener('keydown', (e) => {
    if (audioStarter) audioStarter();
    if (e.key === 'Escape') {
      send(KIND.Back, 0, 0, 0);
    } else if (e.key === 'Backspace') {
      send(KIND.Backspace, 0, 0, 0);
    } else if (e.key === 'Enter') {
      send(KIND.Submit, 0, 0, 0);
    } else if (e.key === 'F11') {
      toggleFullScreen();
    } else if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
      sendText(e.key);
    } else {
      return;
    }
    e.preventDefault();
  });

  // The browser's back (a gesture, a button) is the game's back key: the page keeps one entry of its own
  // in the history to be taken back from, and puts it back each time.
  if (window.history && history.pushState) {
    history.replaceState({ quorvane: 'base' }, '');
    history.pushState({ quorvane: 'game' }, '');
    window.addEventListener('popstate', () => {
      send(KIND.Back, 0, 0, 0);
      history.pushState({ quorvane: 'game' }, '');
    });
  }

  document.addEventListener('visibilitychange', () => {
    send(document.visibilityState === 'visible' ? KIND.Shown : KIND.Hidden, 0, 0, 0);
  });
  // A page kept for going back to comes again later; one that is not, is the game's quit.
  window.addEventListener('pagehide', (e) => send(e.persisted ? KIND.Hidden : KIND.Leaving, 0, 0, 0));
  window.addEventListener('pageshow', (e) => { if (e.persisted) send(KIND.Shown, 0, 0, 0); });
  const resized = () => send(KIND.Resized, 0, 0, 0);
  window.addEventListener('resize', resized);
  window.addEventListener('orientationchange', resized);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', resized);
  // A move to a screen of another density changes the picture's size too.
  (function watchDensity() {
    const query = window.matchMedia(`(resolution: ${scale()}dppx)`);
    const changed = () => { resized(); watchDensity(); };
    if (query.addEventListener) query.addEventListener('change', changed, { once: true });
  })();

  function toggleFullScreen() {
    const root = document.documentElement;
    if (document.fullscreenElement) {
      if (document.exitFullscreen) document.exitFullscreen().catch(() => {});
    } else if (root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
  }

  return {
    StartLoop: askFrame,
    PictureWidth: pictureWidth,
    PictureHeight: pictureHeight,
    ResizeCanvas(w, h) {
      canvas.width = w;
      canvas.height = h;
    },
    Put(bytes, x, y, w, h) {
      const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, w * h * 4);
      context.putImageData(new ImageData(pixels, w, h), x, y);
    },
    ToggleFullScreen: toggleFullScreen,
    HideLoadingView() {
      const view = document.getElementById('loading');
      if (view) view.hidden = true;
      if (window.quorvaneShown) window.quorvaneShown();
    },
    // What starts the sound at the player's first touch or key.
    SetAudioStarter(start) {
      audioStarter = start;
    },
  };
})();
