"""The six block symbols for colour-blind play, one for each block colour: circle (crimson),
triangle (green), square (deep blue), diamond (yellow), star (purple) and cross (sky blue).
Each is a 64 x 64 24-bit picture that is a mask, not a picture: red is the symbol's cover,
green its cover with a dark rim round it. The game makes the symbol white and the rim black
and lays both over the block's front face."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SIZE = 64
FINE = 4                      # drawn this much larger, then averaged down: smooth edges
RIM = 9                       # the dark rim, in fine pixels each side
NAMES = ["circle", "triangle", "square", "diamond", "star", "cross"]


def _polygon(name, c, r):
    """The outline of a symbol of radius r about centre c, as a list of points."""
    if name == "triangle":
        return [(c + r * math.sin(a), c - r * math.cos(a) + r * 0.18)
                for a in (0, 2 * math.pi / 3, 4 * math.pi / 3)]
    if name == "square":
        h = r * 0.8
        return [(c - h, c - h), (c + h, c - h), (c + h, c + h), (c - h, c + h)]
    if name == "diamond":
        return [(c, c - r), (c + r, c), (c, c + r), (c - r, c)]
    if name == "star":
        pts = []
        for k in range(10):
            a = k * math.pi / 5
            rr = r if k % 2 == 0 else r * 0.45
            pts.append((c + rr * math.sin(a), c - rr * math.cos(a) + r * 0.06))
        return pts
    if name == "cross":
        a, b = r * 0.32, r * 0.95
        return [(c - a, c - b), (c + a, c - b), (c + a, c - a), (c + b, c - a), (c + b, c + a),
                (c + a, c + a), (c + a, c + b), (c - a, c + b), (c - a, c + a), (c - b, c + a),
                (c - b, c - a), (c - a, c - a)]
    raise ValueError(name)


def mask(name):
    """(cover, cover with rim) as float arrays in 0..1 at SIZE x SIZE."""
    n = SIZE * FINE
    c, r = n / 2.0, n * 0.33
    fill = Image.new("L", (n, n), 0)
    draw = ImageDraw.Draw(fill)
    if name == "circle":
        rr = r * 0.88
        draw.ellipse([c - rr, c - rr, c + rr, c + rr], fill=255)
    else:
        draw.polygon(_polygon(name, c, r), fill=255)
    rim = fill.filter(ImageFilter.MaxFilter(2 * RIM + 1))
    down = lambda im: np.asarray(im.resize((SIZE, SIZE), Image.BOX), np.float64) / 255.0
    return down(fill), down(rim)


def bitmap(colour):
    cover, rimmed = mask(NAMES[colour])
    pic = np.zeros((SIZE, SIZE, 3))
    pic[..., 0] = cover
    pic[..., 1] = rimmed
    return pic


def all_symbols():
    """Colour code -> picture."""
    return {k: bitmap(k) for k in range(len(NAMES))}
