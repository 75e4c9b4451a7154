// The page's side of the web back end (platform/web_*.cpp): the canvas, the
// speaker, the machine's waits and the moment files change. The page itself
// (web/page.js) keeps the files and lays out the canvas's room.
mergeInto(LibraryManager.library, {
  $NuvraHost__postset: 'NuvraHost.start();',
  $NuvraHost: {
    width: 640,
    height: 480,
    canvas: null,
    context: null,
    image: null,
    wake: null,
    audio: null,
    gain: null,
    oscillator: null,
    // The tones played, for tests to hear.
    tones: [],
    start: function() {
      Module['nuvraHost'] = NuvraHost;
      // A browser keeps an audio context suspended until a person acts.
      var resume = function() {
        NuvraHost.openAudio();
        if (NuvraHost.audio && NuvraHost.audio.state !== 'running') NuvraHost.audio.resume();
      };
      ['keydown', 'mousedown', 'touchstart'].forEach(function(type) {
        document.addEventListener(type, resume, true);
      });
    },
    screen: function() {
      if (!NuvraHost.canvas) {
        NuvraHost.canvas = Module['canvas'];
        NuvraHost.context = NuvraHost.canvas.getContext('2d', {alpha: false});
      }
      return NuvraHost.canvas;
    },
    openAudio: function() {
      if (NuvraHost.audio) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      NuvraHost.audio = new Context();
      NuvraHost.gain = NuvraHost.audio.createGain();
      NuvraHost.gain.gain.value = 0.08;  // a square wave is loud
      NuvraHost.gain.connect(NuvraHost.audio.destination);
    },
  },

  // Sleeps up to ms milliseconds, or less when nuvra_host_wake is called.
  nuvra_host_wait__deps: ['$NuvraHost'],
  nuvra_host_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      var finish = function() {
        if (NuvraHost.wake !== finish) return;
        NuvraHost.wake = null;
        clearTimeout(timer);
        wakeUp();
      };
      NuvraHost.wake = finish;
      timer = setTimeout(finish, ms);
    });
  },

  // Input came: the wait ends once the caller (an event handler inside the
  // module) has returned, never inside it.
  nuvra_host_wake__deps: ['$NuvraHost'],
  nuvra_host_wake: function() {
    var finish = NuvraHost.wake;
    if (finish) Promise.resolve().then(finish);
  },

  // Puts the area (x, y, w, h) of the 640 x 480 RGBA frame at ptr on the canvas.
  nuvra_host_put__deps: ['$NuvraHost'],
  nuvra_host_put: function(ptr, x, y, w, h) {
    NuvraHost.screen();
    var image = NuvraHost.image;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.ptr !== ptr) {
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, ptr, NuvraHost.width * NuvraHost.height * 4);
      image = NuvraHost.image = new ImageData(bytes, NuvraHost.width, NuvraHost.height);
      image.ptr = ptr;
    }
    NuvraHost.context.putImageData(image, 0, 0, x, y, w, h);
  },

  // A text mode: nothing of the screen shows.
  nuvra_host_blank__deps: ['$NuvraHost'],
  nuvra_host_blank: function() {
    NuvraHost.screen();
    NuvraHost.context.fillStyle = '#000';
    NuvraHost.context.fillRect(0, 0, NuvraHost.width, NuvraHost.height);
  },

  // The room the page gives the canvas, in CSS pixels, and the device pixels
  // in one CSS pixel: three doubles at out.
  nuvra_host_room__deps: ['$NuvraHost'],
  nuvra_host_room: function(out) {
    var room = NuvraHost.screen().parentElement;
    HEAPF64[out >> 3] = room ? room.clientWidth : NuvraHost.width;
    HEAPF64[(out >> 3) + 1] = room ? room.clientHeight : NuvraHost.height;
    HEAPF64[(out >> 3) + 2] = window.devicePixelRatio || 1;
  },

  nuvra_host_set_size__deps: ['$NuvraHost'],
  nuvra_host_set_size: function(width, height) {
    var style = NuvraHost.screen().style;
    style.width = width + 'px';
    style.height = height + 'px';
  },

  // Where the canvas is in the window: left, top, width, height as doubles at out.
  nuvra_host_canvas_rect__deps: ['$NuvraHost'],
  nuvra_host_canvas_rect: function(out) {
    var r = NuvraHost.screen().getBoundingClientRect();
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
  },

  // The speaker: a square wave at hz, or silence for 0.
  nuvra_host_tone__deps: ['$NuvraHost'],
  nuvra_host_tone: function(hz) {
    var now = performance.now();
    var last = NuvraHost.tones[NuvraHost.tones.length - 1];
    if (last && last.end === null) last.end = now;
    NuvraHost.openAudio();
    var audio = NuvraHost.audio;
    if (hz === 0) {
      if (NuvraHost.oscillator) {
        NuvraHost.oscillator.stop();
        NuvraHost.oscillator.disconnect();
        NuvraHost.oscillator = null;
      }
      return;
    }
    if (NuvraHost.tones.length >= 256) NuvraHost.tones.shift();
    NuvraHost.tones.push({hz: hz, start: now, end: null, audio: audio ? audio.state : 'none'});
    if (!audio) return;
    if (!NuvraHost.oscillator) {
      NuvraHost.oscillator = audio.createOscillator();
      NuvraHost.oscillator.type = 'square';
      NuvraHost.oscillator.connect(NuvraHost.gain);
      NuvraHost.oscillator.start();
    }
    NuvraHost.oscillator.frequency.setValueAtTime(hz, audio.currentTime);
  },

  // Files changed: the page keeps them (Module.keepFiles(done)) before the
  // machine goes on, so that a reload a moment later still finds them.
  nuvra_host_keep_files: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      var keep = Module['keepFiles'];
      if (!keep) {
        setTimeout(wakeUp, 0);
        return;
      }
      keep(function() { setTimeout(wakeUp, 0); });
    });
  },
});
