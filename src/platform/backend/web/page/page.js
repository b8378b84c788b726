// The page around the game: the loading bar while the program and its data load, landscape
// asked for at the first touch, the browser's audio let start at the first touch, and the
// page's query string handed to the program as its flags (?scene=StagRange → --scene StagRange).
'use strict';

(function () {
  const fill = document.getElementById('loading-fill');
  const status = document.getElementById('loading-status');
  const bar = document.getElementById('loading');
  // The bar: the program's download, then the data file's (they load side by side), then start-up.
  const loaded = { wasm: 0, data: 0 };
  let shown = 0;
  function downloads() { return 0.05 + 0.45 * loaded.wasm + 0.4 * loaded.data; }
  function progress(share, text) {
    shown = Math.max(shown, Math.min(1, share));
    fill.style.width = (shown * 100).toFixed(1) + '%';
    bar.setAttribute('aria-valuenow', String(Math.round(shown * 100)));
    if (text) status.textContent = text;
  }

  // Browsers start audio only after a touch; every context the program makes is resumed then.
  const contexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const Recorded = function (options) {
      const context = new NativeAudioContext(options);
      contexts.push(context);
      return context;
    };
    Recorded.prototype = NativeAudioContext.prototype;
    window.AudioContext = Recorded;
    window.webkitAudioContext = Recorded;
  }
  function firstTouch() {
    for (const context of contexts) if (context.state === 'suspended') context.resume();
    // Landscape: a locked orientation needs fullscreen on most phones; both are only asked for.
    const root = document.documentElement;
    const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    if (coarse && root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(lockLandscape, function () {});
    } else {
      lockLandscape();
    }
  }
  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
  }
  for (const type of ['touchend', 'mouseup', 'keydown']) window.addEventListener(type, firstTouch, { passive: true });
  // A phone's hidden tab gets no frames; its sound stops with them.
  document.addEventListener('visibilitychange', function () {
    for (const context of contexts) {
      if (document.hidden && context.state === 'running') context.suspend();
      else if (!document.hidden && context.state === 'suspended') context.resume();
    }
  });
  document.getElementById('again').addEventListener('click', function () { location.reload(); });

  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  }

  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // "Downloading data... (loaded/total)" while the data file comes in.
    setStatus: function (text) {
      const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (parts) {
        loaded.data = Number(parts[1]) / Number(parts[2]);
        progress(downloads(), 'Loading…');
      }
    },
    // The program is fetched here rather than by the loader, to count its bytes as they come;
    // it still compiles while it downloads.
    instantiateWasm: function (imports, receive) {
      fetch('timberline.wasm', { credentials: 'same-origin' })
        .then(function (response) {
          if (!response.ok) throw new Error('timberline.wasm: HTTP ' + response.status);
          const total = Number(response.headers.get('Content-Length')) || 0;
          const reader = response.body.getReader();
          let count = 0;
          const counted = new ReadableStream({
            pull: function (controller) {
              return reader.read().then(function (part) {
                if (part.done) {
                  controller.close();
                  return;
                }
                count += part.value.length;
                if (total > 0) {
                  loaded.wasm = count / total;
                  progress(downloads(), 'Loading…');
                }
                controller.enqueue(part.value);
              });
            },
          });
          const program = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
          return WebAssembly.instantiateStreaming(program, imports);
        })
        .then(function (result) {
          loaded.wasm = 1;
          progress(downloads());
          receive(result.instance, result.module);
        }, function (error) {
          status.textContent = 'The game could not load: ' + error;
        });
      return {};
    },
    onRuntimeInitialized: function () { progress(0.95, 'Starting…'); },
    tlOnFirstFrame: function () {
      progress(1);
      bar.classList.add('done');
      setTimeout(function () { bar.style.display = 'none'; }, 400);
    },
    tlOnQuit: function () {
      for (const context of contexts) context.suspend();
      document.getElementById('ended').classList.add('shown');
    },
    onAbort: function (what) { status.textContent = 'The game stopped: ' + what; },
  };
  progress(0.05);
})();
