// The page around the reader: where its books come from (the address's
// ?book=, the page's own data-book, the file picker, a file dropped on the
// page), where its reading records last (IndexedDB), the page's texts for
// screen readers and the browser's search, messages, title and full screen.
// window.nuvra is what tests and benchmarks look at.
(function () {
  'use strict';

  // Books and their reading records live below here; only the records are
  // kept in IndexedDB, a book comes again from where it came.
  var kBooks = '/libri';
  var kLocalBooks = kBooks + '/locale';

  var body = document.body;
  var canvas = document.getElementById('nuvra-screen');
  var room = document.getElementById('nuvra-room');
  var welcome = document.getElementById('nuvra-welcome');
  var textSection = document.getElementById('nuvra-text');
  var messageBox = document.getElementById('nuvra-message');
  var picker = document.getElementById('nuvra-file');
  var fullScreen = document.getElementById('nuvra-fullscreen');

  var nuvra = window.nuvra = {
    module: null,
    reading: false,
    log: [],          // {kind, text}: page, title, message, beep, run, reading
    textVersion: 0,
    loadedAt: 0,      // performance.now() when the module was ready
    state: function () {
      var m = nuvra.module;
      return m ? JSON.parse(m.UTF8ToString(m._nuvra_page_state())) : null;
    },
    openUrl: openUrl,
    openFile: openFile,
  };

  function say(text) {
    welcome.textContent = text;
  }

  // A directory name from any text: the module's paths take no ':' or '\'.
  function safeName(text) {
    var name = text.replace(/[^A-Za-z0-9._-]/g, '_');
    return /^\.*$/.test(name) ? '_' : name;
  }

  function writeBook(dir, name, bytes) {
    var FS = nuvra.module.FS;
    FS.mkdirTree(dir);
    var path = dir + '/' + name;
    FS.writeFile(path, new Uint8Array(bytes));
    return path;
  }

  function openPath(path) {
    nuvra.module.ccall('nuvra_page_open_book', null, ['string'], [path]);
    canvas.focus();
  }

  // A book of the web: kept under its address's directories, so that books
  // of one name in two places keep readings of their own.
  function openUrl(url) {
    var address = new URL(url, location.href);
    var parts = address.pathname.split('/').filter(function (p) { return p; });
    var name = decodeURIComponent(parts.pop() || '');
    if (!name) {
      say('Non trovo il libro ' + url);
      return Promise.resolve(false);
    }
    var dir = [kBooks, 'rete'].concat(parts.map(function (p) {
      return safeName(decodeURIComponent(p));
    })).join('/');
    say('Apro ' + name + '…');
    return fetch(address).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function (bytes) {
      openPath(writeBook(dir, name, bytes));
      return true;
    }).catch(function (error) {
      say('Non trovo il libro ' + url + ' (' + error.message + ')');
      return false;
    });
  }

  function openFile(file) {
    if (!file) return Promise.resolve(false);
    return file.arrayBuffer().then(function (bytes) {
      openPath(writeBook(kLocalBooks, file.name, bytes));
      return true;
    });
  }

  function showText(t) {
    nuvra.textVersion = t.version;
    textSection.textContent = '';
    if (t.title) {
      var heading = document.createElement('h1');
      heading.textContent = t.title;
      textSection.appendChild(heading);
    }
    t.objects.forEach(function (runs) {
      var paragraph = document.createElement('p');
      runs.forEach(function (run) {
        if (!run.hotWord) {
          paragraph.appendChild(document.createTextNode(run.text));
          return;
        }
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = run.text;
        button.addEventListener('click', function () {
          nuvra.module.ccall('nuvra_page_press_hot_word', null,
                             ['number', 'number', 'number', 'number'],
                             [t.version, run.card, run.object, run.hotWord]);
        });
        paragraph.appendChild(button);
      });
      textSection.appendChild(paragraph);
    });
  }

  function showMessage(text) {
    messageBox.textContent = '';
    var paragraph = document.createElement('p');
    paragraph.style.whiteSpace = 'pre-line';
    paragraph.textContent = text;
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'Ok';
    ok.addEventListener('click', function () {
      messageBox.textContent = '';
      nuvra.module.ccall('nuvra_page_press_ok', null, [], []);
    });
    messageBox.appendChild(paragraph);
    messageBox.appendChild(ok);
  }

  var pageHooks = {
    event: function (kind, text) {
      nuvra.log.push({kind: kind, text: text, at: performance.now()});
      switch (kind) {
        case 'title':
          document.title = text || 'Nuvra';
          break;
        case 'message':
          showMessage(text);
          break;
        case 'page':
          messageBox.textContent = '';
          break;
        case 'reading':
          nuvra.reading = text === '1';
          body.classList.toggle('reading', nuvra.reading);
          if (!nuvra.reading) {
            document.title = 'Nuvra';
            textSection.textContent = '';
            messageBox.textContent = '';
            say('Il libro è chiuso. Trascina qui un libro (.nvb), oppure sceglilo con «Apri un libro…».');
          }
          break;
      }
    },
    text: showText,
  };

  // The records' directory is read back from IndexedDB before the reader starts.
  function mountBooks(module) {
    var FS = module.FS;
    var IDBFS = FS.filesystems.IDBFS;
    // Only reading records are kept: a book is not stored again.
    var localSet = IDBFS.getLocalSet;
    IDBFS.getLocalSet = function (mount, callback) {
      localSet(mount, function (error, set) {
        if (!error) {
          Object.keys(set.entries).forEach(function (path) {
            if (/\.nvb$/i.test(path)) delete set.entries[path];
          });
        }
        callback(error, set);
      });
    };
    FS.mkdir(kBooks);
    FS.mount(IDBFS, {}, kBooks);
    module.addRunDependency('nuvra-records');
    FS.syncfs(true, function () {
      module.removeRunDependency('nuvra-records');
    });
  }

  function keepFiles(done) {
    nuvra.module.FS.syncfs(false, function () { done(); });
  }

  picker.addEventListener('change', function () {
    openFile(picker.files[0]);
    picker.value = '';
  });

  document.addEventListener('dragover', function (e) {
    e.preventDefault();
    body.classList.add('dragging');
  });
  document.addEventListener('dragleave', function () {
    body.classList.remove('dragging');
  });
  document.addEventListener('drop', function (e) {
    e.preventDefault();
    body.classList.remove('dragging');
    var files = e.dataTransfer && e.dataTransfer.files;
    if (files && files.length) openFile(files[0]);
  });

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });

  fullScreen.addEventListener('click', function () {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (room.requestFullscreen) {
      room.requestFullscreen().then(function () { canvas.focus(); });
    }
  });
  document.addEventListener('fullscreenchange', function () {
    fullScreen.textContent = document.fullscreenElement ? 'Esci dallo schermo intero' : 'Schermo intero';
  });

  createNuvra({
    canvas: canvas,
    nuvraPage: pageHooks,
    keepFiles: keepFiles,
    preRun: [mountBooks],
  }).then(function (module) {
    nuvra.module = module;
    nuvra.loadedAt = performance.now();
    // ?book= with nothing after it opens none.
    var query = new URLSearchParams(location.search);
    var wanted = query.has('book') ? query.get('book') : body.dataset.book;
    if (wanted) openUrl(wanted);
  });
})();
