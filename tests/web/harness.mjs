// What the browser tests and benchmarks share: Chromium started headless,
// a site written and served by `nuvrabook web`, the reader's page opened,
// play scripts given to it as a person's keys, clicks and taps, and the
// canvas's own pixels read back.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

export const kWidth = 640;
export const kHeight = 480;

// A click as the book tool gives it: press 20 ms after the move, release
// 110 ms later; separate clicks 600 ms apart, so two never make a double click.
const kPressDelayMs = 20;
const kReleaseDelayMs = 110;
const kSecondPressDelayMs = 110;
const kSeparateClicksMs = 600;
const kIdleTimeoutMs = 15000;

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found on PATH (apt-get install chromium, or set CHROMIUM)');
}

export async function launchBrowser() {
  const args = [
    '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic',
    '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: findChromium(), headless: true, args});
}

export function temporaryDirectory(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// `nuvrabook web <book> <dir> --port 0`: the site is written and served; the
// address is what the tool prints.
export async function serveSite(nuvrabook, book, dir) {
  const server = spawn(nuvrabook, ['web', book, dir, '--port', '0'], {stdio: ['ignore', 'pipe', 'pipe']});
  let output = '';
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('nuvrabook web did not serve: ' + output)), 10000);
    const look = (chunk) => {
      output += chunk;
      const found = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(output);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    };
    server.stdout.on('data', look);
    server.stderr.on('data', look);
    server.on('exit', (code) => reject(new Error(`nuvrabook web ended (${code}): ${output}`)));
  });
  return {url, output, stop: () => server.kill()};
}

// A page of its own (its own IndexedDB too), the screen at a whole scale.
export async function newReaderPage(browser, {width = 1400, height = 1100, touch = false} = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width, height, hasTouch: touch});
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  return {context, page, problems};
}

// Opens the page and waits until its reader has started on the book.
export async function openReader(page, url) {
  await page.goto(url);
  await readerStarted(page);
}

export async function readerStarted(page) {
  await page.waitForFunction(
      () => window.nuvra && window.nuvra.log.some((e) => e.kind === 'reading' && e.text === '1'),
      {timeout: 20000});
}

export async function readerState(page) {
  return page.evaluate(() => window.nuvra.state());
}

// Until the reader (started) has taken all its input and waits for more,
// or has ended.
export async function waitIdle(page) {
  const start = Date.now();
  for (;;) {
    const s = await readerState(page);
    if (s && (s.idle || !s.reading)) return s;
    if (Date.now() - start > kIdleTimeoutMs) throw new Error('the reader never became idle: ' + JSON.stringify(s));
    await sleep(5);
  }
}

export async function readerLog(page) {
  return page.evaluate(() => window.nuvra.log.slice());
}

// The canvas's own pixels, 640 x 480 RGBA.
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('nuvra-screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// A binary PPM of the book tool's shots: 640 x 480 RGB.
export function readPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = /^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(bytes.subarray(0, 32).toString('latin1'));
  if (!header) throw new Error(file + ' is not a binary PPM');
  return {width: +header[1], height: +header[2], rgb: bytes.subarray(header[0].length)};
}

// Pixels where the canvas (RGBA) and a shot (RGB) differ, outside the
// excused rectangles [x1, y1, x2, y2).
export function differingPixels(canvas, shot, excused) {
  const out = [];
  for (let y = 0; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) {
      if (excused.some(([x1, y1, x2, y2]) => x >= x1 && x < x2 && y >= y1 && y < y2)) continue;
      const c = (y * kWidth + x) * 4, s = (y * kWidth + x) * 3;
      if (canvas[c] !== shot.rgb[s] || canvas[c + 1] !== shot.rgb[s + 1] || canvas[c + 2] !== shot.rgb[s + 2]) {
        const hex = (a, i) => [a[i], a[i + 1], a[i + 2]].map((v) => v.toString(16).padStart(2, '0')).join('');
        out.push({x, y, page: hex(canvas, c), shot: hex(shot.rgb, s)});
      }
    }
  }
  return out;
}

// The area the reader's pointer covers when its hot spot is at (x, y).
export function pointerArea([x, y]) {
  return [x, y, x + 16, y + 16];
}

// A play script: its header (# book:, # options:, # language:, # status:)
// and its steps.
export function readPlayScript(file) {
  const text = fs.readFileSync(file, 'utf8');
  const header = (key) => {
    const found = new RegExp(`^# ${key}:\\s*(.*)$`, 'm').exec(text);
    return found ? found[1].trim() : '';
  };
  const steps = [];
  for (const raw of text.split('\n')) {
    const line = raw.replace(/\r$/, '');
    if (!line.trim() || line.trimStart().startsWith('#')) continue;
    const [command, ...rest] = line.trim().split(/\s+/);
    const numbers = rest.map(Number);
    switch (command) {
      case 'key':
        steps.push({kind: 'key', key: rest[0]});
        break;
      case 'type':
        for (const c of line.trim().slice(5)) steps.push({kind: 'key', key: c});
        break;
      case 'move':
      case 'click':
      case 'shift+click':
      case 'dblclick':
        steps.push({kind: command, x: numbers[0], y: numbers[1]});
        break;
      case 'wait':
        steps.push({kind: 'wait', ms: numbers[0]});
        break;
      case 'shot':
        steps.push({kind: 'shot', file: rest[0]});
        break;
      default:
        throw new Error(`${file}: the browser player has no step ${command}`);
    }
  }
  return {book: header('book'), options: header('options').split(/\s+/).filter(Boolean),
          language: header('language'), status: header('status').split(/\s/)[0], steps};
}

// A play script's key as the browser's key and its modifiers.
const kKeyNames = {
  enter: 'Enter', esc: 'Escape', tab: 'Tab', backspace: 'Backspace', space: 'Space',
  ins: 'Insert', del: 'Delete', home: 'Home', end: 'End', pgup: 'PageUp', pgdn: 'PageDown',
  left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown',
};

export function browserKey(text) {
  const modifiers = [];
  for (;;) {
    const found = /^(shift|ctrl|alt)\+(.+)$/.exec(text);
    if (!found) break;
    modifiers.push({shift: 'Shift', ctrl: 'Control', alt: 'Alt'}[found[1]]);
    text = found[2];
  }
  let key = kKeyNames[text];
  if (!key && /^f([1-9]|1[0-2])$/.test(text)) key = text.toUpperCase();
  if (!key && text.length === 1) key = text;
  if (!key) throw new Error('no browser key for ' + text);
  return {key, modifiers};
}

export async function pressKey(page, text) {
  const {key, modifiers} = browserKey(text);
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of modifiers.reverse()) await page.keyboard.up(m);
}

// The window point at the middle of screen pixel (x, y).
export async function windowPoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('nuvra-screen').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return {x: r.left + (x + 0.5) * r.width / kWidth, y: r.top + (y + 0.5) * r.height / kHeight};
}

// Gives a play script's steps to the page as the book tool gives them to the
// reader: each once the reader has finished with the one before, every
// message box answered with Enter (--auto-ok). Shots are handed to onShot
// with the canvas's pixels and the areas the pointer and the caret cover.
export async function playInPage(page, script, onShot) {
  let pointer = [kWidth / 2, kHeight / 2];
  let lastPress = -Infinity;
  let answered = 0;
  const autoOk = script.options.includes('--auto-ok');
  const settle = async () => {
    for (;;) {
      const state = await waitIdle(page);
      if (!autoOk || !state.reading) return state;
      const messages = (await readerLog(page)).filter((e) => e.kind === 'message').length;
      if (answered >= messages) return state;
      answered = messages;
      await page.keyboard.press('Enter');
    }
  };
  const click = async (step, times) => {
    const at = await windowPoint(page, step.x, step.y);
    const wait = lastPress + kSeparateClicksMs - Date.now();
    if (wait > 0) await sleep(wait);
    if (step.kind === 'shift+click') await page.keyboard.down('Shift');
    await page.mouse.move(at.x, at.y);
    await sleep(kPressDelayMs);
    for (let i = 0; i < times; ++i) {
      if (i > 0) await sleep(kSecondPressDelayMs);
      lastPress = Date.now();
      await page.mouse.down();
      await sleep(kReleaseDelayMs);
      await page.mouse.up();
    }
    if (step.kind === 'shift+click') await page.keyboard.up('Shift');
    pointer = [step.x, step.y];
  };
  let state = await settle();
  for (const step of script.steps) {
    switch (step.kind) {
      case 'key':
        await pressKey(page, step.key);
        break;
      case 'move': {
        const at = await windowPoint(page, step.x, step.y);
        await page.mouse.move(at.x, at.y);
        pointer = [step.x, step.y];
        break;
      }
      case 'click':
      case 'shift+click':
        await click(step, 1);
        break;
      case 'dblclick':
        await click(step, 2);
        break;
      case 'wait': {
        // On the machine's clock from where the reader finished the step
        // before, as the book tool counts it.
        const until = state.clock + step.ms;
        while ((await readerState(page)).clock < until) await sleep(2);
        break;
      }
      case 'shot': {
        state = await settle();
        const excused = [pointerArea(pointer), pointerArea(state.pointer)];
        if (state.caret) excused.push(state.caret);
        await onShot(step.file, await canvasPixels(page), excused);
        break;
      }
    }
    state = await settle();
  }
}

// The reading as `nuvrabook play` prints it: page, message, beep and run lines.
export function playLines(log) {
  const lines = [];
  for (const e of log) {
    if (e.kind === 'message') lines.push('message: ' + e.text.replace(/\r/g, '').replace(/\n/g, '\\n'));
    if (e.kind === 'page' || e.kind === 'beep' || e.kind === 'run') lines.push(e.kind + ' ' + e.text);
  }
  return lines;
}
