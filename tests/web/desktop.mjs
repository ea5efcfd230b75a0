// The desktop program for the browser tests: desktop_driver.sh runs the real walkthrough on a
// private virtual display and takes the steps of inputs.mjs as commands, one a line.
import { spawn } from 'node:child_process';
import { createWriteStream } from 'node:fs';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

import { Keys } from './inputs.mjs';

const driver = path.join(path.dirname(fileURLToPath(import.meta.url)), 'desktop_driver.sh');

export class DesktopProgram {
  // Starts the program in folder; resolves once it has drawn its start-up view. programs holds
  // walkthrough and probe (the swap probe); the driver's files go to out.
  static async start(programs, folder, out) {
    const desktop = new DesktopProgram(programs, folder, out);
    const [word, width, height] = (await desktop.answer()).split(' ');
    if (word !== 'ok') throw new Error(`the desktop program did not start: ${width ?? ''} ${height ?? ''}`);
    desktop.size = { width: Number(width), height: Number(height) };
    return desktop;
  }

  constructor(programs, folder, out) {
    this.process = spawn('bash', [driver, programs.walkthrough, folder, programs.probe, out], {
      stdio: ['pipe', 'pipe', 'pipe'],
    });
    this.process.stderr.pipe(createWriteStream(path.join(out, 'desktop-driver.err')));
    this.lines = createInterface({ input: this.process.stdout })[Symbol.asyncIterator]();
  }

  async answer() {
    const { value, done } = await this.lines.next();
    if (done) throw new Error('the desktop driver ended');
    return value;
  }

  // Resolves to what follows "ok" in the answer.
  async command(line) {
    this.process.stdin.write(`${line}\n`);
    const reply = await this.answer();
    if (reply !== 'ok' && !reply.startsWith('ok ')) throw new Error(`desktop: ${line}: ${reply}`);
    return reply.slice(3);
  }

  key(name) {
    return this.command(`key ${Keys[name].desktop}`);
  }

  drag(x, y, dx) {
    return this.command(`drag ${x} ${y} ${dx}`);
  }

  wheel(direction, notches) {
    return this.command(`wheel ${direction} ${notches}`);
  }

  async resize(width, height) {
    await this.command(`resize ${width} ${height}`);
    this.size = { width, height };
  }

  frames(count) {
    return this.command(`frames ${count}`);
  }

  async presentedFrames() {
    return Number(await this.command('count'));
  }

  shot(file) {
    return this.command(`shot ${file}`);
  }

  // Ends the driver, which stops the program and its display.
  async stop() {
    const ended = new Promise((resolve) => this.process.once('close', resolve));
    this.process.stdin.end();
    await ended;
  }
}
