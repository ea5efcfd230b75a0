// The page draws what the desktop program draws: both read the same folder (the built site, its
// animated model cut to its first frame so that neither moves by itself), both take the same inputs,
// and after each case of a table both pictures are taken once everything has come to rest and
// compared: at most 2% of the pixels may differ by more than 16 levels in any channel. A case may
// also say that its input changes the picture (on both sides, against the picture before it) or
// leaves it as it was.
//
// usage: node same_pictures.mjs <walk | inputs> --site <folder> --walkthrough <program>
//          --probe <swap probe .so> --model-tool <walkthrough-model> --difference <picture_difference>
//          --out <folder>
// Exit status: 0 passed, 1 failed (run_browser_test.sh skips it where the site is not built).
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { DesktopProgram } from './desktop.mjs';
import { key, keys, rest } from './inputs.mjs';
import { launchChromium, WalkthroughPage } from './page.mjs';
import {
  difference,
  MatchThreshold,
  MaxDifferingShare,
  MinChangedShare,
  percent,
  shotAtRest,
  usePictureDifference,
} from './pictures.mjs';
import { serveFolder } from './server.mjs';
import { copySite, keepFirstFrameOfAnimatedModel } from './site.mjs';

// Each case: what is done (steps of inputs.mjs) and what it does to the picture ("changes",
// "unchanged", or nothing to say beyond matching the desktop's).
const Tables = {
  // From the start-up view through door 1, across the stairs and down in the lift, as the README's
  // picture of the sofa begins.
  walk: [
    { name: 'the start-up view', steps: [] },
    {
      name: "a key bound to nothing (the keypad's 2) puts the viewer's height on the stairs",
      steps: [key('Keypad 2')],
      expect: 'changes',
    },
    { name: 'Space: door 1 swings open', steps: [key('Space'), rest], expect: 'changes' },
    {
      name: 'through door 1 and across the stairs to the lift',
      steps: [...keys('Left', 2), ...keys('Up', 46)],
      expect: 'changes',
    },
    { name: "the keypad's 2 in front of the lift calls no lift", steps: [key('Keypad 2'), rest], expect: 'unchanged' },
    { name: '2: down in the lift to level 2', steps: [key('2'), rest], expect: 'changes' },
    { name: 'on level 2, a quarter turn to the left', steps: keys('Left', 18), expect: 'changes' },
  ],
  // Each kind of input from the start-up view on, one after another.
  inputs: [
    { name: 'the start-up view', steps: [] },
    { name: 'Left turns', steps: [key('Left')], expect: 'changes' },
    { name: 'Right turns back', steps: [key('Right')], expect: 'changes' },
    { name: 'Up steps forward', steps: keys('Up', 3), expect: 'changes' },
    { name: 'Down steps back', steps: keys('Down', 3), expect: 'changes' },
    { name: '2 away from the lift calls no lift', steps: [key('2'), rest], expect: 'unchanged' },
    { name: 'a drag turns the view', steps: [['drag', 300, 240, 60]], expect: 'changes' },
    { name: 'the wheel towards the user lowers the viewer', steps: [['wheel', 'towards', 2]], expect: 'changes' },
    { name: 'the wheel away raises the viewer', steps: [['wheel', 'away', 3]], expect: 'changes' },
    { name: 'a resize draws at the new size, the drag dropped', steps: [['resize', 860, 560]] },
    { name: 'a resize back to the start size', steps: [['resize', 701, 484]] },
  ],
};

const Sides = ['desktop', 'page'];

async function doStep(target, step, scratch) {
  const [what, ...args] = step;
  if (what === 'key') return target.key(...args);
  if (what === 'drag') return target.drag(...args);
  if (what === 'wheel') return target.wheel(...args);
  if (what === 'resize') return target.resize(...args);
  if (what === 'rest') return shotAtRest(target, scratch);
  throw new Error(`no step ${what}`);
}

async function doSteps(target, steps, scratch) {
  for (const step of steps) await doStep(target, step, scratch);
}

// Checks one case against the pictures before it; returns the failures.
async function checkCase(testCase, pictures, before, out, index) {
  const failures = [];
  const mask = path.join(out, `${index}-difference.png`);
  const match = await difference(pictures.page, pictures.desktop, MatchThreshold, mask);
  let line = `${testCase.name}: ${percent(match.share)} of the pixels (${match.differing} of ${match.total}) differ from the desktop's by more than ${MatchThreshold} levels`;
  if (match.share > MaxDifferingShare) failures.push(`${testCase.name}: more than ${percent(MaxDifferingShare)} differ`);
  if (testCase.expect) {
    const changes = [];
    for (const side of Sides) {
      const change = await difference(before[side], pictures[side], testCase.expect === 'unchanged' ? 0 : MatchThreshold);
      changes.push(`${side} ${percent(change.share)}`);
      if (testCase.expect === 'changes' && change.share <= MinChangedShare)
        failures.push(`${testCase.name}: the ${side}'s picture changed in only ${percent(change.share)} of its pixels`);
      if (testCase.expect === 'unchanged' && change.differing !== 0)
        failures.push(`${testCase.name}: the ${side}'s picture changed in ${change.differing} pixels`);
    }
    line += `; changed: ${changes.join(', ')}`;
  }
  console.log(`${failures.length ? 'FAIL' : 'ok  '} ${line}`);
  return failures;
}

async function runTable(table, desktop, page, out) {
  const failures = [];
  let before = null;
  for (const [number, testCase] of table.entries()) {
    const index = String(number + 1).padStart(2, '0');
    const targets = { desktop, page };
    const pictures = {};
    await Promise.all(
      Sides.map(async (side) => {
        await doSteps(targets[side], testCase.steps, path.join(out, `${side}-rest.png`));
        pictures[side] = path.join(out, `${index}-${side}.png`);
        await shotAtRest(targets[side], pictures[side]);
      }),
    );
    try {
      failures.push(...(await checkCase(testCase, pictures, before, out, index)));
    } catch (error) {
      console.log(`FAIL ${testCase.name}: ${error.message}`);
      failures.push(`${testCase.name}: ${error.message}`);
    }
    before = pictures;
  }
  return failures;
}

async function main() {
  const { values, positionals } = parseArgs({
    allowPositionals: true,
    options: Object.fromEntries(
      ['site', 'walkthrough', 'probe', 'model-tool', 'difference', 'out'].map((name) => [name, { type: 'string' }]),
    ),
  });
  const table = Tables[positionals[0]];
  if (!table || Object.keys(values).length !== 6) {
    console.error('usage: same_pictures.mjs <walk | inputs> --site --walkthrough --probe --model-tool --difference --out');
    return 2;
  }
  usePictureDifference(values.difference);
  const out = path.resolve(values.out, positionals[0]);
  await mkdir(out, { recursive: true });
  const folder = await copySite(values.site, out, 'site');
  await keepFirstFrameOfAnimatedModel(folder, values['model-tool']);

  const server = await serveFolder(folder);
  const browser = await launchChromium();
  const programs = { walkthrough: values.walkthrough, probe: values.probe };
  let desktop = null;
  const failures = [];
  try {
    desktop = await DesktopProgram.start(programs, folder, out);
    console.log(`the desktop window is ${desktop.size.width} x ${desktop.size.height}; ${browser.version()}`);
    const page = await WalkthroughPage.open(browser, server.url, desktop.size);
    // As the screenshots of the desktop program wait before the first key.
    await page.frames(30);
    failures.push(...(await runTable(table, desktop, page, out)));
    for (const dialog of page.dialogs) failures.push(`the page showed a message: ${dialog.message}`);
    for (const error of page.errors) failures.push(`the page raised: ${error}`);
  } finally {
    await browser.close();
    await server.close();
    if (desktop) await desktop.stop();
  }
  console.log(`pictures and their differences: ${out}`);
  for (const failure of failures) console.log(`FAIL ${failure}`);
  return failures.length ? 1 : 0;
}

process.exitCode = await main();
