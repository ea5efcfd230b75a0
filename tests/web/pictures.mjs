// Pictures for the browser tests: the comparison of two of them (through picture_difference, built
// with the tests) and a picture taken once what moves by itself has come to rest.
import { execFile } from 'node:child_process';
import { rename, rm } from 'node:fs/promises';
import { promisify } from 'node:util';

const run = promisify(execFile);

// A pixel of the page differs from the desktop's when a channel is more than this many levels off;
// at most MaxDifferingShare of them may (SwiftShader and llvmpipe rasterise edges a little apart).
export const MatchThreshold = 16;
export const MaxDifferingShare = 0.02;
// An input changed the picture when more than this share of its pixels changed beyond the threshold.
export const MinChangedShare = 0.01;

// The doors and the lift move one step per timer tick, and at most one tick passes per frame drawn:
// two pictures this many frames apart that are alike to the pixel show everything at rest.
const RestFrames = 4;
const RestTries = 100;

let differenceProgram = null;
export function usePictureDifference(program) {
  differenceProgram = program;
}

// { differing, total, share } for two pictures of the same size; with mask, a PNG white where they
// differ.
export async function difference(first, second, threshold, mask) {
  const args = [first, second, '--threshold', String(threshold)];
  if (mask) args.push('--mask', mask);
  const { stdout } = await run(differenceProgram, args);
  const [differing, total] = stdout.trim().split(' ').map(Number);
  if (!Number.isInteger(differing) || !Number.isInteger(total) || total === 0)
    throw new Error(`picture_difference gave "${stdout.trim()}"`);
  return { differing, total, share: differing / total };
}

export function percent(share) {
  return `${(share * 100).toFixed(3)}%`;
}

// Takes the picture into file once two pictures RestFrames apart are alike; target has shot(file)
// and frames(n).
export async function shotAtRest(target, file) {
  const next = `${file}.next.png`;
  await target.shot(file);
  try {
    for (let tries = 0; tries < RestTries; ++tries) {
      await target.frames(RestFrames);
      await target.shot(next);
      if ((await difference(file, next, 0)).differing === 0) return;
      await rename(next, file);
    }
  } finally {
    await rm(next, { force: true });
  }
  throw new Error(`the picture did not come to rest in ${RestTries * RestFrames} frames (${file})`);
}
