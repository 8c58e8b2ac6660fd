"""Icon 108: a short column of rounded coloured blocks on a deep blue tile, as a 24-bit
picture for the window and as transparent PNGs at the desktop icon sizes."""
import numpy as np
from PIL import Image

import tex
from tex import rgb, mix, lit, grid

BLOCK_COLOURS = [(222, 52, 48), (250, 196, 40), (60, 176, 76), (52, 110, 220), (170, 70, 200)]


def render(n):
    """Returns (rgb picture, alpha) at n x n."""
    x, y = grid(n)
    u, v = (x + 0.5) / n, (y + 0.5) / n
    # Rounded-square tile.
    rr = 0.18
    qx = np.clip(np.abs(u - 0.5) - (0.5 - rr), 0, None)
    qy = np.clip(np.abs(v - 0.5) - (0.5 - rr), 0, None)
    dist = np.sqrt(qx * qx + qy * qy) - rr  # < 0 inside
    aa = 1.0 / n
    alpha = np.clip(0.5 - dist / aa, 0, 1)
    bg = tex.ramp(v, [(0, (40, 70, 150)), (1, (10, 20, 60))])
    pic = bg.copy()
    # Four blocks stacked, a cylinder-like column: each block a rounded slab with a
    # highlight, narrowing slightly with perspective.
    top, bottom = 0.14, 0.86
    count = 4
    hgt = (bottom - top) / count
    for i in range(count):
        y0 = top + i * hgt + hgt * 0.06
        y1 = top + (i + 1) * hgt - hgt * 0.06
        cy = (y0 + y1) / 2
        half_w = 0.30
        by = np.abs(v - cy) - (y1 - y0) / 2 + 0.05
        bx = np.abs(u - 0.5) - half_w + 0.05
        d = np.sqrt(np.clip(bx, 0, None) ** 2 + np.clip(by, 0, None) ** 2) - 0.05
        d = np.maximum(d, np.minimum(np.maximum(bx, by), 0) - 0.0)
        m = np.clip(0.5 - d / aa, 0, 1)
        col = rgb(BLOCK_COLOURS[(i + 1) % len(BLOCK_COLOURS)])
        # Round shading across the block, as on a cylinder, lit from the left.
        sx = np.clip((u - 0.5) / half_w, -1, 1)
        light = 0.55 + 0.55 * np.sqrt(np.clip(1 - sx * sx, 0, 1)) - 0.2 * sx
        sy = np.clip((v - cy) / ((y1 - y0) / 2), -1, 1)
        light = light * (1.05 - 0.25 * sy * sy)
        block = lit(np.broadcast_to(col, pic.shape), light)
        spec = np.exp(-(((u - 0.42) / 0.06) ** 2 + ((v - (cy - (y1 - y0) * 0.2)) / 0.03) ** 2))
        block = block + spec[..., None] * 0.5
        shadow = np.clip(0.5 - (d - 0.02) / (aa * 3 + 0.02), 0, 1)
        pic = lit(pic, 1 - 0.35 * shadow * (1 - m))
        pic = mix(pic, block, m)
    return np.clip(pic, 0, 1), alpha


def bitmap(n=64):
    pic, alpha = render(n)
    # No alpha in the 24-bit picture: the tile sits on black.
    return pic * alpha[..., None]


def pngs(out_dir, sizes=(16, 32, 48, 64, 128, 256)):
    import os
    for s in sizes:
        # Drawn at four times the size and reduced, for clean edges at small sizes.
        big = s * 4
        pic, alpha = render(big)
        rgba = np.dstack([pic, alpha])
        img = Image.fromarray((np.clip(rgba, 0, 1) * 255 + 0.5).astype(np.uint8), "RGBA")
        img = img.resize((s, s), Image.LANCZOS)
        d = os.path.join(out_dir, "%dx%d" % (s, s))
        os.makedirs(d, exist_ok=True)
        img.save(os.path.join(d, "spindrel.png"), optimize=False)
