"""The 25 room surfaces: floors, walls and ceilings of the ten rooms. Everything repeats in
the room, so every picture is built from periodic noise and wrapped shapes and tiles
without seams (sideways at least; most in both directions)."""
import numpy as np

import tex
from tex import rgb, mix, lit, shade, spectral, smoothstep, grid, Canvas


def floor_tiles(n=256):
    """Diagonal glazed tiles, dark red and beige, in a diamond checker with grout."""
    x, y = grid(n)
    s = n / 4
    u = (x + y) / s
    v = (x - y) / s
    cu, cv = np.floor(u), np.floor(v)
    check = (cu + cv) % 2
    fu, fv = u - cu, v - cv
    edge = np.minimum(np.minimum(fu, 1 - fu), np.minimum(fv, 1 - fv)) * s / np.sqrt(2)
    grout = 1 - smoothstep(1.0, 2.2, edge)
    mott = spectral(n, 1.6, 11, lo=4)
    red = mix(rgb((122, 26, 22)), rgb((150, 44, 34)), mott)
    beige = mix(rgb((222, 204, 168)), rgb((238, 226, 196)), mott)
    pic = mix(beige, red, check)
    pic = mix(pic, rgb((92, 84, 74)), grout)
    # Tiles are slightly domed, lit from the upper left, with a glaze highlight.
    h = smoothstep(0.0, 5.0, edge) * 2.0
    pic = lit(pic, np.clip(shade(h, 0.8), 0.7, 1.3))
    pic = pic + 0.25 * tex.specular(h + mott * 0.6, 1.2, power=40)[..., None]
    return pic


def orange_plaster(n=256):
    """Trowelled plaster in swirls: warped noise lit as a relief, warm orange."""
    x, y = grid(n)
    base = spectral(n, 1.8, 21, lo=1)
    wx = (spectral(n, 2.4, 22, lo=1) - 0.5) * 60
    wy = (spectral(n, 2.4, 23, lo=1) - 0.5) * 60
    swirl = tex.warp(spectral(n, 1.4, 24, lo=2), wx, wy)
    swirl = tex.warp(swirl, wy * 0.5, -wx * 0.5)
    h = swirl * 5 + base * 2
    col = tex.ramp(0.6 * swirl + 0.4 * base, [(0, (196, 92, 26)), (0.5, (226, 130, 48)),
                                              (1, (244, 170, 84))])
    return lit(col, np.clip(shade(h, 1.4), 0.55, 1.35))


def white_stucco(n=256):
    """Knobbly white stucco: sharp little bumps over soft waves."""
    fine = spectral(n, 1.1, 31, lo=6)
    knobs = np.clip((fine - 0.55) * 3, 0, 1) ** 1.5
    waves = spectral(n, 2.0, 32, lo=1)
    h = tex.blur(knobs * 1.6 + waves * 5 + spectral(n, 1.4, 33, lo=3) * 1.5, 0.7)
    col = mix(rgb((224, 220, 208)), rgb((244, 242, 234)), waves)
    return lit(col, np.clip(shade(h, 0.8), 0.72, 1.15))


def straw(n=256):
    """A floor of dry straw: many thin stalks criss-crossing, lit and shadowed."""
    r = tex.rng(41)
    pic = np.broadcast_to(rgb((108, 80, 32)), (n, n, 3)).copy()
    shadowacc = np.zeros((n, n))
    for layer in range(7):
        c = Canvas(n, wrap=True)
        hl = Canvas(n, wrap=True)
        for _ in range(110):
            x0, y0 = r.uniform(0, n, 2)
            a = r.normal(0.3, 0.6) + (layer % 2) * 0.5
            length = r.uniform(40, 130)
            w = r.uniform(1.2, 2.6)
            bend = r.normal(0, 0.15)
            pts = []
            for k in range(6):
                t = k / 5 * length
                ang = a + bend * k / 5
                pts.append((x0 + np.cos(ang) * t, y0 + np.sin(ang) * t))
            c.line(pts, w)
            hl.line([(px - 0.3, py - 0.4) for px, py in pts], w * 0.35)
        m, hm = c.mask(), hl.mask()
        tone = r.uniform(0, 1) * 0.5 + layer / 12
        stalk = mix(rgb((196, 150, 64)), rgb((240, 212, 128)), tone)
        shadow = tex.blur(m, 1.5)
        pic = pic * (1 - 0.45 * shadow[..., None])
        pic = mix(pic, stalk, m)
        pic = mix(pic, rgb((252, 236, 170)), hm * 0.6)
        shadowacc += m
    noise = spectral(n, 1.0, 42, lo=8)
    return lit(pic, 0.9 + 0.2 * noise)


def fence_boards(n=256):
    """Weathered grey-brown fence boards standing side by side, with gaps, knots and nails."""
    x, y = grid(n)
    boards = 4
    bw = n / boards
    bi = np.floor(x / bw).astype(int)
    fx = x - bi * bw
    r = tex.rng(51)
    grain = spectral(n, 1.0, 52, ax=1.0, ay=10.0, lo=2)
    streak = spectral(n, 1.8, 53, ax=1.0, ay=4.0, lo=1)
    tone = r.uniform(-0.08, 0.08, boards)[bi]
    v = 0.5 * grain + 0.5 * streak + tone
    col = tex.ramp(v, [(0, (84, 72, 58)), (0.45, (128, 112, 92)), (0.75, (160, 146, 124)),
                       (1, (184, 172, 150))])
    # Knots: dark ovals with grain flowing round them.
    for k in range(5):
        kx = (r.integers(0, boards) + r.uniform(0.3, 0.7)) * bw
        ky = r.uniform(0, n)
        dx = x - kx
        dy = np.minimum(np.abs(y - ky), n - np.abs(y - ky))
        d = np.sqrt((dx / 4.0) ** 2 + (dy / 7.0) ** 2)
        col = mix(col, rgb((70, 54, 40)), np.exp(-d * d * 1.5) * 0.9)
        col = lit(col, 1 - 0.15 * np.exp(-((d - 1.6) ** 2) * 2))
    gap = 1 - smoothstep(0.0, 2.5, np.minimum(fx, bw - fx))
    col = mix(col, rgb((30, 24, 20)), gap)
    # Boards are rounded at their edges by weather.
    h = smoothstep(0, 6, np.minimum(fx, bw - fx)) * 3 + grain * 1.5
    col = lit(col, np.clip(shade(h, 1.0), 0.6, 1.3))
    # Two rusty nails per board at the rails.
    c = Canvas(n, wrap=True)
    for b in range(boards):
        for ny in (n * 0.2, n * 0.7):
            c.ellipse((b + 0.5) * bw, ny, 2.2, 2.2)
    nm = c.mask()
    col = mix(col, rgb((64, 44, 34)), nm)
    col = mix(col, rgb((140, 90, 60)), tex.blur(nm, 2.0) * 0.4 * (1 - nm))
    return col


def reeds(n=128):
    """Vertical reeds: round stalks of varying width with joints, tan and green."""
    x, y = grid(n)
    r = tex.rng(61)
    pic = np.broadcast_to(rgb((46, 40, 22)), (n, n, 3)).copy()
    pos = 0.0
    stalks = []
    while pos < n:
        w = r.uniform(5, 9)
        stalks.append((pos + w / 2, w))
        pos += w + r.uniform(0, 1.0)
    scale = n / pos  # squeeze so the stalks fill the tile exactly and wrap
    for i, (cx, w) in enumerate(stalks):
        cx *= scale
        w *= scale
        dx = np.abs(x - cx)
        dx = np.minimum(dx, n - dx)
        inside = np.clip((w / 2 - dx) / 1.0, 0, 1)
        u = np.clip(dx / (w / 2), 0, 1)
        roundness = np.sqrt(np.clip(1 - u * u, 0, 1))
        side = np.sign(x - cx) * np.where(np.abs(x - cx) > n / 2, -1, 1)
        light = 0.55 + 0.55 * roundness - 0.15 * side * u
        tone = r.uniform(0, 1)
        base = mix(rgb((176, 156, 92)), rgb((150, 158, 84)), tone)
        fib = spectral(n, 1.0, 62 + i, ax=1.0, ay=8.0, lo=2)
        col = lit(base * (0.85 + 0.3 * fib[..., None]), light)
        # Joints every so often, at a spacing that divides the tile height.
        period = n / r.integers(1, 3)
        joint_y = r.uniform(0, n)
        dj = np.abs(((y - joint_y) % period) - period / 2) - period / 2 + 1.5
        joint = np.clip(1 - np.abs(dj) / 1.5, 0, 1)
        col = mix(col, base * 0.55, joint * 0.8)
        pic = mix(pic, col, inside)
    return pic


def marble_pattern(n, seed, scale=3.0, turb=5.0, angle=0.6):
    x, y = grid(n)
    t1 = spectral(n, 1.5, seed, lo=1)
    t2 = spectral(n, 1.2, seed + 1, lo=2)
    turbv = (t1 - 0.5) * turb + (t2 - 0.5) * turb * 0.5
    # Direction with whole periods across the tile so veins wrap.
    k = int(round(scale))
    phase = 2 * np.pi * (k * x / n + (k - 1 if k > 1 else 1) * y / n * angle // 1)
    v = np.abs(np.sin(phase / 2 + turbv * 2))
    return v, t1


def veins(n, seed, count=3, sharp=18.0):
    """Thin marble veins: zero crossings of warped periodic noise."""
    out = np.zeros((n, n))
    for i in range(count):
        a = spectral(n, 1.7, seed + 10 * i, lo=1)
        w = (spectral(n, 1.5, seed + 10 * i + 1, lo=2) - 0.5) * 30
        a = tex.warp(a, w, -w)
        out = np.maximum(out, np.exp(-((a - 0.5) * sharp) ** 2) * (1 - 0.25 * i))
    return out


def marble_surface(n, seed, ground, cloud_col, vein_col, fine_col, a=1, b=1):
    """Polished marble: cloudy ground, a few soft bands, crisp veins and hairlines."""
    cloud = spectral(n, 2.0, seed, lo=1)
    pic = mix(rgb(ground), rgb(cloud_col), smoothstep(0.3, 0.9, cloud))
    band = tex.marble_veins(n, seed + 1, a, b, 0.55, 2.5)
    vein = tex.marble_veins(n, seed + 1, a, b, 0.55, 16.0, rough=0.08)
    vein2 = tex.marble_veins(n, seed + 3, a + 1, b, 0.7, 24.0, rough=0.1)
    fine = tex.marble_veins(n, seed + 2, b, -a, 0.9, 50.0, rough=0.06)
    vein = np.maximum(vein, vein2 * 0.7)
    pic = mix(pic, rgb(cloud_col), band * 0.35)
    pic = mix(pic, rgb(vein_col), vein * 0.85)
    pic = mix(pic, rgb(fine_col), fine * 0.6)
    return pic


def white_marble_tiles(n=128):
    """Four polished white marble slabs with fine grey veins and narrow joints."""
    x, y = grid(n)
    s = n / 2
    fx, fy = x % s, y % s
    edge = np.minimum(np.minimum(fx, s - fx), np.minimum(fy, s - fy))
    col = marble_surface(n, 71, (240, 238, 234), (218, 218, 222), (120, 124, 136), (160, 162, 170),
                         a=2, b=1)
    grout = 1 - smoothstep(0.3, 1.3, edge)
    col = mix(col, rgb((176, 172, 164)), grout)
    h = smoothstep(0, 2.0, edge)
    col = lit(col, np.clip(shade(h, 1.0), 0.8, 1.15))
    return col + 0.06 * tex.specular(h * 2, 1.0, power=30)[..., None]


def floral_wallpaper(n=128):
    """Rose stripes alternating with checked stripes on cream, two stripes per tile."""
    x, y = grid(n)
    pic = np.broadcast_to(rgb((238, 228, 204)), (n, n, 3)).copy()
    sw = n / 4
    stripe = np.floor(x / sw).astype(int) % 2
    # Checked (gingham) stripes: thin crossing bands.
    cx = (np.floor(x / 4) % 2)
    cy = (np.floor(y / 4) % 2)
    gingham = (cx + cy) / 2
    check = mix(rgb((238, 228, 204)), rgb((120, 150, 132)), gingham * 0.8)
    pic = mix(pic, check, (stripe == 1).astype(float))
    # Stripe edges: a thin dark green line.
    ex = np.minimum(x % sw, sw - (x % sw))
    pic = mix(pic, rgb((70, 100, 80)), np.exp(-ex * ex / 0.5) * 0.9)
    # Flowers in the plain stripes: petals round a centre, with leaves.
    petals = Canvas(n, wrap=True)
    centres = Canvas(n, wrap=True)
    leaves = Canvas(n, wrap=True)
    for col_i in (0, 2):
        cxp = (col_i + 0.5) * sw
        for j, fy in enumerate((n * 0.25, n * 0.75)):
            fxp = cxp + (4 if j else -4)
            for k in range(6):
                a = k / 6 * 2 * np.pi + j
                petals.ellipse(fxp + np.cos(a) * 5, fy + np.sin(a) * 5, 4.2, 4.2)
            centres.ellipse(fxp, fy, 3, 3)
            for s in (-1, 1):
                lx, ly = fxp + s * 9, fy + 9
                leaves.polygon([(fxp + s * 3, fy + 5), (lx, ly - 3), (lx + s * 4, ly + 3),
                                (lx - s * 2, ly + 4)])
    pm, cm, lm = petals.mask(), centres.mask(), leaves.mask()
    pic = mix(pic, rgb((86, 128, 80)), lm)
    pic = mix(pic, rgb((196, 70, 92)), pm)
    inner = tex.blur(pm, 1.0)
    pic = mix(pic, rgb((226, 118, 138)), np.clip(inner - 0.6, 0, 1) * 1.5 * pm)
    pic = mix(pic, rgb((240, 196, 80)), cm)
    paper = spectral(n, 1.0, 81, lo=8)
    return lit(pic, 0.94 + 0.08 * paper)


def grey_tiles(n=128):
    x, y = grid(n)
    s = n / 4
    ix, iy = np.floor(x / s), np.floor(y / s)
    fx, fy = x - ix * s, y - iy * s
    edge = np.minimum(np.minimum(fx, s - fx), np.minimum(fy, s - fy))
    r = tex.rng(91)
    tone = r.uniform(-0.12, 0.12, (4, 4))[iy.astype(int), ix.astype(int)]
    m1 = spectral(n, 1.1, 92, lo=6)
    m2 = spectral(n, 1.8, 93, lo=2)
    v = 0.6 * m1 + 0.4 * m2 + tone
    col = tex.ramp(v, [(0, (92, 94, 98)), (0.5, (140, 142, 146)), (1, (186, 188, 190))])
    speck = (spectral(n, 0.4, 94, lo=20) > 0.72).astype(float)
    col = mix(col, rgb((60, 60, 64)), speck * 0.5)
    grout = 1 - smoothstep(0.4, 1.4, edge)
    col = mix(col, rgb((210, 206, 196)), grout)
    h = smoothstep(0, 2.0, edge) * 1.5
    return lit(col, np.clip(shade(h, 1.0), 0.7, 1.25))


def brick_wall(n=256):
    x, y = grid(n)
    rows = 8
    rh = n / rows
    bw = n / 4
    row = np.floor(y / rh).astype(int)
    xo = x + (row % 2) * bw / 2
    col_i = np.floor(xo / bw).astype(int) % 4
    fx = xo % bw
    fy = y % rh
    mort = 3.0
    edge = np.minimum(np.minimum(fx, bw - fx), np.minimum(fy, rh - fy))
    r = tex.rng(101)
    tones = r.uniform(0, 1, (rows, 4))
    tone = tones[row, col_i]
    grit = spectral(n, 0.9, 102, lo=8)
    blot = spectral(n, 1.8, 103, lo=2)
    v = np.clip(0.55 * tone + 0.25 * grit + 0.2 * blot, 0, 1)
    brick = tex.ramp(v, [(0, (112, 40, 28)), (0.4, (150, 60, 38)), (0.75, (176, 86, 56)),
                         (1, (196, 118, 84))])
    mortar = mix(rgb((176, 168, 152)), rgb((140, 134, 122)), grit)
    # Rough brick edges: the mortar line wobbles with noise.
    rough = (spectral(n, 1.0, 104, lo=6) - 0.5) * 2.0
    m = 1 - smoothstep(mort * 0.5, mort * 0.5 + 1.2, edge + rough)
    pic = mix(brick, mortar, m)
    h = (1 - m) * 2.0 + grit * 0.8 - m * 0.5
    return lit(pic, np.clip(shade(h, 1.2), 0.55, 1.3))


def _stone_field(n, cells, seed, jitter, gap, palette, bulge=1.0, lumpy=0.4):
    pts = tex.jittered_points(n, cells, seed, jitter)
    # Warp the lookup so stones are irregular rather than perfect cells.
    wx = (spectral(n, 2.0, seed + 1, lo=1) - 0.5) * lumpy * n / cells
    wy = (spectral(n, 2.0, seed + 2, lo=1) - 0.5) * lumpy * n / cells
    x, y = grid(n)
    f1, f2, idx = tex.worley(n, pts, x + wx, y + wy)
    d = f2 - f1
    r = tex.rng(seed + 3)
    tones = r.uniform(0, 1, len(pts))[idx]
    grit = spectral(n, 1.0, seed + 4, lo=6)
    v = np.clip(0.6 * tones + 0.4 * grit, 0, 1)
    stone = tex.ramp(v, palette)
    joint = 1 - smoothstep(gap * 0.5, gap * 1.2, d)
    rise = np.clip(d / (n / cells * 0.45), 0, 1)
    h = (1 - (1 - rise) ** 2.5) * bulge * 8 + grit * 1.2 + spectral(n, 1.6, seed + 5, lo=3) * 2
    return stone, joint, h


def cobblestones(n=256):
    stone, joint, h = _stone_field(n, 8, 111, 0.7, 4.0,
                                   [(0, (86, 82, 78)), (0.5, (128, 122, 114)),
                                    (1, (164, 156, 140))], bulge=1.2, lumpy=0.3)
    pic = mix(stone, rgb((44, 40, 34)), joint)
    return lit(pic, np.clip(shade(h, 1.0), 0.45, 1.35))


def stone_wall(n=128):
    stone, joint, h = _stone_field(n, 5, 121, 0.9, 2.6,
                                   [(0, (96, 86, 72)), (0.35, (134, 118, 94)),
                                    (0.7, (160, 146, 122)), (1, (122, 118, 112))],
                                   bulge=1.0, lumpy=0.7)
    mortar = mix(rgb((168, 160, 142)), rgb((132, 124, 110)), spectral(n, 1.0, 125, lo=6))
    pic = mix(stone, mortar, joint)
    h = h * (1 - joint * 0.8)
    return lit(pic, np.clip(shade(tex.blur(h, 0.7), 0.8), 0.5, 1.3))


def black_marble(n=128):
    """Polished black marble (nero marquina): white veins and golden hairlines on black."""
    return marble_surface(n, 131, (10, 10, 13), (34, 33, 38), (222, 216, 204), (176, 150, 96),
                          a=2, b=-1)


def statue(n=256):
    """A classical marble bust with curled hair and a draped shoulder on a moulded plinth,
    lit from the upper left against black. Drawn narrow: the walls stretch it sideways."""
    cx = n / 2
    sq = 0.8  # horizontal squeeze

    def X(v):
        return cx + v * sq

    def part(draw, blur_r, height):
        c = Canvas(n)
        draw(c)
        m = c.mask()
        return m, tex.pil_blur(m, blur_r) * height + m * height * 0.3

    parts = []
    # Plinth: a block with a moulding at top and bottom.
    parts.append(part(lambda c: (c.polygon([(X(-40), 214), (X(40), 214), (X(40), 250), (X(-40), 250)]),
                                 c.polygon([(X(-46), 206), (X(46), 206), (X(46), 216), (X(-46), 216)]),
                                 c.polygon([(X(-46), 248), (X(46), 248), (X(46), 256), (X(-46), 256)])),
                      6, 16))
    # Socle between plinth and bust.
    parts.append(part(lambda c: (c.polygon([(X(-16), 206), (X(-24), 196), (X(24), 196), (X(16), 206)]),
                                 c.ellipse(X(0), 194, 30 * sq, 5)), 3, 14))
    # Chest and shoulders with the drapery.
    parts.append(part(lambda c: c.polygon([(X(-30), 192), (X(-66), 178), (X(-72), 160), (X(-62), 138),
                                           (X(-36), 124), (X(-14), 118), (X(14), 118), (X(36), 124),
                                           (X(62), 138), (X(72), 160), (X(66), 178), (X(30), 192)]),
                      12, 30))
    # Neck.
    parts.append(part(lambda c: c.polygon([(X(-19), 128), (X(-16), 96), (X(16), 96), (X(19), 128)]),
                      7, 34))
    # Head with ears, then the cap of curls.
    parts.append(part(lambda c: (c.ellipse(X(0), 74, 29 * sq, 35), c.ellipse(X(-28), 76, 5 * sq, 9),
                                 c.ellipse(X(28), 76, 5 * sq, 9)), 10, 44))
    r = tex.rng(143)
    curls = []
    for k in range(26):
        a = np.pi * (1.05 + 0.9 * k / 25)
        rr = 29 + r.uniform(-2, 3)
        curls.append((X(np.cos(a) * rr * 1.0), 66 + np.sin(a) * rr * 1.05, r.uniform(6, 8.5)))
    for k in range(12):
        curls.append((X(r.uniform(-22, 22)), r.uniform(38, 50), r.uniform(6, 8)))
    parts.append(part(lambda c: [c.ellipse(px, py, rad * sq, rad) for px, py, rad in curls], 3, 52))
    mask = np.zeros((n, n))
    h = np.zeros((n, n))
    for m, ph in parts:
        h = np.where(m > 0.5, np.maximum(h, ph), h * (1 - m) + ph * m)
        mask = np.maximum(mask, m)
    # Carved details as dents in the height: eyes, nose shadow, mouth, folds.
    d = Canvas(n)
    d.ellipse(X(-11), 71, 6 * sq, 3.5)
    d.ellipse(X(11), 71, 6 * sq, 3.5)
    d.line([(X(-7), 95), (X(7), 95)], 1.6)
    for fold in ([(-60, 150), (-30, 170), (0, 186)], [(-52, 138), (-20, 160), (10, 178)],
                 [(-40, 128), (-8, 148), (24, 168), (50, 150)], [(20, 124), (40, 150)]):
        d.line([(X(px), py) for px, py in fold], 2.2)
    dent = tex.pil_blur(d.mask(), 1.5)
    nose = Canvas(n)
    nose.polygon([(X(-3), 70), (X(3), 70), (X(6), 88), (X(-6), 88)])
    h = h - dent * 8 + tex.pil_blur(nose.mask(), 2) * 6
    s = shade(h, 0.5, light=(-0.7, -0.6, 0.7), wrap=False)
    # Shadow under the chin on the neck.
    chin = np.roll(tex.pil_blur(parts[4][0], 3), 6, axis=0) * parts[3][0] * (1 - parts[4][0])
    cloud = spectral(n, 1.8, 141, lo=2)
    marble = mix(rgb((224, 220, 210)), rgb((242, 240, 234)), cloud)
    marble = mix(marble, rgb((176, 172, 166)), tex.marble_veins(n, 142, 1, 2, 0.6, 20) * 0.5)
    bust = lit(marble, np.clip(s, 0.15, 1.35) * (1 - 0.5 * chin))
    x, y = grid(n)
    glow = np.exp(-(((x - cx) / 100) ** 2 + ((y - 100) / 110) ** 2)) * 0.16
    back = rgb((6, 6, 8)) + glow[..., None] * rgb((90, 84, 76))
    return mix(back, bust, mask)


def moon(n=256):
    """Grey regolith with craters of all sizes, a few dark maria, lit low from the left."""
    r = tex.rng(151)
    x, y = grid(n)
    h = spectral(n, 2.0, 152, lo=1) * 8 + spectral(n, 1.1, 153, lo=8) * 1.0
    # Many small craters and a few large ones, largest first so small ones sit on top.
    sizes = np.sort(2.0 * (36 / 2.0) ** (r.uniform(0, 1, 90) ** 2.2))[::-1]
    for rad in sizes:
        cxp, cyp = r.uniform(0, n, 2)
        dx = np.abs(x - cxp)
        dy = np.abs(y - cyp)
        dx = np.minimum(dx, n - dx)
        dy = np.minimum(dy, n - dy)
        d = np.sqrt(dx * dx + dy * dy) / rad
        depth = rad * 0.35
        # A bowl with a flat floor, a sharp rim, and ejecta falling off outside.
        bowl = np.where(d < 1, np.maximum(d * d, 0.25) - 1.0, 0.0) * depth
        rim = np.where(d < 1, np.exp(-((d - 1) / 0.12) ** 2),
                       np.exp(-((d - 1) / 0.35))) * depth * 0.35
        h += bowl + rim * (d < 3)
    albedo = spectral(n, 1.8, 154, lo=1)
    maria = smoothstep(0.55, 0.75, spectral(n, 2.4, 155, lo=1))
    col = tex.ramp(albedo, [(0, (108, 108, 110)), (0.6, (156, 154, 150)), (1, (188, 186, 180))])
    col = mix(col, rgb((86, 86, 90)), maria * 0.6)
    # Low sun from the left: crater walls cast shadows across their floors.
    rise = np.tan(np.radians(30))
    shadow = np.zeros((n, n), bool)
    for d in range(1, 48):
        shadow |= np.roll(h, d, axis=1) - d * rise > h + 0.3
    shadow = tex.blur(shadow.astype(float), 0.8)
    light = np.clip(shade(h, 0.6, light=(-0.9, -0.2, 0.45)), 0.15, 1.6)
    return lit(col, light * (1 - 0.6 * shadow))


def sunset(n=256):
    """A dark red evening sky: deep crimson above, glowing orange at the horizon, with
    long streaks of cloud lit from below and a low sun."""
    x, y = grid(n)
    t = y / (n - 1)
    sky = tex.ramp(t, [(0, (36, 6, 20)), (0.4, (96, 14, 24)), (0.7, (170, 38, 26)),
                       (0.88, (226, 96, 36)), (1, (246, 150, 64))])
    streak = spectral(n, 1.8, 161, ax=7.0, ay=1.0, lo=1)
    fine = spectral(n, 1.2, 162, ax=5.0, ay=1.0, lo=2)
    dens = smoothstep(0.42, 0.75, 0.75 * streak + 0.25 * fine) * smoothstep(0.05, 0.45, t)
    cloud_col = tex.ramp(t, [(0, (52, 8, 26)), (0.6, (74, 12, 30)), (1, (110, 28, 36))])
    sky = mix(sky, cloud_col, dens * 0.85)
    # Lower edges of the clouds catch the sun.
    rim = np.clip(dens - np.roll(dens, -2, axis=0), 0, 1)
    sky = sky + (rim * t)[..., None] * rgb((255, 120, 40))
    # The sun sits on the seam: a wall shows the picture twice side by side, and so one whole
    # sun in its middle instead of two.
    sx, sy = 0.0, n * 0.88
    dx = np.minimum(np.abs(x - sx), n - np.abs(x - sx))
    d = np.sqrt(dx * dx + (y - sy) ** 2)
    sky = sky + (np.exp(-(d / 70) ** 2) * 0.5)[..., None] * rgb((255, 130, 50))
    disc = 1 - smoothstep(20, 21.5, d)
    sky = mix(sky, rgb((255, 226, 156)), disc * (1 - dens * 0.5))
    return sky


def starfield(n=256):
    r = tex.rng(171)
    neb = spectral(n, 1.6, 172, lo=1)
    neb2 = spectral(n, 1.3, 173, lo=2)
    sky = mix(rgb((2, 3, 10)), rgb((24, 14, 46)), smoothstep(0.5, 0.9, neb) * 0.9)
    sky = sky + (smoothstep(0.6, 1.0, neb2) * 0.12)[..., None] * rgb((40, 90, 160))
    c_stars = np.zeros((n, n, 3))
    x, y = grid(n)
    for _ in range(520):
        sx, sy = r.uniform(0, n, 2)
        b = r.uniform(0, 1) ** 3
        size = 0.5 + 1.6 * b
        tint = [rgb((255, 255, 255)), rgb((190, 210, 255)), rgb((255, 228, 190))][r.integers(0, 3)]
        x0, y0 = int(sx), int(sy)
        for oy in range(-3, 4):
            for ox in range(-3, 4):
                px, py = (x0 + ox) % n, (y0 + oy) % n
                d2 = (x0 + ox + 0.5 - sx) ** 2 + (y0 + oy + 0.5 - sy) ** 2
                c_stars[py, px] += tint * (0.25 + b) * np.exp(-d2 / (size * size * 0.5))
    # A few bright stars with little spikes.
    for _ in range(6):
        sx, sy = r.uniform(0, n, 2)
        dx = np.minimum(np.abs(x - sx), n - np.abs(x - sx))
        dy = np.minimum(np.abs(y - sy), n - np.abs(y - sy))
        spike = np.exp(-dx * dx / 0.6) * np.exp(-dy / 6) + np.exp(-dy * dy / 0.6) * np.exp(-dx / 6)
        c_stars += (spike * 0.8 + np.exp(-(dx * dx + dy * dy) / 3.0))[..., None]
    return sky + c_stars


def water_caustics(n=128):
    pts = tex.jittered_points(n, 6, 181, 0.9)
    wx = (spectral(n, 2.0, 182, lo=1) - 0.5) * 14
    wy = (spectral(n, 2.0, 183, lo=1) - 0.5) * 14
    f1, f2, _ = tex.worley(n, pts)
    d = tex.warp(f2 - f1, wx, wy)
    lines = np.exp(-(d / 2.2) ** 2)
    pts2 = tex.jittered_points(n, 4, 184, 0.9)
    g1, g2, _ = tex.worley(n, pts2)
    lines2 = np.exp(-(tex.warp(g2 - g1, -wy, wx) / 3.0) ** 2) * 0.5
    depth = spectral(n, 1.8, 185, lo=1)
    col = mix(rgb((8, 70, 120)), rgb((20, 118, 156)), depth)
    light = np.clip(lines + lines2, 0, 1.2)
    return col + light[..., None] * rgb((150, 220, 230))


def aurora(n=128):
    """Folded curtains of green light fringed with violet above, over a dark starry sky."""
    x, y = grid(n)
    r = tex.rng(191)
    sky = tex.ramp(y / (n - 1), [(0, (8, 6, 26)), (0.5, (6, 12, 30)), (1, (8, 16, 30))])
    pic = sky.copy()
    for _ in range(70):
        sx, sy = r.integers(0, n, 2)
        pic[sy, sx] += r.uniform(0.2, 0.7)
    for band_i, (cy0, amp, seed, gain) in enumerate(((0.72, 0.06, 192, 1.0), (0.40, 0.05, 196, 0.6))):
        ph = r.uniform(0, 2 * np.pi, 3)
        wave = sum(np.sin(2 * np.pi * kk * x / n + p) / kk for kk, p in zip((1, 2, 3), ph))
        base = (cy0 + amp * wave) * n
        rays = spectral(n, 1.4, seed, ax=1.0, ay=30.0, lo=2)
        rays = 0.3 + 0.9 * smoothstep(0.35, 0.85, rays)
        fold = (spectral(n, 1.6, seed + 1, ax=1.0, ay=30.0, lo=2) - 0.5) * n * 0.06
        up = base + fold - y  # height above the curtain's lower edge
        height = n * 0.16
        curtain = np.where(up > 0, np.exp(-up / height) * (1 - np.exp(-up / 1.5)) * (1 + 1.2 * np.exp(-up / 6.0)),
                           np.exp(up / 4.0) * 0.3)
        curtain = curtain * rays
        colour = tex.ramp(np.clip(up / height, 0, 1.5) / 1.5,
                          [(0, (120, 255, 160)), (0.25, (60, 230, 120)), (0.55, (70, 150, 170)),
                           (0.8, (150, 70, 200)), (1, (170, 60, 200))])
        pic = pic + colour * (curtain * gain * 1.2)[..., None]
    return pic


def grass(n=256):
    """Dense grass seen from above: blades in many greens, darker in the gaps."""
    r = tex.rng(201)
    pic = mix(rgb((24, 52, 14)), rgb((40, 72, 20)), spectral(n, 1.5, 202, lo=2))
    for layer in range(6):
        c = Canvas(n, wrap=True)
        for _ in range(260):
            x0, y0 = r.uniform(0, n, 2)
            a = r.uniform(0, 2 * np.pi)
            length = r.uniform(10, 26)
            bend = r.normal(0, 0.4)
            w = r.uniform(1.2, 2.2)
            pts = [(x0 + np.cos(a + bend * k / 4) * length * k / 4,
                    y0 + np.sin(a + bend * k / 4) * length * k / 4) for k in range(5)]
            c.line(pts, w)
        m = c.mask()
        tone = layer / 5
        blade = mix(rgb((52, 110, 26)), rgb((120, 176, 52)), tone * 0.8 + r.uniform(0, 0.2))
        pic = pic * (1 - 0.35 * tex.blur(m, 1.2)[..., None])
        pic = mix(pic, blade, m)
    patches = spectral(n, 1.8, 203, lo=1)
    return lit(pic, 0.8 + 0.35 * patches)


def mountain_dusk(n=256):
    """A snowy range against a dusk sky from violet to apricot, with darker wooded hills
    in front and the first stars; it wraps sideways around the room."""
    x, y = grid(n)
    t = y / (n - 1)
    sky = tex.ramp(t, [(0, (26, 24, 66)), (0.3, (70, 50, 108)), (0.5, (176, 94, 116)),
                       (0.62, (240, 156, 112)), (0.75, (252, 196, 140)), (1, (252, 210, 160))])
    r = tex.rng(211)
    for _ in range(45):
        sx, sy = r.uniform(0, n), r.uniform(0, n * 0.28)
        sky[int(sy), int(sx)] += r.uniform(0.15, 0.55) * (1 - sy / (n * 0.3))
    # Ridge line: broad peaks plus detail, as heights in pixels from the top.
    ridge = (n * 0.62 - n * 0.34 * (tex.spectral1d(n, 1.9, 212) - 0.4)
             - n * 0.05 * (tex.spectral1d(n, 1.2, 213, lo=6) - 0.5))
    peak = ridge[None, :]
    mtn = smoothstep(-0.7, 0.7, y - peak)
    below = np.clip((y - peak) / (n * 0.4), 0, 1)
    # The face of the range: ridges running down from the peaks, lit by the afterglow
    # from the right.
    relief = (spectral(n, 1.9, 214, ax=1.0, ay=0.45, lo=2) * 10
              + spectral(n, 1.3, 218, lo=6) * 2.5 - below * 6)
    light = np.clip(shade(relief, 1.6, light=(0.8, -0.5, 0.6)), 0.35, 1.5)
    rock = tex.ramp(below, [(0, (104, 84, 116)), (0.5, (72, 60, 96)), (1, (44, 38, 70))])
    rock = lit(rock, light)
    snow_line = n * 0.42 + n * 0.05 * (tex.spectral1d(n, 1.5, 215) - 0.5)
    snow = smoothstep(snow_line[None, :] + 16, snow_line[None, :] + 2, y)
    snow = snow * smoothstep(0.8, 1.1, light) + snow * 0.35
    snowcol = lit(np.broadcast_to(rgb((246, 214, 218)), (n, n, 3)), np.clip(light, 0.6, 1.15))
    m_col = mix(rock, snowcol, np.clip(snow, 0, 1))
    pic = mix(sky, m_col, mtn)
    near = n * 0.82 - n * 0.1 * (tex.spectral1d(n, 1.6, 216) - 0.5) - n * 0.015 * (tex.spectral1d(n, 0.8, 217, lo=20) - 0.5)
    hill = smoothstep(-0.7, 0.7, y - near[None, :])
    hill_col = tex.ramp(np.clip((y - near[None, :]) / 40, 0, 1), [(0, (46, 40, 62)), (1, (18, 16, 28))])
    haze = np.exp(-((y - near[None, :] + 4) / 16) ** 2) * (1 - hill) * mtn
    pic = pic + haze[..., None] * rgb((90, 60, 80))
    return mix(pic, hill_col, hill)


def clouds(n=128):
    """An overcast sky: heaped grey clouds with lighter tops over darker gaps."""
    v = spectral(n, 2.0, 221, lo=1)
    d = spectral(n, 1.4, 222, lo=3)
    dens = np.clip((0.7 * v + 0.3 * d - 0.3) * 2.2, 0, 1)
    h = tex.blur(dens, 1.5) * 6
    s = np.clip(shade(h, 0.5, light=(-0.3, -0.9, 0.9)), 0.75, 1.2)
    col = tex.ramp(dens, [(0, (84, 92, 106)), (0.4, (128, 132, 140)), (0.8, (188, 190, 196)),
                          (1, (222, 224, 228))])
    return lit(col, s)


def diamond_plate(n=256):
    """Steel tread plate: raised lozenges in alternating directions on brushed metal."""
    x, y = grid(n)
    cell = n / 8
    ix, iy = np.floor(x / cell), np.floor(y / cell)
    fx, fy = x / cell - ix - 0.5, y / cell - iy - 0.5
    flip = ((ix + iy) % 2) * 2 - 1
    ang = np.pi / 4 * flip
    u = fx * np.cos(ang) + fy * np.sin(ang)
    v = -fx * np.sin(ang) + fy * np.cos(ang)
    # Pointed at the ends, rounded across: a blend of a diamond and an ellipse.
    d = 0.5 * (np.abs(u) / 0.42 + np.abs(v) / 0.09) + 0.5 * np.sqrt((u / 0.40) ** 2 + (v / 0.085) ** 2)
    h = np.sqrt(np.clip(1 - d * d, 0, 1)) * 3.0
    brush = spectral(n, 0.8, 231, ax=12.0, ay=1.0, lo=2)
    base = mix(rgb((132, 136, 142)), rgb((176, 180, 186)), brush)
    s = shade(tex.blur(h, 0.6), 1.0)
    col = lit(base, np.clip(s, 0.55, 1.45))
    col = col + 0.35 * tex.specular(tex.blur(h, 0.6), 1.0, power=30)[..., None]
    scuff = spectral(n, 1.6, 232, lo=2)
    return lit(col, 0.88 + 0.2 * scuff)


def jigsaw(n=64):
    """Four interlocking pieces per tile in four muted colours; every edge has one knob, and the
    knobs on the tile's edges reach into the next tile, so the pieces wrap."""
    x, y = grid(n)
    s = n / 2
    piece = (np.floor(y / s).astype(int) % 2) * 2 + (np.floor(x / s).astype(int) % 2)
    rad = s * 0.19
    off = s * 0.14

    def cell_at(px, py):
        return (int(np.floor(py / s)) % 2) * 2 + int(np.floor(px / s)) % 2

    # Vertical edges at x = 0 and x = s for both rows; horizontal ones at y = 0 and y = s.
    dirs = [1, -1, -1, 1, 1, 1, -1, -1]
    k = 0
    for ex in (0.0, s):
        for row in (0, 1):
            d = dirs[k]
            k += 1
            cy = (row + 0.5) * s
            kx = ex + d * off
            dx = np.minimum(np.abs(x - kx), n - np.abs(x - kx))
            inside = dx ** 2 + (y - cy) ** 2 < rad ** 2
            piece = np.where(inside, cell_at(ex - d * 2, cy), piece)
    for ey in (0.0, s):
        for col_i in (0, 1):
            d = dirs[k]
            k += 1
            cx = (col_i + 0.5) * s
            ky = ey + d * off
            dy = np.minimum(np.abs(y - ky), n - np.abs(y - ky))
            inside = (x - cx) ** 2 + dy ** 2 < rad ** 2
            piece = np.where(inside, cell_at(cx, ey - d * 2), piece)
    # Muted tones that no block colour repeats (blocks: hues 344, 120, 249, 64, 299, 202, all
    # saturated): terracotta, olive and sea green sit 25 degrees or more from every block hue,
    # the slate is too grey to be taken for a blue block.
    colours = np.array([rgb((178, 128, 104)), rgb((138, 160, 110)), rgb((104, 150, 134)),
                        rgb((126, 134, 146))])
    pic = colours[piece]
    edge = np.zeros((n, n))
    for axis in (0, 1):
        for sh in (1, -1):
            edge = np.maximum(edge, (np.roll(piece, sh, axis=axis) != piece).astype(float))
    height = 1 - np.clip(tex.blur(edge, 1.0) * 2.5, 0, 1)
    pic = lit(pic, np.clip(shade(height, 2.5), 0.6, 1.4))
    pic = mix(pic, rgb((28, 24, 22)), tex.blur(edge, 0.5) * 0.8)
    card = spectral(n, 1.0, 241, lo=4)
    return lit(pic, 0.93 + 0.1 * card)


def portrait(n=128):
    """A studio portrait photograph of a young woman with long dark hair and a pearl
    necklace, in a thin white photo border: soft light from the upper left, the room behind
    her out of focus, film grain. Made at twice the size and reduced."""
    big = _portrait_painting(n * 2)
    from PIL import Image
    img = Image.fromarray(tex_u8(big)).resize((n, n), Image.LANCZOS)
    pic = np.asarray(img, np.float64) / 255.0
    # Film grain: mostly in the brightness, a little in the colour, finer than a pixel's
    # neighbours so it reads as grain and not as texture.
    r = tex.rng(255)
    pic = pic + r.standard_normal((n, n))[..., None] * 0.026 + r.standard_normal((n, n, 3)) * 0.008
    x, y = grid(n)
    edge = np.minimum(np.minimum(x, n - 1 - x), np.minimum(y, n - 1 - y))
    pic = mix(pic, rgb((246, 242, 232)), (edge < 4).astype(float))
    return mix(pic, rgb((196, 190, 178)), ((edge >= 3.5) & (edge < 4.5)).astype(float) * 0.5)


def tex_u8(p):
    return (np.clip(p, 0, 1) * 255 + 0.5).astype(np.uint8)


def _portrait_painting(n):
    k = n / 128.0  # drawn in 128-unit coordinates
    x, y = grid(n)
    X, Y = x / k, y / k
    cx = 64.0

    # Every shape keeps a soft edge: a lens draws no hard lines.
    def m(draw, blur=0.0):
        c = Canvas(n, scale=2)
        c_draw = _Scaled(c, k)
        draw(c_draw)
        return tex.pil_blur(c.mask(), max(blur, 0.45) * k)

    # The room behind her, far out of focus: a warm lit wall and the round blurs of lamps.
    bg = tex.ramp(np.clip(np.sqrt((X - 40) ** 2 + (Y - 30) ** 2) / 110, 0, 1),
                  [(0, (168, 152, 128)), (0.5, (112, 100, 88)), (1, (52, 46, 44))])
    r = tex.rng(254)
    lamps = np.zeros((n, n))
    for _ in range(12):
        lx, ly, rad = r.uniform(0, 128), r.uniform(0, 80), r.uniform(4, 10)
        lamps += smoothstep(rad, rad * 0.8, np.sqrt((X - lx) ** 2 + (Y - ly) ** 2)) * r.uniform(0.2, 0.45)
    bg = bg + np.clip(lamps, 0, 0.7)[..., None] * rgb((255, 222, 170))
    pic = tex.blur(bg, 3.0 * k)
    skin = rgb((236, 190, 156))
    skin_shadow = rgb((184, 124, 98))
    # Hair behind the head, falling to the shoulders.
    hair_back = m(lambda c: (c.ellipse(cx, 52, 33, 37),
                             c.polygon([(cx - 33, 50), (cx - 40, 112), (cx - 22, 118), (cx + 22, 118),
                                        (cx + 40, 112), (cx + 33, 50)])), 0.6)
    strands = tex.blur(spectral(n, 1.2, 251, ax=1.0, ay=8.0, lo=3), 0.6 * k)
    hair = tex.ramp(strands, [(0, (28, 16, 12)), (0.5, (58, 34, 22)), (1, (104, 66, 40))])
    sheen = np.exp(-((np.sqrt((X - cx + 8) ** 2 + (Y - 54) ** 2) - 30) / 5) ** 2) * smoothstep(66, 40, Y)
    hair = hair + sheen[..., None] * rgb((60, 40, 26)) * strands[..., None]
    pic = mix(pic, hair * 0.8, hair_back)
    # Shoulders in a dark red dress with a scooped neckline.
    body = m(lambda c: c.polygon([(cx - 66, 128), (cx - 60, 108), (cx - 36, 98), (cx - 12, 94),
                                  (cx + 12, 94), (cx + 36, 98), (cx + 60, 108), (cx + 66, 128)]), 0.5)
    dress = tex.ramp(spectral(n, 1.8, 252, lo=2), [(0, (88, 14, 30)), (1, (150, 30, 50))])
    dress = lit(dress, 0.8 + 0.4 * np.clip(1 - np.abs(X - cx) / 70, 0, 1))
    neck = m(lambda c: c.polygon([(cx - 11, 104), (cx - 10, 72), (cx + 10, 72), (cx + 11, 104)]), 0.5)
    chest = m(lambda c: c.ellipse(cx, 100, 24, 12), 0.5)
    pic = mix(pic, dress, body)
    bare = np.clip(neck + chest * body, 0, 1)
    neck_shade = 0.75 + 0.25 * smoothstep(76, 92, Y)
    side = 1 - 0.12 * smoothstep(cx - 6, cx + 10, X)
    pic = mix(pic, lit(np.broadcast_to(skin, pic.shape), neck_shade * side), bare)
    # Pearls along the neckline.
    pearls = []
    for i in range(13):
        t = (i - 6) / 6.0
        pearls.append((cx + t * 15, 96 + 6 * (1 - t * t)))
    pm = m(lambda c: [c.ellipse(px, py, 1.8, 1.8) for px, py in pearls])
    pearl_hl = m(lambda c: [c.ellipse(px - 0.5, py - 0.6, 0.7, 0.7) for px, py in pearls])
    pic = mix(pic, rgb((214, 208, 196)), pm)
    pic = mix(pic, rgb((255, 255, 250)), pearl_hl)
    # The face: an oval narrowing to the chin, modelled by light from the upper left.
    face = m(lambda c: (c.ellipse(cx, 54, 22, 25),
                        c.polygon([(cx - 21, 58), (cx - 8, 82), (cx, 84), (cx + 8, 82), (cx + 21, 58)])), 0.4)
    fh = tex.pil_blur(face, 6 * k) * 10 * k
    fs = shade(fh, 0.7, light=(-0.35, -0.45, 0.9), wrap=False)
    face_col = mix(skin_shadow, skin, np.clip((fs - 0.5) / 0.5, 0, 1))
    pic = mix(pic, face_col, face)
    # The key light models her: the far side of the face turns into shadow.
    pic = lit(pic, 1 - 0.3 * smoothstep(cx - 6, cx + 24, X) * face)
    # Jaw shadow on the neck.
    jaw = np.roll(face, int(4 * k), axis=0) * (1 - face) * bare
    pic = lit(pic, 1 - 0.35 * tex.pil_blur(jaw, 2 * k))
    cheeks = m(lambda c: (c.ellipse(cx - 12, 66, 6, 4), c.ellipse(cx + 12, 66, 6, 4)), 3)
    pic = mix(pic, rgb((230, 140, 130)), cheeks * 0.45)
    # Eyes: almond whites, iris, pupil, a catch-light, a dark upper lid with lashes.
    def almond(c, ex, ey):
        c.polygon([(ex - 6, ey), (ex - 3, ey - 2.6), (ex + 2, ey - 2.8), (ex + 6, ey - 0.4),
                   (ex + 2, ey + 2.0), (ex - 3, ey + 1.9)])
    eyes = [(cx - 10, 55), (cx + 10, 55)]
    whites = m(lambda c: [almond(c, ex, ey) for ex, ey in eyes])
    iris = m(lambda c: [c.ellipse(ex, ey - 0.2, 2.5, 2.5) for ex, ey in eyes]) * whites
    pupil = m(lambda c: [c.ellipse(ex, ey - 0.2, 1.1, 1.1) for ex, ey in eyes]) * whites
    glint = m(lambda c: [c.ellipse(ex - 0.9, ey - 1.0, 0.5, 0.5) for ex, ey in eyes])
    lids = m(lambda c: [c.line([(ex - 6.5, ey + 0.2), (ex - 3, ey - 2.9), (ex + 2, ey - 3.1),
                                (ex + 6.5, ey - 0.6)], 1.0) for ex, ey in eyes])
    sockets = m(lambda c: [c.ellipse(ex, ey - 2, 8, 5) for ex, ey in eyes], 2.5)
    pic = lit(pic, 1 - 0.18 * sockets * face)
    pic = mix(pic, rgb((240, 234, 228)), whites)
    pic = mix(pic, rgb((74, 98, 66)), iris)
    pic = mix(pic, rgb((14, 10, 8)), pupil)
    pic = mix(pic, rgb((255, 255, 255)), glint * 0.9)
    pic = mix(pic, rgb((52, 32, 26)), lids * 0.6)
    brows = m(lambda c: [c.line([(ex - 7, ey - 6), (ex - 2, ey - 8), (ex + 5, ey - 7)], 1.3)
                         for ex, ey in [(cx - 10, 55)]] + [c.line([(cx + 3, 47), (cx + 8, 46.8), (cx + 17, 49)], 1.3)])
    pic = mix(pic, rgb((66, 40, 28)), tex.pil_blur(brows, 0.6 * k) * 0.75)
    # Nose: a shadow down its right side and two small nostrils.
    nose_sh = m(lambda c: c.polygon([(cx + 1.5, 58), (cx + 3, 58), (cx + 3.5, 68), (cx + 1.5, 69.5)]), 1.6)
    nostrils = m(lambda c: (c.ellipse(cx - 2.5, 70, 1.2, 0.7), c.ellipse(cx + 2.5, 70, 1.2, 0.7)), 0.3)
    pic = lit(pic, 1 - 0.16 * nose_sh * face - 0.35 * nostrils)
    tip = m(lambda c: c.ellipse(cx - 0.8, 67.5, 1.4, 1.0), 1.0)
    pic = pic + (tip * 0.08)[..., None]
    # Lips: the upper darker, the lower fuller with a highlight.
    upper = m(lambda c: c.polygon([(cx - 7, 76.5), (cx - 3, 74.4), (cx, 75.2), (cx + 3, 74.4),
                                   (cx + 7, 76.5), (cx, 77)]), 0.3)
    lower = m(lambda c: c.polygon([(cx - 6.5, 76.8), (cx, 77.2), (cx + 6.5, 76.8), (cx + 3, 79.6),
                                   (cx - 3, 79.6)]), 0.3)
    pic = mix(pic, rgb((160, 56, 62)), upper)
    pic = mix(pic, rgb((196, 82, 86)), lower)
    lip_hl = m(lambda c: c.ellipse(cx - 1.5, 78.2, 2.2, 0.6), 0.6)
    pic = mix(pic, rgb((236, 150, 150)), lip_hl * 0.7)
    # Hair in front: a side parting sweeping over the forehead, locks down both cheeks.
    fringe = m(lambda c: (c.polygon([(cx - 25, 58), (cx - 24, 38), (cx - 12, 27), (cx + 4, 25),
                                     (cx + 20, 30), (cx + 26, 44), (cx + 25, 60), (cx + 20, 44),
                                     (cx + 10, 36), (cx - 6, 38), (cx - 16, 46), (cx - 21, 62)]),
                          c.polygon([(cx + 20, 48), (cx + 26, 50), (cx + 28, 96), (cx + 20, 92)]),
                          c.polygon([(cx - 20, 52), (cx - 26, 50), (cx - 30, 96), (cx - 22, 94)])), 0.5)
    pic = mix(pic, hair, fringe)
    # Photographic light: a broad soft key from the upper left falling off across her, a
    # rim of light on the hair's far side, and the lens's gentle vignette.
    key = 0.8 + 0.32 * smoothstep(150, 30, X + 0.6 * Y)
    rim = smoothstep(cx + 18, cx + 30, X) * (1 - smoothstep(cx + 30, cx + 38, X)) * hair_back
    vig = 1 - 0.28 * smoothstep(40, 100, np.sqrt((X - cx) ** 2 + (Y - 58) ** 2))
    pic = lit(pic, key * vig) + (0.12 * tex.pil_blur(rim, 2 * k))[..., None] * rgb((255, 230, 200))
    # The lens is a little soft, and the film's curve warms the lights and cools the shadows.
    pic = tex.blur(pic, 0.3 * k)
    lum = pic.mean(axis=2, keepdims=True)
    pic = pic + (lum - 0.5) * 0.12 + (lum - 0.45) * np.array([0.05, 0.0, -0.05])
    return np.clip(pic, 0, 1)


class _Scaled:
    """Draws on a canvas in 128-unit coordinates whatever its size."""

    def __init__(self, canvas, k):
        self.c, self.k = canvas, k

    def polygon(self, pts):
        self.c.polygon([(px * self.k, py * self.k) for px, py in pts])

    def line(self, pts, width):
        self.c.line([(px * self.k, py * self.k) for px, py in pts], width * self.k)

    def ellipse(self, cx, cy, rx, ry):
        self.c.ellipse(cx * self.k, cy * self.k, rx * self.k, ry * self.k)


# bitmap id -> builder, in the order of the room slots 0..24.
SURFACES = [
    (179, floor_tiles), (177, orange_plaster), (178, white_stucco), (180, straw),
    (181, fence_boards), (182, reeds), (191, white_marble_tiles), (192, floral_wallpaper),
    (190, grey_tiles), (187, brick_wall), (188, cobblestones), (186, stone_wall),
    (184, black_marble), (185, statue), (199, moon), (200, sunset), (198, starfield),
    (201, water_caustics), (202, aurora), (194, grass), (195, mountain_dusk), (193, clouds),
    (196, diamond_plate), (197, jigsaw), (189, portrait),
]


def all_surfaces():
    return {bid: build() for bid, build in SURFACES}
