#!/usr/bin/python3
# The benchmarks' live check (bench/xsession.py `rise`, bench/play_session.py `rise_over`
# and `rising`) on small made-up screens: a rising stack must count as play even while a
# row comes in at its foot or a warning pulses beside it; a wobbling banner, a flash or a
# still screen not.
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "bench"))
from play_session import rise_over, rising  # noqa: E402
from xsession import rise  # noqa: E402

W, H = 24, 120


def screen():
    return [[100] * W for _ in range(H)]


def stack(s, foot, colours=(300, 600, 450, 800)):
    """Rows of blocks in columns 6-17, shaded down each block, whose lowest block ends at
    `foot`; each block is 12 rows tall with a dark seam."""
    for y in range(max(foot - 48, 0), foot):
        block = (foot - 1 - y) // 12
        shade = colours[block % len(colours)] - 25 * ((foot - 1 - y) % 12)
        for x in range(6, 18):
            s[y][x] = 40 if (foot - 1 - y) % 12 == 11 else shade
    return s


def box(s, x0, y0, x1, y1, value):
    """A patch of `value` with a pattern of its own, which moves with it."""
    for y in range(y0, y1):
        for x in range(x0, x1):
            s[y][x] = value + (((x - x0) * 73856093) ^ ((y - y0) * 19349663)) % 307
    return s


def check(before, after):
    rows, gain = rise(before, after)
    return rising((0, rows, gain, None)), rows


class RiseTest(unittest.TestCase):
    def test_play_and_not(self):
        cases = [
            # (what, before, after, in play)
            ("the stack rises 3 rows", stack(screen(), 100), stack(screen(), 97), True),
            ("the stack rises while the warning over it pulses",
             box(stack(screen(), 100), 4, 20, 12, 40, 200),
             box(stack(screen(), 97), 4, 20, 12, 40, 900), True),
            ("the stack rises as a new row comes in at its foot and the warning pulses",
             box(stack(screen(), 100, colours=(500, 300, 600, 450)), 4, 20, 12, 40, 200),
             box(stack(screen(), 97, colours=(950, 300, 600, 450)), 4, 20, 12, 40, 900), True),
            ("a banner wobbles sideways", box(screen(), 4, 40, 16, 70, 700),
             box(screen(), 6, 40, 18, 70, 700), False),
            ("the screen flashes", stack(screen(), 100),
             [[v + 200 for v in row] for row in stack(screen(), 100)], False),
            ("nothing moves", stack(screen(), 100), stack(screen(), 100), False),
        ]
        for what, before, after, in_play in cases:
            with self.subTest(what):
                playing, rows = check(before, after)
                self.assertEqual(playing, in_play)
                if in_play:
                    self.assertEqual(rows, 3)

    def test_three_looks(self):
        # The row comes in and a large warning starts in the second half: the whole span
        # no longer shows the rise, the first half does.
        first, middle = stack(screen(), 100), stack(screen(), 98)
        last = box(stack(screen(), 96, colours=(950, 150, 450, 800)), 0, 0, W, 50, 900)
        self.assertFalse(check(first, last)[0])
        rows, gain = rise_over(first, middle, last)
        self.assertTrue(rising((0, rows, gain, None)))
        self.assertEqual(rows, 2)
        wobble = [box(screen(), x, 40, x + 12, 70, 700) for x in (4, 6, 5)]
        self.assertFalse(rising((0, *rise_over(*wobble), None)))


if __name__ == "__main__":
    unittest.main()
