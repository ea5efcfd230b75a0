// The page for the browser tests and the page benchmark: Debian's Chromium, headless, driven by
// playwright-core, with WebGL 2 from its own software renderer (SwiftShader). The page takes the
// steps of inputs.mjs as the desktop driver takes them.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { Keys } from './inputs.mjs';

// Chromium reaches for the network on its own (updates, sync, field trials); here there is none.
const ClosedNetwork = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
];

// The frames the program presents, as the page counts them.
const PresentedFrames = () => window.walkthroughFrames ?? 0;
const FrameTimeout = 60_000;

// CHROMIUM if set, else the first chromium on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(folder, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error('no chromium on PATH (tests/web/setup.sh installs it), nor CHROMIUM set');
}

// With extraArgs beside the closed network's.
export function launchChromium(extraArgs = []) {
  return chromium.launch({ executablePath: chromiumPath(), args: [...ClosedNetwork, ...extraArgs] });
}

export class WalkthroughPage {
  // Opens url in a page of the given viewport size; resolves once the program presents frames. Every
  // dialog the page shows is kept in dialogs ({ message }) and answered, as a user answers a message
  // box.
  static async open(browser, url, size) {
    const page = await browser.newPage({ viewport: size });
    const walkthrough = new WalkthroughPage(page);
    page.on('dialog', async (dialog) => {
      walkthrough.dialogs.push({ message: dialog.message() });
      await dialog.accept();
    });
    page.on('pageerror', (error) => walkthrough.errors.push(error.message));
    await page.goto(url);
    await walkthrough.frames(1);
    return walkthrough;
  }

  constructor(page) {
    this.page = page;
    this.dialogs = [];
    this.errors = [];
    this.lastFrames = 0;
    this.size = page.viewportSize();
  }

  async presentedFrames() {
    this.lastFrames = await this.page.evaluate(PresentedFrames);
    return this.lastFrames;
  }

  // Waits until count more frames are presented.
  async frames(count) {
    const wanted = (await this.presentedFrames()) + count;
    await this.page.waitForFunction((n) => (window.walkthroughFrames ?? 0) >= n, wanted, {
      timeout: FrameTimeout,
      polling: 10,
    });
    this.lastFrames = wanted;
  }

  // A key is taken between two frames, as on the desktop: two frames later it has been seen.
  async key(name) {
    await this.page.keyboard.press(Keys[name].page);
    await this.frames(2);
  }

  async drag(x, y, dx) {
    const mouse = this.page.mouse;
    await mouse.move(x, y);
    await mouse.down();
    await mouse.move(x + dx, y, { steps: 4 });
    await mouse.up();
    await this.frames(2);
  }

  // One wheel event per notch, as a mouse wheel sends them: towards the user scrolls down.
  async wheel(direction, notches) {
    await this.page.mouse.move(this.size.width / 2, this.size.height / 2);
    for (let notch = 0; notch < notches; ++notch) {
      await this.page.mouse.wheel(0, direction === 'towards' ? 100 : -100);
      await this.frames(1);
    }
    await this.frames(2);
  }

  async resize(width, height) {
    await this.page.setViewportSize({ width, height });
    this.size = { width, height };
    await this.frames(2);
  }

  // The canvas alone, at its size in the page.
  shot(file) {
    return this.page.locator('canvas').screenshot({ path: file });
  }

  close() {
    return this.page.close();
  }
}
