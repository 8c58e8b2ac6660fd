"""The three banner captions, 256 x 256 with the lettering in the upper half (the banner
panel shows only that half): the welcome with the game's name and how to begin on blue
marble, "Paused" on green and "Game Over!" on red."""
import numpy as np
from PIL import ImageFont

import surfaces
import tex
from tex import rgb, mix, lit, spectral, smoothstep, grid, Canvas

N = 256
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
FONT_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def marble(seed, dark, mid, vein):
    return surfaces.marble_surface(N, seed, dark, mid, vein, mid, a=2, b=1)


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
    pic = marble(301, (16, 38, 104), (44, 86, 170), (200, 218, 248))
    pic = lettering(pic, [("Welcome to", FONT, 22, 200, 22),
                          ("Spindrel", FONT, 64, 236, 54)],
                    ((255, 236, 150), (214, 150, 40)), (26, 16, 6))
    # How to begin, under the title: plain bold sans, light on a dark band, so it reads at
    # the size the banner is shown.
    x, y = grid(N)
    band = smoothstep(96, 101, y) * (1 - smoothstep(122, 127, y))
    pic = lit(pic, 1 - 0.55 * band)
    return lettering(pic, [("Press F2 to play", FONT_SANS, 111, 200, 19)],
                     ((255, 255, 255), (226, 236, 255)), (8, 14, 40))


def paused():
    x, y = grid(N)
    pic = marble(311, (12, 70, 36), (40, 126, 70), (190, 236, 196))
    # A soft lattice over the marble, so the pause reads as a pattern, not a stone.
    lat = np.abs(np.sin(np.pi * (x + y) / 32)) * np.abs(np.sin(np.pi * (x - y) / 32))
    pic = lit(pic, 0.9 + 0.15 * lat)
    return lettering(pic, [("Paused", FONT, 64, 220, 60)],
                     ((250, 252, 236), (190, 220, 170)), (6, 30, 12))


def game_over():
    x, y = grid(N)
    pic = marble(321, (86, 8, 12), (156, 28, 28), (250, 176, 130))
    rings = 0.5 + 0.5 * np.cos(np.sqrt((x - N / 2) ** 2 + (y - 64) ** 2) / 5)
    pic = lit(pic, 0.9 + 0.12 * rings)
    return lettering(pic, [("Game Over!", FONT, 64, 236, 60)],
                     ((255, 240, 200), (240, 190, 90)), (40, 4, 4))


def all_banners():
    return {129: welcome(), 140: paused(), 141: game_over()}
