// The page benchmark: the time a frame takes, at one size on this machine's software renderers, for
//   desktop  the real program under Xvfb on Mesa (llvmpipe), its frames counted by the swap probe;
//   page     the built site in headless Chromium (WebGL 2 on SwiftShader), window.walkthroughFrames;
//   floor    floor.html in the same browser: the triangles of the same view's frame, captured by
//            frame_capture, drawn from buffers and textures made once.
// Each run starts its program afresh, lets it draw a second, then counts the frames it presents in
// a window of the given seconds; the three take turns, in a rotating order, so that all of them meet
// the same load. It prints every run, the median and spread (lowest to highest) of each, the ratios
// of the medians, and the page's ratios to the others round by round with their median and spread. All three draw the files the site holds; the desktop program and the page
// both draw at most one frame per timer tick (64 a second), so a figure near 15.6 ms is that bound and
// not their drawing: the default size, 1280 x 720, keeps all three above it on software renderers.
//
// usage: node page_bench.mjs --site <folder> --walkthrough <program> --probe <swap probe .so>
//          --capture <frame_capture> --out <folder> [--size 1280x720] [--rounds 5] [--seconds 5]
import { execFile } from 'node:child_process';
import { copyFile, mkdir } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs, promisify } from 'node:util';

import { DesktopProgram } from '../../tests/web/desktop.mjs';
import { launchChromium, WalkthroughPage } from '../../tests/web/page.mjs';
import { serveFolder } from '../../tests/web/server.mjs';
import { copySite } from '../../tests/web/site.mjs';

const run = promisify(execFile);
const here = path.dirname(fileURLToPath(import.meta.url));
const WarmUpMilliseconds = 1000;
// Animation frames as fast as the page draws them, not at the display's 60 a second, so that the floor
// page's figure is its drawing and not the display's pace; the page still draws at most one frame per
// timer tick.
const Unthrottled = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// Milliseconds per frame over the window: count() gives the frames presented so far.
async function frameTime(count, seconds) {
  await sleep(WarmUpMilliseconds);
  const startFrames = await count();
  const start = performance.now();
  await sleep(seconds * 1000);
  const frames = (await count()) - startFrames;
  const elapsed = performance.now() - start;
  if (frames <= 0) throw new Error(`no frames presented in ${seconds} s`);
  return elapsed / frames;
}

const Contenders = {
  async desktop({ programs, folder, out, size, seconds }) {
    const desktop = await DesktopProgram.start(programs, folder, out);
    try {
      if (desktop.size.width !== size.width || desktop.size.height !== size.height)
        await desktop.resize(size.width, size.height);
      return await frameTime(() => desktop.presentedFrames(), seconds);
    } finally {
      await desktop.stop();
    }
  },
  async page({ browser, url, size, seconds }) {
    const page = await WalkthroughPage.open(browser, url, size);
    try {
      return await frameTime(() => page.presentedFrames(), seconds);
    } finally {
      await page.close();
    }
  },
  async floor({ browser, url, size, seconds }) {
    const page = await browser.newPage({ viewport: size });
    try {
      await page.goto(`${url}floor.html`);
      await page.waitForFunction(() => window.floorFrames > 0 || window.floorError, null, { timeout: 60_000 });
      const error = await page.evaluate(() => window.floorError);
      if (error) throw new Error(`the floor page: ${error}`);
      return await frameTime(() => page.evaluate(() => window.floorFrames), seconds);
    } finally {
      await page.close();
    }
  },
};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const load = () => `load ${os.loadavg().map((value) => value.toFixed(2)).join(' ')} on ${os.cpus().length} cores`;

async function main() {
  const { values } = parseArgs({
    options: {
      site: { type: 'string' },
      walkthrough: { type: 'string' },
      probe: { type: 'string' },
      capture: { type: 'string' },
      out: { type: 'string' },
      size: { type: 'string', default: '1280x720' },
      rounds: { type: 'string', default: '5' },
      seconds: { type: 'string', default: '5' },
    },
  });
  const [width, height] = values.size.split('x').map(Number);
  const rounds = Number(values.rounds);
  const seconds = Number(values.seconds);
  if (!values.site || !values.walkthrough || !values.probe || !values.capture || !values.out || !width || !height) {
    console.error('usage: page_bench.mjs --site --walkthrough --probe --capture --out [--size WxH] [--rounds N] [--seconds S]');
    return 2;
  }
  const size = { width, height };
  const out = path.resolve(values.out);
  await mkdir(out, { recursive: true });
  const folder = await copySite(values.site, out, 'site');
  await copyFile(path.join(here, 'floor.html'), path.join(folder, 'floor.html'));
  const { stdout } = await run(values.capture, [folder, String(width), String(height), path.join(folder, 'floor-capture.json')]);
  process.stdout.write(stdout);

  const server = await serveFolder(folder);
  const browser = await launchChromium(Unthrottled);
  const context = {
    programs: { walkthrough: values.walkthrough, probe: values.probe },
    folder, out, size, seconds, browser, url: server.url,
  };
  const names = Object.keys(Contenders);
  const times = Object.fromEntries(names.map((name) => [name, []]));
  console.log(`page_bench: ${width} x ${height}, ${rounds} rounds of ${seconds} s each, ${browser.version()}; ${load()}`);
  try {
    for (let round = 0; round < rounds; ++round) {
      const order = names.map((_, i) => names[(i + round) % names.length]);
      const line = [];
      for (const name of order) {
        const milliseconds = await Contenders[name](context);
        times[name].push(milliseconds);
        line.push(`${name} ${milliseconds.toFixed(2)} ms`);
      }
      console.log(`  round ${round + 1}: ${line.join(', ')}`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
  for (const name of names) {
    const values = times[name];
    console.log(
      `${name.padEnd(8)} median ${median(values).toFixed(2)} ms a frame (${(1000 / median(values)).toFixed(1)} fps), ` +
        `spread ${Math.min(...values).toFixed(2)} to ${Math.max(...values).toFixed(2)} ms`,
    );
  }
  const page = median(times.page);
  console.log(`page / floor = ${(page / median(times.floor)).toFixed(2)}, page / desktop = ${(page / median(times.desktop)).toFixed(2)} (of the medians)`);
  // The three of a round ran within seconds of each other, under much the same load: their ratios
  // hold better than the medians' when the machine's load changes between rounds.
  for (const other of ['floor', 'desktop']) {
    const ratios = times.page.map((value, round) => value / times[other][round]);
    console.log(
      `page / ${other} in each round: ${ratios.map((ratio) => ratio.toFixed(2)).join(' ')}; ` +
        `median ${median(ratios).toFixed(2)}, spread ${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)}`,
    );
  }
  console.log(`end: ${load()}`);
  return 0;
}

process.exitCode = await main();
