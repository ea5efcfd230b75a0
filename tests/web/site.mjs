// The folder both sides of a browser test read their files from: a copy of the built site (the page,
// the program and the eleven files), which the desktop program runs in as its current directory.
import { execFile } from 'node:child_process';
import { cp, mkdir, rm } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

// Copies the site into out/name, afresh.
export async function copySite(site, out, name) {
  const folder = path.join(out, name);
  await rm(folder, { recursive: true, force: true });
  await mkdir(out, { recursive: true });
  await cp(site, folder, { recursive: true });
  return folder;
}

// The animated model plays one of its frames per drawn frame, so two programs drawing at different
// rates show it in different poses; its first frame alone stands still in both.
export async function keepFirstFrameOfAnimatedModel(folder, modelTool) {
  const frames = path.join(folder, '..', `${path.basename(folder)}-frames`);
  await rm(frames, { recursive: true, force: true });
  const model = path.join(folder, 'Tor3.gms');
  await run(modelTool, ['to-obj', model, frames]);
  await run(modelTool, ['to-gms', model, path.join(frames, 'frame_000.obj')]);
  await rm(frames, { recursive: true, force: true });
}
