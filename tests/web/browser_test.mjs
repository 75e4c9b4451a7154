// The web reader in headless Chromium, on a site that `nuvrabook web`
// writes and serves: every end-to-end play script of tests/e2e is played in
// the page with the browser's own keys and clicks, and must give the reading
// the book tool gives (pages, messages, tones, programs) and shots whose
// canvas pixels are the tool's, but for the pointer and a blinking caret.
// Then what only a page has: tones through WebAudio, the reading record kept
// across a reload, books from the file picker, a drop and the address, the
// hidden text with a hot word pressed through it, taps, the browser's keys
// held back, the whole-number scale, and the end on Alt+X.
//
// Run by ctest (tests/CMakeLists.txt) with NUVRABOOK, NUVRA_E2E_SCRIPTS,
// NUVRA_E2E_BOOKS and NUVRA_DEMO_BOOK set.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {
  canvasPixels, differingPixels, launchBrowser, newReaderPage, openReader, playInPage, playLines,
  pressKey, readerLog, readerStarted, readerState, readPlayScript, readPpm, serveSite, sleep, temporaryDirectory,
  waitIdle, windowPoint,
} from './harness.mjs';

const nuvrabook = process.env.NUVRABOOK;
const scriptsDir = process.env.NUVRA_E2E_SCRIPTS;
const booksDir = process.env.NUVRA_E2E_BOOKS;
const demoBook = process.env.NUVRA_DEMO_BOOK;
// Tones are timed by the browser's clock, not a virtual one, on a machine
// that may be busy.
const kToneSlackMs = 50;

let browser;
let site;
let work;

before(async () => {
  work = temporaryDirectory('nuvra_browser_');
  const siteDir = path.join(work, 'site');
  site = await serveSite(nuvrabook, demoBook, siteDir);
  fs.mkdirSync(path.join(siteDir, 'books'));
  for (const book of fs.readdirSync(booksDir).filter((f) => f.endsWith('.nvb'))) {
    fs.copyFileSync(path.join(booksDir, book), path.join(siteDir, 'books', book));
  }
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  site?.stop();
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

function bookUrl(name) {
  return name === 'demo' ? site.url : `${site.url}?book=books/${name}.nvb`;
}

// The beep lines match when their tones do and their lengths are near.
function assertSameReading(got, expected, what) {
  const tone = /^beep (\d+) (\d+)$/;
  const same = got.length === expected.length && got.every((line, i) => {
    const a = tone.exec(line), b = tone.exec(expected[i]);
    if (!a || !b) return line === expected[i];
    return a[1] === b[1] && Math.abs(a[2] - b[2]) <= kToneSlackMs;
  });
  assert.ok(same, `${what}:\n  page: ${JSON.stringify(got)}\n  tool: ${JSON.stringify(expected)}`);
}

// The reading the book tool gives, with its shots, on a copy of the book in
// dir. A page starts no programs: its reading is the tool's without
// --allow-run.
function readNatively(scriptFile, book, dir) {
  const script = readPlayScript(scriptFile);
  const options = script.options.filter((o) => o !== '--allow-run');
  // Named from its own folder, as the page names it to the reader; in the
  // page's language, whatever the locale of the one who runs the test.
  const env = {...process.env, LC_ALL: 'C', LANGUAGE: ''};
  // A reading whose book does not open, or whose scripts show an error,
  // ends with the status its header gives.
  const result = spawnSync(nuvrabook, ['play', path.basename(book), scriptFile, ...options],
                           {cwd: dir, encoding: 'utf8', env});
  assert.equal(result.status, Number(script.status || 0), result.stderr);
  return result.stdout.split('\n').filter(Boolean);
}

function bookFile(name) {
  return name === 'demo' ? demoBook : path.join(booksDir, name + '.nvb');
}

// The record a page kept, by name without regard to case, under the books' folder.
async function recordFiles(page) {
  return page.evaluate(() => {
    const FS = window.nuvra.module.FS;
    const found = [];
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const p = dir + '/' + name;
        if (FS.isDir(FS.stat(p).mode)) walk(p); else found.push(name);
      }
    };
    walk('/libri');
    return found;
  });
}

// The files the expectation looks at ("file <name>", "nofile <name>"), each
// as the tool's reading left it in dir.
function fileChecks(scriptFile, dir) {
  const expect = fs.readFileSync(scriptFile + '.expect', 'utf8').split('\n');
  const left = fs.readdirSync(dir).map((n) => n.toLowerCase());
  return expect.map((l) => /^(?:file|nofile) (\S+)$/.exec(l)).filter(Boolean)
      .map(([, name]) => ({present: left.includes(name.toLowerCase()), name}));
}

describe('play scripts in the page', () => {
  // The page speaks Italian only: scripts of the interface in another
  // language are the tool's alone.
  const scripts = fs.readdirSync(scriptsDir).filter((f) => f.endsWith('.play'))
      .filter((f) => !readPlayScript(path.join(scriptsDir, f)).language).sort();
  // Scripts named <name>.1.play, <name>.2.play ... are readings of one book
  // by one person who comes back: one page, reloaded between them.
  const groups = new Map();
  for (const file of scripts) {
    const name = file.replace(/(\.\d+)?\.play$/, '');
    if (!groups.has(name)) groups.set(name, []);
    groups.get(name).push(file);
  }
  for (const [name, files] of groups) {
    test(name, async () => {
      const native = temporaryDirectory('nuvra_native_');
      const {context, page, problems} = await newReaderPage(browser);
      try {
        let copy;
        for (const [i, file] of files.entries()) {
          const scriptFile = path.join(scriptsDir, file);
          const script = readPlayScript(scriptFile);
          if (!copy) {
            copy = path.join(native, path.basename(bookFile(script.book)));
            fs.copyFileSync(bookFile(script.book), copy);
          }
          const expected = readNatively(scriptFile, copy, native);
          if (i === 0) {
            await openReader(page, bookUrl(script.book));
          } else {
            // The person comes back: the page is loaded again.
            await page.reload();
            await readerStarted(page);
          }
          await playInPage(page, script, async (shot, pixels, excused) => {
            const differences = differingPixels(pixels, readPpm(path.join(native, shot)), excused);
            assert.equal(differences.length, 0,
                         `${file}: ${shot} differs from the tool's in ${differences.length} pixels, ` +
                         `first ${JSON.stringify(differences.slice(0, 5))}`);
          });
          assertSameReading(playLines(await readerLog(page)), expected, file);
          const kept = (await recordFiles(page)).map((n) => n.toLowerCase());
          for (const check of fileChecks(scriptFile, native)) {
            assert.equal(kept.includes(check.name.toLowerCase()), check.present,
                         `${file}: ${check.name} ${check.present ? 'missing' : 'written'}; kept ${kept}`);
          }
        }
        assert.deepEqual(problems, [], 'errors in the page');
      } finally {
        await context.close();
        fs.rmSync(native, {recursive: true, force: true});
      }
    });
  }
});

// A page of its own for body, closed whatever happens.
async function withPage(options, body) {
  const {context, page} = await newReaderPage(browser, options);
  try {
    await body(page);
  } finally {
    await context.close();
  }
}

describe('the page', () => {
  test('tones sound through WebAudio as the speaker plays them', async () => {
    await withPage({}, async (page) => {
      await openReader(page, bookUrl('corso'));  // page uno sounds 440 Hz for 30 ms
      await waitIdle(page);
      await pressKey(page, 'f5');                // refused: the error beep, 100 Hz for 20 ms
      await waitIdle(page);
      const host = await page.evaluate(() => {
        const h = window.nuvra.module.nuvraHost;
        return {tones: h.tones, audio: h.audio && h.audio.state, sounding: h.oscillator !== null};
      });
      assert.deepEqual(host.tones.map((t) => t.hz), [440, 100], JSON.stringify(host.tones));
      const lengths = host.tones.map((t) => t.end - t.start);
      assert.ok(Math.abs(lengths[0] - 30) <= kToneSlackMs && Math.abs(lengths[1] - 20) <= kToneSlackMs,
                'tones of 30 and 20 ms: ' + lengths);
      assert.equal(host.audio, 'running', 'the audio context runs');
      assert.equal(host.sounding, false, 'the speaker is silent again');
    });
  });

  test('a book from the file picker, one dropped on the page, and the title', async () => {
    await withPage({}, async (page) => {
      await page.goto(site.url + '?book=');
      await page.waitForFunction(() => window.nuvra && window.nuvra.module);
      assert.equal((await readerState(page)).reading, false, 'no book named: the page waits for one');
      const picker = await page.$('#nuvra-file');
      await picker.uploadFile(bookFile('corso'));
      await page.waitForFunction(() => window.nuvra.state().page === 'uno');
      assert.equal(await page.title(), 'Corso di prova');
      // A file dropped while a book is read takes its place.
      await page.evaluate(async () => {
        const bytes = await (await fetch('books/rotto.nvb')).arrayBuffer();
        const drop = new DataTransfer();
        drop.items.add(new File([bytes], 'rotto.nvb'));
        document.dispatchEvent(new DragEvent('drop', {dataTransfer: drop, bubbles: true, cancelable: true}));
      });
      await page.waitForFunction(() => window.nuvra.state().page === 'inizio');
      assert.notEqual(await page.title(), 'Corso di prova');
    });
  });

  test('the page\'s text is in the document, and a hot word in it is pressed', async () => {
    await withPage({}, async (page) => {
      await openReader(page, bookUrl('corso'));
      await waitIdle(page);
      const text = await page.$eval('#nuvra-text', (e) => e.innerText);
      assert.match(text, /Vai alla terza\s*pagina\./);
      assert.equal(await page.$eval('#nuvra-text', (e) => e.getAttribute('aria-live')), 'polite');
      const hotWord = await page.$('#nuvra-text button');
      assert.equal(await hotWord.evaluate((b) => b.textContent), 'alla terza');
      // As a screen reader's user does: the button focused, Enter pressed.
      await hotWord.focus();
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.nuvra.state().page === 'tre');
      await waitIdle(page);
      assert.doesNotMatch(await page.$eval('#nuvra-text', (e) => e.innerText), /alla terza/,
                          'the text follows the page');
    });
  });

  test('a tap is a click', async () => {
    await withPage({touch: true}, async (page) => {
      await openReader(page, bookUrl('corso'));
      await waitIdle(page);
      const at = await windowPoint(page, 85, 100);  // the hot word "alla terza"
      await page.touchscreen.tap(at.x, at.y);
      await page.waitForFunction(() => window.nuvra.state().page === 'tre');
    });
  });

  test('the browser\'s own keys are held back while the reader has the focus', async () => {
    await withPage({}, async (page) => {
      await openReader(page, bookUrl('corso'));
      await waitIdle(page);
      await page.evaluate(() => { window.stillHere = true; });
      for (const key of ['f5', 'f1', 'esc', 'tab', 'backspace', 'alt+v', 'esc', 'f3', 'f10']) {
        await pressKey(page, key);
        await waitIdle(page);
      }
      assert.equal(await page.evaluate(() => window.stillHere), true, 'F5 did not reload the page');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'nuvra-screen',
                   'Tab left the focus on the reader');
      assert.equal((await readerState(page)).page, 'uno');
    });
  });

  test('the screen is scaled by whole numbers with sharp pixels', async () => {
    for (const [width, height, scale] of [[1400, 1100, 2], [1000, 800, 1], [2000, 1600, 3]]) {
      await withPage({width, height}, async (page) => {
        await openReader(page, bookUrl('corso'));
        await waitIdle(page);
        const shown = await page.$eval('#nuvra-screen', (c) => {
          const r = c.getBoundingClientRect();
          return {width: r.width, height: r.height, rendering: getComputedStyle(c).imageRendering};
        });
        assert.deepEqual([shown.width, shown.height], [640 * scale, 480 * scale], `${width} x ${height}`);
        assert.equal(shown.rendering, 'pixelated');
      });
    }
  });

  test('Alt+X ends the reading, records it, and the page says so', async () => {
    await withPage({}, async (page) => {
      await openReader(page, bookUrl('corso'));
      await waitIdle(page);
      await pressKey(page, 'right');
      await waitIdle(page);
      await pressKey(page, 'alt+x');
      await page.waitForFunction(() => !window.nuvra.reading);
      assert.equal((await readerState(page)).reading, false);
      assert.equal(await page.title(), 'Nuvra');
      assert.match(await page.$eval('#nuvra-welcome', (e) => e.textContent), /Il libro è chiuso/);
      assert.deepEqual(await page.$eval('#nuvra-text', (e) => e.textContent), '');
      const black = (await canvasPixels(page)).every((v, i) => i % 4 === 3 || v === 0);
      assert.ok(black, 'the canvas shows nothing once the reader has ended');
      // Left away from its first page, the reading is recorded and kept in
      // IndexedDB; the book itself is not stored there.
      const kept = await page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/libri');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
          keys.onsuccess = () => resolve(keys.result);
        };
      }));
      assert.ok(kept.some((k) => /\/Corso\.ilr$/i.test(k)), 'the record is kept: ' + kept);
      assert.ok(!kept.some((k) => /\.nvb$/i.test(k)), 'no book is kept: ' + kept);
    });
  });
});
