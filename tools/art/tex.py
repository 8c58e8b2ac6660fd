"""Building blocks for the pictures: periodic noise (so repeating surfaces tile without seams),
cellular patterns, warping, relief lighting, colour ramps and anti-aliased drawing."""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter


def rng(seed):
    return np.random.default_rng(seed)


def normalize(a):
    lo, hi = a.min(), a.max()
    return (a - lo) / (hi - lo) if hi > lo else np.zeros_like(a)


def spectral(n, beta, seed, ax=1.0, ay=1.0, lo=1.0, hi=None):
    """Periodic fractal noise by shaping white noise in the frequency domain, 0..1.
    beta sets roughness (higher is smoother); ax, ay stretch it; lo, hi band-limit it."""
    r = rng(seed)
    white = r.standard_normal((n, n))
    f = np.fft.fftfreq(n) * n
    kx, ky = np.meshgrid(f, f)
    k = np.sqrt((kx * ax) ** 2 + (ky * ay) ** 2)
    amp = np.zeros_like(k)
    band = k >= lo
    if hi is not None:
        band &= k <= hi
    amp[band] = k[band] ** (-beta)
    out = np.real(np.fft.ifft2(np.fft.fft2(white) * amp))
    return normalize(out)


def blur(a, sigma):
    """Periodic gaussian blur of a 2-D (or HxWxC) array."""
    n, m = a.shape[:2]
    fy = np.fft.fftfreq(n)[:, None]
    fx = np.fft.fftfreq(m)[None, :]
    g = np.exp(-2 * (np.pi * sigma) ** 2 * (fx * fx + fy * fy))
    if a.ndim == 3:
        return np.stack([np.real(np.fft.ifft2(np.fft.fft2(a[..., c]) * g))
                         for c in range(a.shape[2])], axis=-1)
    return np.real(np.fft.ifft2(np.fft.fft2(a) * g))


def grid(n, m=None):
    m = n if m is None else m
    y, x = np.mgrid[0:n, 0:m].astype(np.float64)
    return x, y


def sample(img, x, y):
    """Bilinear lookup with wrap-around at fractional pixel positions."""
    n, m = img.shape[:2]
    x0 = np.floor(x).astype(np.int64)
    y0 = np.floor(y).astype(np.int64)
    fx = x - x0
    fy = y - y0
    if img.ndim == 3:
        fx = fx[..., None]
        fy = fy[..., None]
    x0m, x1m = x0 % m, (x0 + 1) % m
    y0m, y1m = y0 % n, (y0 + 1) % n
    a = img[y0m, x0m] * (1 - fx) + img[y0m, x1m] * fx
    b = img[y1m, x0m] * (1 - fx) + img[y1m, x1m] * fx
    return a * (1 - fy) + b * fy


def warp(img, dx, dy):
    x, y = grid(*img.shape[:2])
    return sample(img, x + dx, y + dy)


def worley(n, points, x=None, y=None):
    """Periodic cellular distances: nearest (f1), second nearest (f2) and the nearest
    point's index, for points given in pixels, looked up at x, y (the pixel grid by
    default; pass warped coordinates for irregular cells)."""
    if x is None:
        x, y = grid(n)
    f1 = np.full((n, n), np.inf)
    f2 = np.full((n, n), np.inf)
    idx = np.zeros((n, n), np.int64)
    for i, (px, py) in enumerate(points):
        dx = np.abs(x - px) % n
        dy = np.abs(y - py) % n
        dx = np.minimum(dx, n - dx)
        dy = np.minimum(dy, n - dy)
        d = np.sqrt(dx * dx + dy * dy)
        closer = d < f1
        f2 = np.where(closer, f1, np.minimum(f2, d))
        idx = np.where(closer, i, idx)
        f1 = np.where(closer, d, f1)
    return f1, f2, idx


def jittered_points(n, cells, seed, jitter=0.8):
    """About cells*cells points, one per grid cell, so cells are of even size."""
    r = rng(seed)
    step = n / cells
    pts = []
    for j in range(cells):
        for i in range(cells):
            ox, oy = r.uniform(-jitter / 2, jitter / 2, 2)
            pts.append(((i + 0.5 + ox) * step, (j + 0.5 + oy) * step))
    return pts


def shade(height, strength=1.0, light=(-0.6, -0.7, 0.9), wrap=True):
    """Lambert lighting of a height field (light from the upper left by default); 1 is flat."""
    if wrap:
        gx = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) * 0.5
        gy = (np.roll(height, -1, axis=0) - np.roll(height, 1, axis=0)) * 0.5
    else:
        gy, gx = np.gradient(height)
    nx, ny, nz = -gx * strength, -gy * strength, np.ones_like(height)
    norm = np.sqrt(nx * nx + ny * ny + nz * nz)
    lx, ly, lz = light
    ln = np.sqrt(lx * lx + ly * ly + lz * lz)
    lam = (nx * lx + ny * ly + nz * lz) / (norm * ln)
    flat = lz / ln
    return lam / flat


def specular(height, strength=1.0, light=(-0.6, -0.7, 0.9), power=20.0):
    gx = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) * 0.5
    gy = (np.roll(height, -1, axis=0) - np.roll(height, 1, axis=0)) * 0.5
    nx, ny, nz = -gx * strength, -gy * strength, np.ones_like(height)
    norm = np.sqrt(nx * nx + ny * ny + nz * nz)
    lx, ly, lz = np.array(light) / np.linalg.norm(light)
    hx, hy, hz = lx, ly, lz + 1.0
    hn = np.sqrt(hx * hx + hy * hy + hz * hz)
    d = np.clip((nx * hx + ny * hy + nz * hz) / (norm * hn), 0, 1)
    return d ** power


def ramp(t, stops):
    """Maps 0..1 values to colours through (position, (r, g, b)) stops, colours 0..255."""
    pos = np.array([s[0] for s in stops], np.float64)
    cols = np.array([s[1] for s in stops], np.float64) / 255.0
    t = np.clip(t, 0, 1)
    out = np.empty(t.shape + (3,))
    for c in range(3):
        out[..., c] = np.interp(t, pos, cols[:, c])
    return out


def rgb(c):
    return np.array(c, np.float64) / 255.0


def mix(a, b, t):
    if np.ndim(t) == 2 and (np.ndim(a) in (1, 3) or np.ndim(b) in (1, 3)):
        t = t[..., None]
    return a * (1 - t) + b * t


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def lit(colour, light):
    if np.ndim(light) == 2:
        light = light[..., None]
    return colour * light


class Canvas:
    """An anti-aliased greyscale mask drawn at four times the size with PIL, optionally
    wrapping every shape around the edges so the result tiles."""

    def __init__(self, w, h=None, scale=4, wrap=False):
        self.w, self.h = w, (w if h is None else h)
        self.s = scale
        self.wrap = wrap
        self.img = Image.new("L", (self.w * scale, self.h * scale), 0)
        self.draw = ImageDraw.Draw(self.img)

    def _offsets(self):
        if not self.wrap:
            return [(0, 0)]
        return [(ox, oy) for ox in (-self.w, 0, self.w) for oy in (-self.h, 0, self.h)]

    def _sc(self, pts, ox, oy):
        return [((x + ox) * self.s, (y + oy) * self.s) for x, y in pts]

    def polygon(self, pts, fill=255):
        for ox, oy in self._offsets():
            self.draw.polygon(self._sc(pts, ox, oy), fill=fill)

    def line(self, pts, width, fill=255):
        for ox, oy in self._offsets():
            self.draw.line(self._sc(pts, ox, oy), fill=fill, width=max(1, int(width * self.s)),
                           joint="curve")

    def ellipse(self, cx, cy, rx, ry, fill=255):
        for ox, oy in self._offsets():
            (x0, y0), (x1, y1) = self._sc([(cx - rx, cy - ry), (cx + rx, cy + ry)], ox, oy)
            self.draw.ellipse([x0, y0, x1, y1], fill=fill)

    def text(self, xy, s, font, fill=255, anchor="mm"):
        x, y = xy
        self.draw.text((x * self.s, y * self.s), s, font=font, fill=fill, anchor=anchor)

    def mask(self):
        small = self.img.resize((self.w, self.h), Image.BOX)
        return np.asarray(small, np.float64) / 255.0


def layer(mask_list_rgb, base):
    """Paints coloured masks over a base picture in order: [(mask, colour or picture)]."""
    out = base.copy()
    for m, c in mask_list_rgb:
        out = mix(out, c if np.ndim(c) == 3 else np.broadcast_to(c, out.shape), m)
    return out


def pil_blur(mask, radius):
    img = Image.fromarray((np.clip(mask, 0, 1) * 255).astype(np.uint8))
    return np.asarray(img.filter(ImageFilter.GaussianBlur(radius)), np.float64) / 255.0


def spectral1d(n, beta, seed, lo=1.0):
    """Periodic 1-D fractal noise, 0..1 (for skylines and ridges)."""
    r = rng(seed)
    white = r.standard_normal(n)
    k = np.abs(np.fft.fftfreq(n) * n)
    amp = np.where(k >= lo, np.maximum(k, 1e-9) ** (-beta), 0)
    return normalize(np.real(np.fft.ifft(np.fft.fft(white) * amp)))


def turbulence(n, seed, octaves=5, beta=1.0):
    """Sum of absolute band-limited noise: the folded look of stone."""
    out = np.zeros((n, n))
    for o in range(octaves):
        lo = 2 ** o
        band = spectral(n, beta, seed + o, lo=lo, hi=lo * 2) - 0.5
        out += np.abs(band) / (2 ** (o * 0.6))
    return normalize(out)


def marble_veins(n, seed, a=1, b=1, turb=1.0, width=10.0, rough=0.15):
    """Thin wandering veins: a periodic sine across the tile (a, b whole periods) bent by
    turbulence; width sets how thin (higher is thinner). Returns 0..1, 1 on a vein."""
    x, y = grid(n)
    t = spectral(n, 2.3, seed, lo=1) + rough * (spectral(n, 1.5, seed + 50, lo=3) - 0.5)
    phase = np.pi * (a * x + b * y) / n + turb * 2 * np.pi * t
    return (1 - np.abs(np.sin(phase))) ** width
