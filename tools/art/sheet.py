"""The contact sheet: every bitmap at a common size with its id, grouped as the game uses
them, in one PNG for the documentation."""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

import tex

CELL = 128
PAD = 10
LABEL = 18
COLS = 9


def contact_sheet(groups, path):
    """groups: [(title, [(id, picture)])]."""
    title_font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 18)
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13)
    rows = sum((len(items) + COLS - 1) // COLS for _, items in groups)
    w = COLS * (CELL + PAD) + PAD
    h = rows * (CELL + PAD + LABEL) + len(groups) * 30 + PAD
    sheet = Image.new("RGB", (w, h), (40, 40, 44))
    d = ImageDraw.Draw(sheet)
    y = PAD
    for title, items in groups:
        d.text((PAD, y), title, font=title_font, fill=(236, 236, 236))
        y += 30
        for i, (bid, pic) in enumerate(items):
            col, row = i % COLS, i // COLS
            if col == 0 and i:
                y += CELL + PAD + LABEL
            img = Image.fromarray(tex_u8(pic))
            ph, pw = pic.shape[:2]
            label = "%d  (%dx%d)" % (bid, pw, ph)
            img = img.resize((CELL, CELL), Image.LANCZOS if pw > CELL else Image.NEAREST)
            x = PAD + col * (CELL + PAD)
            sheet.paste(img, (x, y))
            d.text((x, y + CELL + 3), label, font=font, fill=(200, 200, 200))
        y += CELL + PAD + LABEL
    sheet.save(path, optimize=False)


def tex_u8(pic):
    return (np.clip(pic, 0, 1) * 255 + 0.5).astype(np.uint8)
