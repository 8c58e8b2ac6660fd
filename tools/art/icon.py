"""Icon 108: the column of the game in small, stacks of glossy rounded blocks curving away
round a ring, on a deep blue tile; as a 24-bit picture for the window and as transparent
PNGs at the desktop icon sizes, the two smallest drawn for their size."""
import os

import numpy as np
from PIL import Image

import tex
from tex import rgb, mix, lit, grid

COLOURS = [(226, 52, 46), (250, 196, 36), (52, 176, 72), (50, 108, 222), (172, 66, 204),
           (40, 190, 200)]


def rounded_box(u, v, cx, cy, hw, hh, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    qx = np.abs(u - cx) - (hw - r)
    qy = np.abs(v - cy) - (hh - r)
    outside = np.sqrt(np.maximum(qx, 0) ** 2 + np.maximum(qy, 0) ** 2)
    return outside + np.minimum(np.maximum(qx, qy), 0) - r


def render(n, rounded=True):
    """Returns (rgb picture, alpha) at n x n; unrounded, the tile fills the square."""
    x, y = grid(n)
    u, v = (x + 0.5) / n, (y + 0.5) / n
    aa = 1.5 / n
    tile = rounded_box(u, v, 0.5, 0.5, 0.5, 0.5, 0.2)
    alpha = np.clip(0.5 - tile / aa, 0, 1) if rounded else np.ones((n, n))
    pic = tex.ramp(v, [(0, (44, 78, 160)), (1, (12, 22, 64))])
    glow = np.exp(-(((u - 0.5) / 0.35) ** 2 + ((v - 0.45) / 0.45) ** 2))
    pic = pic + glow[..., None] * rgb((30, 50, 90))
    rows = 4
    top, bottom = 0.12, 0.88
    cell = (bottom - top) / rows
    # Three stacks: the front one and two turning away to the sides, narrower and darker.
    stacks = [(-0.26, 0.62, 0.58, 4), (0.26, 0.62, 0.58, 2), (0.0, 1.0, 1.0, 0)]
    for sx, squeeze, bright, shift in stacks:
        hw = cell * 0.45 * squeeze
        for i in range(rows):
            cy = top + (i + 0.5) * cell
            cx = 0.5 + sx
            d = rounded_box(u, v, cx, cy, hw, cell * 0.45, cell * 0.16 * squeeze)
            m = np.clip(0.5 - d / aa, 0, 1)
            shadow = np.clip(0.5 - (d - 0.025) / 0.04, 0, 1) * (1 - m)
            pic = lit(pic, 1 - 0.45 * shadow)
            col = rgb(COLOURS[(i + shift) % len(COLOURS)])
            lu = np.clip((u - cx) / hw, -1, 1)
            lv = np.clip((v - cy) / (cell * 0.45), -1, 1)
            shade = (0.75 + 0.35 * np.sqrt(np.clip(1 - lu * lu, 0, 1)) - 0.18 * lu) * (1.08 - 0.3 * lv * lv)
            block = lit(np.broadcast_to(col * bright, pic.shape), shade)
            glint = np.exp(-(((u - cx + hw * 0.3) / (hw * 0.35)) ** 2 + ((v - cy + cell * 0.22) / (cell * 0.12)) ** 2))
            block = block + glint[..., None] * 0.55 * bright
            pic = mix(pic, block, m)
    return np.clip(pic, 0, 1), alpha


def render_small(n):
    """The icon drawn for 16 and 32 pixels: the front stack wide and bright with a narrow
    stack each side, three rows, on the tile with a light outline; edges on whole pixels so
    nothing blurs. Laid out on a 16-unit grid, drawn eight times finer and averaged down."""
    ss = 8
    m = n * ss
    x, y = grid(m)
    u, v = (x + 0.5) / m * 16, (y + 0.5) / m * 16   # 16 units to the icon
    aa = 16.0 / m
    tile = rounded_box(u, v, 8, 8, 8, 8, 3.2)
    alpha = np.clip(0.5 - tile / aa, 0, 1)
    pic = tex.ramp(v / 16, [(0, (40, 74, 168)), (1, (14, 26, 80))])
    ring = np.clip(0.5 - np.abs(tile + 0.5) / aa * 1.0 + 0.5, 0, 1) * alpha
    pic = mix(pic, rgb((170, 200, 255)), ring)
    rows = [(2, 5), (6, 9), (10, 13)]
    # (left, right, brightness, colour offset) of each stack, in grid units.
    stacks = [(2, 4, 0.8, 4), (12, 14, 0.8, 2), (6, 10, 1.0, 0)]
    for left, right, bright, shift in stacks:
        for i, (top, bottom) in enumerate(rows):
            cx, cy = (left + right) / 2, (top + bottom) / 2
            hw, hh = (right - left) / 2, (bottom - top) / 2
            d = rounded_box(u, v, cx, cy, hw, hh, min(hw, hh) * 0.45)
            inside = np.clip(0.5 - d / aa, 0, 1)
            col = np.minimum(rgb(COLOURS[(i + shift) % len(COLOURS)]) * 1.12 * bright, 1)
            lv = np.clip((v - cy) / hh, -1, 1)
            block = lit(np.broadcast_to(col, pic.shape), 1.1 - 0.28 * lv)
            glint = np.clip(0.5 - np.abs(v - (top + 0.9)) / 0.45, 0, 1) * (np.abs(u - cx) < hw * 0.55)
            block = mix(block, rgb((255, 255, 255)), glint * 0.55 * bright)
            pic = mix(pic, block, inside)
    small = lambda a: a.reshape(n, ss, n, ss, *a.shape[2:]).mean(axis=(1, 3))
    a = small(alpha)
    col = small(pic * alpha[..., None]) / np.maximum(a, 1e-6)[..., None]
    return np.clip(col, 0, 1), a


def bitmap(n=64):
    # Drawn at four times the size and reduced for clean edges. A 24-bit picture has no
    # alpha, so the tile fills the square instead of leaving black corners.
    pic, _ = render(n * 4, rounded=False)
    rgbpic = Image.fromarray(bmp_u8(pic)).resize((n, n), Image.LANCZOS)
    return np.asarray(rgbpic)


def bmp_u8(p):
    return (np.clip(p, 0, 1) * 255 + 0.5).astype(np.uint8)


def pngs(out_dir, sizes=(16, 32, 48, 64, 128, 256)):
    pic, alpha = render(1024)
    rgba = Image.fromarray(bmp_u8(np.dstack([pic * alpha[..., None], alpha])), "RGBA")
    for s in sizes:
        if s <= 32:
            col, a = render_small(s)
            out = np.dstack([col * 255 * (a[..., None] > 0), a * 255]).round().astype(np.uint8)
        else:
            # Reduce with premultiplied colour so edges do not fringe.
            small = rgba.resize((s, s), Image.LANCZOS)
            arr = np.asarray(small).astype(np.float64)
            a = arr[..., 3:4] / 255.0
            col = np.where(a > 0, arr[..., :3] / np.maximum(a, 1e-6), 0)
            out = np.dstack([np.clip(col, 0, 255), arr[..., 3:4]]).round().astype(np.uint8)
        d = os.path.join(out_dir, "%dx%d" % (s, s))
        os.makedirs(d, exist_ok=True)
        Image.fromarray(out, "RGBA").save(os.path.join(d, "spindrel.png"), optimize=False)
