// Benchmarks of the web reader in headless Chromium (reported, not tests),
// on the demo book's site as `nuvrabook web` writes and serves it:
//   - page load to the first frame on the canvas and to the book's first
//     page shown, from the start of the navigation and from the load event,
//     in a fresh browser context each time (nothing cached);
//   - a key to the next frame (Tab moves the focus; Right presses a bar
//     button, whose pressed look is the next frame);
//   - a page change: a hot word pressed in the page's text to the frame of
//     the new page, all of it the browser's time (the pages have no delays);
//   - the site's files, gzipped.
// Goals: first frame < 250 ms after load, key to frame < 16 ms, page change
// < 2 ms, nuvra.wasm + nuvra.js < 200 KB gzipped.
//
//   node bench.mjs <nuvrabook> <demo.nvb> [runs]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {launchBrowser, newReaderPage, openReader, pressKey, serveSite, temporaryDirectory,
        waitIdle} from './harness.mjs';

const [nuvrabook, demoBook, runsText] = process.argv.slice(2);
const runs = Number(runsText || 20);

// Every putImageData's moment, as the page's clock tells it, and every key's.
function recordFrames() {
  window.benchFrames = [];
  window.benchKeys = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    window.benchFrames.push(performance.now());
  };
  document.addEventListener('keydown', (e) => window.benchKeys.push(e.timeStamp), true);
}

function summary(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `median ${median.toFixed(2)} ms (min ${sorted[0].toFixed(2)}, max ${sorted.at(-1).toFixed(2)})`;
}

async function pageLoad(browser, url) {
  const toFirstFrame = [], afterLoad = [], toFirstPage = [];
  for (let i = 0; i < runs; ++i) {
    const {context, page} = await newReaderPage(browser);
    await page.evaluateOnNewDocument(recordFrames);
    await openReader(page, url);
    await waitIdle(page);
    const t = await page.evaluate(() => ({
      frames: window.benchFrames,
      load: performance.getEntriesByType('navigation')[0].loadEventEnd,
    }));
    toFirstFrame.push(t.frames[0]);
    afterLoad.push(t.frames[0] - t.load);
    toFirstPage.push(t.frames.at(-1));
    await context.close();
  }
  return {toFirstFrame, afterLoad, toFirstPage};
}

async function keyToFrame(page, key) {
  const latencies = [];
  for (let i = 0; i < runs; ++i) {
    await page.evaluate(() => { window.benchFrames = []; window.benchKeys = []; });
    await pressKey(page, key);
    await waitIdle(page);
    const t = await page.evaluate(() => ({key: window.benchKeys[0], frames: window.benchFrames}));
    const next = t.frames.find((f) => f >= t.key);
    if (next !== undefined) latencies.push(next - t.key);
  }
  return latencies;
}

// Index and "Come si legge" lead to each other through hot words.
async function pageChanges(page) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const start = await page.evaluate(() => {
      window.benchFrames = [];
      const target = window.nuvra.state().page === 'indice' ? 'Come si legge' : 'indice';
      const button = [...document.querySelectorAll('#nuvra-text button')]
          .find((b) => b.textContent === target);
      const t = performance.now();
      button.click();
      return t;
    });
    await waitIdle(page);
    const frames = await page.evaluate(() => window.benchFrames);
    times.push(frames.at(-1) - start);
  }
  return times;
}

const work = temporaryDirectory('nuvra_bench_');
const site = await serveSite(nuvrabook, demoBook, path.join(work, 'site'));
const browser = await launchBrowser();
try {
  console.log(`web reader in headless Chromium ${await browser.version()}, ${runs} runs each`);
  const load = await pageLoad(browser, site.url);
  console.log(`  navigation start to first frame:   ${summary(load.toFirstFrame)}`);
  console.log(`  load event to first frame:         ${summary(load.afterLoad)}`);
  console.log(`  navigation start to first page:    ${summary(load.toFirstPage)}`);

  const {context, page} = await newReaderPage(browser);
  await page.evaluateOnNewDocument(recordFrames);
  await openReader(page, site.url);
  await waitIdle(page);
  console.log(`  Tab to the next frame:             ${summary(await keyToFrame(page, 'tab'))}`);
  console.log(`  page change by a hot word:         ${summary(await pageChanges(page))}`);
  await page.evaluate(() => window.nuvra.state());
  console.log(`  Right (bar button) to next frame:  ${summary(await keyToFrame(page, 'right'))}`);
  await context.close();

  let total = 0;
  const siteDir = path.join(work, 'site');
  for (const file of ['nuvra.wasm', 'nuvra.js', 'page.js', 'page.css', 'index.html']) {
    const bytes = fs.readFileSync(path.join(siteDir, file));
    const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
    if (file.startsWith('nuvra.')) total += gzipped;
    console.log(`  ${file.padEnd(11)} ${String(bytes.length).padStart(7)} bytes, ` +
                `${String(gzipped).padStart(6)} gzipped`);
  }
  console.log(`  nuvra.wasm + nuvra.js gzipped: ${(total / 1024).toFixed(1)} KB`);
} finally {
  await browser.close();
  site.stop();
  fs.rmSync(work, {recursive: true, force: true});
}
