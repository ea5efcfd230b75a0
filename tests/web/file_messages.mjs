// A missing or hostile file: the page shows the desktop program's message for it in a dialog, each
// message once, and goes on drawing once the dialog is answered. The bad files are made, and their
// first message taken, from the table the desktop's own robustness runs use (tests/support/bad_files.sh);
// the desktop program then runs in the same folder, and the page's messages must be its messages, in
// its order (each a line of its standard error, "walkthrough: [file: ]message").
//
// usage: node file_messages.mjs --site <folder> --walkthrough <program> --probe <swap probe .so>
//          --out <folder>
// Exit status: 0 passed, 1 failed (run_browser_test.sh skips it where the site is not built).
import { execFile } from 'node:child_process';
import { mkdir, rm } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs, promisify } from 'node:util';

import { StartSize } from './inputs.mjs';
import { launchChromium, WalkthroughPage } from './page.mjs';
import { serveFolder } from './server.mjs';
import { copySite } from './site.mjs';

const run = promisify(execFile);
const here = path.dirname(fileURLToPath(import.meta.url));
const badFiles = path.join(here, '..', 'support', 'bad_files.sh');

// Each case: a file of the eleven and what is wrong with it (a variant of bad_files.sh).
const Cases = [
  { file: 'Tor3.gms', variant: 'missing' },
  // Its faces name vertex 0, which a reader that trusted it would read outside its vertices.
  { file: 'Tor3.gms', variant: 'truncated' },
  // 20 GB: refused by its size before anything of it is read; a page that fetched it all would not
  // come back.
  { file: 'Tor3.gms', variant: 'huge' },
  // Read in every frame, reported once.
  { file: '123321.bmp', variant: 'garbage' },
  // Asked for as "Дверь6.bmp" first: a Cyrillic name in two spellings.
  { file: 'дверь6.bmp', variant: 'missing' },
];

// How long a message may take to come, and the frames that must follow it.
const MessageTimeout = 60_000;
const FramesAfterTheMessage = 30;

async function makeBadFile(folder, site, variant, file) {
  await run('bash', ['-c', 'source "$0" && make_bad_file "$@"', badFiles, folder, site, variant, file]);
}

// The message the shared table gives for the file's first report.
async function tableMessage(variant, file) {
  const { stdout } = await run('bash', [
    '-c',
    'source "$0" && expected_report "$1" "$2" && printf %s "$report_message"',
    badFiles,
    variant,
    file,
  ]);
  return stdout;
}

// The desktop program's messages in the folder, one a line.
async function desktopMessages(programs, folder) {
  const { stdout } = await run(path.join(here, 'desktop_messages.sh'), [
    programs.walkthrough,
    programs.probe,
    folder,
    String(FramesAfterTheMessage + 10),
  ]);
  return stdout.split('\n').filter((line) => line.length);
}

function sameAsTheDesktop(messages, lines) {
  return messages.length === lines.length && messages.every((message, i) => lines[i].endsWith(`: ${message}`));
}

async function waitForDialog(page) {
  const deadline = Date.now() + MessageTimeout;
  while (page.dialogs.length === 0) {
    if (Date.now() > deadline) return false;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return true;
}

// Returns the failures of one case.
async function checkCase(browser, programs, site, out, { file, variant }) {
  const name = `${variant} ${file}`;
  const expected = await tableMessage(variant, file);
  const folder = await copySite(site, out, `${variant}-${file}`);
  await makeBadFile(folder, site, variant, file);
  const server = await serveFolder(folder);
  const failures = [];
  let page = null;
  try {
    page = await WalkthroughPage.open(browser, server.url, StartSize).catch((error) => {
      failures.push(`${name}: the page presents no frames (${error.message.split('\n')[0]})`);
      return null;
    });
    if (page && !(await waitForDialog(page))) failures.push(`${name}: no message in ${MessageTimeout / 1000} s`);
    if (page && page.dialogs.length) {
      // Frames after the message was answered, and then no message twice.
      await page.frames(FramesAfterTheMessage).catch(() => failures.push(`${name}: no frames after the message`));
      const messages = page.dialogs.map((dialog) => dialog.message);
      if (!messages[0].startsWith(expected))
        failures.push(`${name}: the message is "${messages[0]}", the table's "${expected}"`);
      const repeated = messages.filter((message, index) => messages.indexOf(message) !== index);
      if (repeated.length) failures.push(`${name}: shown more than once: "${repeated[0]}"`);
      const lines = await desktopMessages(programs, folder);
      if (!sameAsTheDesktop(messages, lines))
        failures.push(`${name}: the desktop program's messages are ${lines.map((line) => `"${line}"`).join(', ')}`);
      console.log(
        `${failures.length ? 'FAIL' : 'ok  '} ${name}: ${messages.map((message) => `"${message}"`).join(', ')}; ` +
          `${await page.presentedFrames()} frames presented`,
      );
    }
    for (const error of page?.errors ?? []) failures.push(`${name}: the page raised: ${error}`);
  } finally {
    if (page) await page.close();
    await server.close();
  }
  // A passed case's folder goes (the huge file's among them); a failed one's stays to look at.
  if (!failures.length) await rm(folder, { recursive: true, force: true });
  return failures;
}

async function main() {
  const { values } = parseArgs({
    options: Object.fromEntries(['site', 'walkthrough', 'probe', 'out'].map((name) => [name, { type: 'string' }])),
  });
  if (Object.keys(values).length !== 4) {
    console.error('usage: file_messages.mjs --site <folder> --walkthrough <program> --probe <swap probe .so> --out <folder>');
    return 2;
  }
  const programs = { walkthrough: values.walkthrough, probe: values.probe };
  const out = path.resolve(values.out, 'messages');
  await mkdir(out, { recursive: true });
  const browser = await launchChromium();
  const failures = [];
  try {
    for (const testCase of Cases) failures.push(...(await checkCase(browser, programs, values.site, out, testCase)));
  } finally {
    await browser.close();
  }
  for (const failure of failures) console.log(`FAIL ${failure}`);
  return failures.length ? 1 : 0;
}

process.exitCode = await main();
