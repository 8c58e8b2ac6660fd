"""The three banner captions, 256 x 256 with the lettering in the upper half (the banner
panel shows only that half): the welcome with the game's name on blue marble, "Paused" on
green and "Game Over!" on red."""
import numpy as np
from PIL import ImageFont

import tex
from tex import rgb, mix, lit, spectral, smoothstep, grid, Canvas

N = 256
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
FONT_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def marble(seed, dark, mid, vein):
    x, y = grid(N)
    cloud = spectral(N, 1.7, seed, lo=1)
    w = (spectral(N, 1.8, seed + 1, lo=1) - 0.5) * 80
    base = tex.warp(spectral(N, 1.6, seed + 2, lo=1), w, -w)
    v = np.exp(-((base - 0.5) * 16) ** 2)
    v2 = np.exp(-((tex.warp(spectral(N, 1.5, seed + 3, lo=2), -w, w) - 0.5) * 30) ** 2)
    pic = mix(rgb(dark), rgb(mid), cloud)
    pic = mix(pic, rgb(vein), np.clip(v * 0.8 + v2 * 0.45, 0, 1))
    return pic


def fitted_font(text, path, max_w, max_size, scale):
    size = max_size
    while size > 10:
        f = ImageFont.truetype(path, size * scale)
        l, t, r, b = f.getbbox(text)
        if (r - l) / scale <= max_w:
            return f
        size -= 1
    return ImageFont.truetype(path, size * scale)


def lettering(pic, lines, fill, edge, light=(-0.5, -0.8, 0.9)):
    """Raised, bevelled letters with a dark outline and a drop shadow."""
    c = Canvas(N)
    for text, path, cy, max_w, max_size in lines:
        c.text((N / 2, cy), text, fitted_font(text, path, max_w, max_size, c.s))
    m = c.mask()
    outline = np.clip(tex.pil_blur(m, 1.6) * 3.0, 0, 1)
    shadow = np.roll(np.roll(tex.pil_blur(m, 3.0), 4, axis=0), 3, axis=1)
    pic = lit(pic, 1 - 0.6 * np.clip(shadow * 1.5, 0, 1))
    pic = mix(pic, rgb(edge), outline)
    h = tex.pil_blur(m, 1.5) * 6
    s = np.clip(tex.shade(h, 1.0, light=light, wrap=False), 0.5, 1.5)
    x, y = grid(N)
    face = mix(rgb(fill[0]), rgb(fill[1]), np.clip((y % 128) / 128, 0, 1))
    face = lit(face, s)
    face = face + 0.35 * tex.specular(h, 1.0, light=light, power=18)[..., None]
    return mix(pic, face, m)


def welcome():
    pic = marble(301, (14, 34, 96), (40, 80, 160), (196, 214, 246))
    pic = lettering(pic, [("Welcome to", FONT, 30, 200, 24),
                          ("Spindrel", FONT, 80, 236, 56)],
                    ((255, 236, 150), (214, 150, 40)), (26, 16, 6))
    return pic


def paused():
    x, y = grid(N)
    pic = marble(311, (10, 60, 30), (36, 120, 64), (180, 230, 190))
    # A soft lattice over the marble, so the pause reads as a pattern, not a stone.
    lat = np.abs(np.sin(np.pi * (x + y) / 32)) * np.abs(np.sin(np.pi * (x - y) / 32))
    pic = lit(pic, 0.9 + 0.15 * lat)
    return lettering(pic, [("Paused", FONT, 64, 220, 60)],
                     ((250, 252, 236), (190, 220, 170)), (6, 30, 12))


def game_over():
    x, y = grid(N)
    pic = marble(321, (70, 6, 10), (150, 24, 24), (250, 170, 120))
    rings = 0.5 + 0.5 * np.cos(np.sqrt((x - N / 2) ** 2 + (y - 64) ** 2) / 5)
    pic = lit(pic, 0.9 + 0.12 * rings)
    return lettering(pic, [("Game Over!", FONT, 64, 232, 48)],
                     ((255, 240, 200), (240, 190, 90)), (40, 4, 4))


def all_banners():
    return {129: welcome(), 140: paused(), 141: game_over()}
