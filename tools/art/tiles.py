"""The wooden toy-block faces: 26 carved capitals in coloured frames and 10 carved digits in
darker wooden frames, each 64 x 64."""
import numpy as np
from PIL import ImageFont

import tex

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
N = 64
BORDER = 7

# Blue, red and green frames in turn, so neighbouring letters differ.
FRAME_COLOURS = [(38, 84, 196), (204, 44, 40), (36, 150, 64)]


def wood(n, seed, light, dark, rings=5.0, wrap=True):
    """Planed wood: warped growth rings across the tile with fine fibres along the grain."""
    x, y = tex.grid(n)
    warp = tex.spectral(n, 2.2, seed, lo=1) - 0.5
    bend = tex.spectral(n, 2.6, seed + 1, ax=3.0, ay=1.0, lo=1) - 0.5
    t = (y / n) * rings + warp * 1.2 + bend * 2.0
    ringv = 0.5 + 0.5 * np.cos(2 * np.pi * t)
    ringv = ringv ** 3  # thin dark latewood lines
    fibre = tex.spectral(n, 1.0, seed + 2, ax=6.0, ay=1.0, lo=2)
    blotch = tex.spectral(n, 2.0, seed + 3, lo=1)
    v = 0.55 * ringv + 0.25 * fibre + 0.2 * blotch
    return tex.mix(tex.rgb(light), tex.rgb(dark), np.clip(v, 0, 1))


def _font(name, px):
    return ImageFont.truetype(FONT_DIR + name, px)


def glyph_mask(ch, font_name, size, cx=N / 2, cy=N / 2):
    c = tex.Canvas(N)
    font = _font(font_name, size * c.s)
    c.text((cx, cy), ch, font)
    return c.mask()


def frame_mask():
    m = np.zeros((N, N))
    m[:BORDER, :] = 1
    m[-BORDER:, :] = 1
    m[:, :BORDER] = 1
    m[:, -BORDER:] = 1
    return m


def bevel(n, width, strength):
    """Height of a raised frame sloping down at its inner edge and rounded at the outer."""
    x, y = tex.grid(n)
    d = np.minimum(np.minimum(x + 0.5, n - 0.5 - x), np.minimum(y + 0.5, n - 0.5 - y))
    outer = tex.smoothstep(0, 2.5, d)
    inner = 1 - tex.smoothstep(width - 1.5, width + 0.5, d)
    return (outer * inner + (d < width) * 0.0) * strength


def carve(base, mask, ink, depth=2.2, light=(-0.6, -0.7, 0.9)):
    """Cuts the mask into the base as a groove painted with ink (a colour or picture)."""
    h = -tex.pil_blur(mask, 0.9) * depth
    s = tex.shade(h, 1.6, light=light, wrap=False)
    ink_pic = np.broadcast_to(ink, base.shape) if np.ndim(ink) == 1 else ink
    inside = tex.mix(base * 0.9, ink_pic, 0.92)
    pic = tex.mix(base, inside, mask)
    return tex.lit(pic, np.clip(s, 0.45, 1.35))


def bevelled(pic, groove_depth):
    """The frame's bevel lit, and a thin dark groove where the frame meets the field."""
    h = bevel(N, BORDER, 2.0)
    pic = tex.lit(pic, np.clip(tex.shade(h, 1.0, wrap=False), 0.6, 1.35))
    x, y = tex.grid(N)
    d = np.minimum(np.minimum(x + 0.5, N - 0.5 - x), np.minimum(y + 0.5, N - 0.5 - y))
    groove = np.exp(-((d - BORDER) ** 2) / 0.8)
    return pic * (1 - groove_depth * groove[..., None])


def letter(index):
    ch = chr(ord("A") + index)
    col = tex.rgb(FRAME_COLOURS[index % 3])
    base = wood(N, 100 + index, (236, 206, 160), (205, 160, 104))
    fm = frame_mask()
    # The frame is painted wood: the grain shows faintly through the colour.
    painted = col * (0.82 + 0.3 * (base - base.mean()))
    pic = bevelled(tex.mix(base, painted, fm), 0.35)
    m = glyph_mask(ch, "DejaVuSerif-Bold.ttf", 40, cy=N / 2 + 1)
    ink = col * 0.85
    return carve(pic, m, ink)


def digit(d):
    base = wood(N, 200 + d, (238, 210, 168), (210, 168, 116))
    framewood = wood(N, 300 + d, (150, 96, 52), (104, 62, 30), rings=9.0)
    framewood = np.swapaxes(framewood, 0, 1)  # grain along the sides
    fm = frame_mask()
    pic = bevelled(tex.mix(base, framewood, fm), 0.4)
    m = glyph_mask(str(d), "DejaVuSans-Bold.ttf", 42, cy=N / 2 + 1)
    ink = tex.rgb((74, 40, 18))
    return carve(pic, m, ink)


LETTER_IDS = [148, 149, 150, 151, 152, 153, 161, 162, 163, 154, 164, 165, 155,
              166, 167, 168, 169, 156, 170, 171, 172, 173, 174, 175, 147, 176]
DIGIT_IDS = [116, 121, 125, 124, 119, 118, 123, 122, 117, 120]


def all_tiles():
    out = {}
    for i, bid in enumerate(LETTER_IDS):
        out[bid] = letter(i)
    for d, bid in enumerate(DIGIT_IDS):
        out[bid] = digit(d)
    return out
