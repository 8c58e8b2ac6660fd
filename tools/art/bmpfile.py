"""Writes pictures as 24-bit uncompressed bottom-up BMP files, the only layout the game reads."""
import struct

import numpy as np


def bmp_bytes(rgb, extra=b""):
    """rgb: uint8 array (height, width, 3), row 0 at the top as a picture is seen."""
    h, w, _ = rgb.shape
    row = w * 3
    pad = (-row) % 4
    rows = np.ascontiguousarray(rgb[::-1, :, ::-1])  # bottom row first, blue-green-red
    if pad:
        rows = np.concatenate([rows.reshape(h, row), np.zeros((h, pad), np.uint8)], axis=1)
    pixels = rows.tobytes()
    size_image = len(pixels)
    file_size = 14 + 40 + size_image + len(extra)
    header = b"BM" + struct.pack("<IHHI", file_size, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, size_image, 2835, 2835, 0, 0)
    return header + info + pixels + extra


def write_bmp(path, rgb, extra=b""):
    with open(path, "wb") as f:
        f.write(bmp_bytes(to_u8(rgb), extra))


def to_u8(img):
    """Float pictures in 0..1 (or already bytes) to uint8."""
    if img.dtype == np.uint8:
        return img
    return (np.clip(img, 0.0, 1.0) * 255.0 + 0.5).astype(np.uint8)
