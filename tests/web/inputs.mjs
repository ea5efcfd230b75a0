// What a user does to the walk-through, in one vocabulary for both sides of the browser tests: the
// desktop driver (desktop.mjs) and the page driver (page.mjs) each turn a step into its own input.
//
// A step is one of
//   ['key', name]                  a key of Keys below
//   ['drag', x, y, dx]             a drag with the left button from (x, y), dx pixels across (across
//                                  only: the turns it makes add up the same way in any number of steps)
//   ['wheel', 'towards' | 'away', notches]
//   ['resize', width, height]      the window's client area, the page's viewport
//   ['rest']                       wait until the picture stops changing (doors, the lift)

// The program's keys, by the name the README gives them: the X key name xdotool presses on the
// desktop and the key Playwright presses on the page.
export const Keys = {
  Left: { desktop: 'Left', page: 'ArrowLeft' },
  Right: { desktop: 'Right', page: 'ArrowRight' },
  Up: { desktop: 'Up', page: 'ArrowUp' },
  Down: { desktop: 'Down', page: 'ArrowDown' },
  Space: { desktop: 'space', page: 'Space' },
  2: { desktop: '2', page: 'Digit2' },
  3: { desktop: '3', page: 'Digit3' },
  // Not a lift key on either.
  'Keypad 2': { desktop: 'KP_2', page: 'Numpad2' },
};

export function key(name) {
  if (!(name in Keys)) throw new Error(`no key ${name}`);
  return ['key', name];
}

export function keys(name, times) {
  return Array.from({ length: times }, () => key(name));
}

export const rest = ['rest'];

// The desktop window's client size as it opens on a display without a window manager, which the
// page's viewport is set to.
export const StartSize = { width: 701, height: 484 };
