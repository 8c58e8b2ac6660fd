"""Regenerates every picture and sound of the game, and the contact sheet, into a folder
laid out like the repository (resources/..., docs/art-sheet.png). Deterministic: fixed
seeds and no clock, so the same run writes the same bytes."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import banners  # noqa: E402
import bmpfile  # noqa: E402
import icon  # noqa: E402
import sheet  # noqa: E402
import sounds  # noqa: E402
import surfaces  # noqa: E402
import symbols  # noqa: E402
import tiles  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True, help="the folder to fill (the repository root)")
    args = ap.parse_args()
    res = os.path.join(args.out, "resources")
    bmp_dir = os.path.join(res, "bitmaps")
    wav_dir = os.path.join(res, "sounds")
    icon_dir = os.path.join(res, "icons")
    symbol_dir = os.path.join(res, "symbols")
    docs = os.path.join(args.out, "docs")
    for d in (bmp_dir, wav_dir, icon_dir, symbol_dir, docs):
        os.makedirs(d, exist_ok=True)

    letters_digits = tiles.all_tiles()
    rooms = surfaces.all_surfaces()
    caps = banners.all_banners()
    pictures = {}
    pictures.update(letters_digits)
    pictures.update(rooms)
    pictures.update(caps)
    assert len(pictures) == 64, len(pictures)
    for bid, pic in sorted(pictures.items()):
        # The welcome caption carries two bytes after its pixels, which the loader ignores.
        extra = b"\0\0" if bid == 129 else b""
        bmpfile.write_bmp(os.path.join(bmp_dir, "%d.bmp" % bid), pic, extra)

    for name, data in sounds.all_sounds().items():
        with open(os.path.join(wav_dir, name + ".wav"), "wb") as f:
            f.write(data)

    for colour, pic in symbols.all_symbols().items():
        bmpfile.write_bmp(os.path.join(symbol_dir, "%d.bmp" % colour), pic)

    bmpfile.write_bmp(os.path.join(icon_dir, "108.bmp"), icon.bitmap(64))
    icon.pngs(os.path.join(icon_dir, "hicolor"))

    groups = [
        ("Letters A-Z", [(b, letters_digits[b]) for b in tiles.LETTER_IDS]),
        ("Digits 0-9", [(b, letters_digits[b]) for b in tiles.DIGIT_IDS]),
        ("Room surfaces, slots 0-24", [(b, rooms[b]) for b, _ in surfaces.SURFACES]),
        ("Banner captions", [(b, caps[b]) for b in (129, 140, 141)]),
    ]
    sheet.contact_sheet(groups, os.path.join(docs, "art-sheet.png"))


if __name__ == "__main__":
    main()
