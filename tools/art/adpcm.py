"""Microsoft ADPCM (WAVE format 2), mono, 4 bits a sample: the encoder and a decoder to
check it. Each block starts with a predictor, a step size and two whole samples; every
block tries all seven predictors and keeps the one with the least error."""
import struct

ADAPT = [230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230]
COEFS = [(256, 0), (512, -256), (0, 0), (192, 64), (240, 0), (460, -208), (392, -232)]
BLOCK_ALIGN = 256
SAMPLES_PER_BLOCK = (BLOCK_ALIGN - 7) * 2 + 2  # 500


def _clamp16(v):
    return -32768 if v < -32768 else 32767 if v > 32767 else v


def _encode_block(samples, pred):
    c1, c2 = COEFS[pred]
    s2, s1 = samples[0], samples[1]
    # A starting step from the first differences, as encoders usually do.
    first = samples[2:10] or [s1]
    delta = max(16, sum(abs(a - b) for a, b in zip(first, [s1] + first[:-1])) // max(1, len(first)) // 2)
    start_delta = delta
    nibbles = []
    err = 0
    for x in samples[2:]:
        p = (s1 * c1 + s2 * c2) >> 8
        e = x - p
        # Round to the nearest step, as the decoder reconstructs nibble * delta.
        q = int(round(e / delta))
        q = -8 if q < -8 else 7 if q > 7 else q
        out = _clamp16(p + q * delta)
        err += (x - out) * (x - out)
        nib = q & 15
        nibbles.append(nib)
        s2, s1 = s1, out
        delta = (ADAPT[nib] * delta) >> 8
        if delta < 16:
            delta = 16
    return err, start_delta, nibbles


def encode(samples):
    """16-bit samples (ints) to the data bytes; the last block is padded with silence."""
    out = bytearray()
    for i in range(0, len(samples), SAMPLES_PER_BLOCK):
        blk = list(samples[i:i + SAMPLES_PER_BLOCK])
        blk += [0] * (SAMPLES_PER_BLOCK - len(blk))
        best = None
        for pred in range(len(COEFS)):
            err, delta, nibs = _encode_block(blk, pred)
            if best is None or err < best[0]:
                best = (err, pred, delta, nibs)
        _, pred, delta, nibs = best
        out += struct.pack("<Bhhh", pred, delta, blk[1], blk[0])
        for k in range(0, len(nibs), 2):
            out.append((nibs[k] << 4) | nibs[k + 1])
    return bytes(out)


def decode(data):
    out = []
    for i in range(0, len(data), BLOCK_ALIGN):
        blk = data[i:i + BLOCK_ALIGN]
        pred, delta, s1, s2 = struct.unpack("<Bhhh", blk[:7])
        c1, c2 = COEFS[pred]
        out += [s2, s1]
        for byte in blk[7:]:
            for nib in (byte >> 4, byte & 15):
                q = nib - 16 if nib >= 8 else nib
                p = (s1 * c1 + s2 * c2) >> 8
                v = _clamp16(p + q * delta)
                out.append(v)
                s2, s1 = s1, v
                delta = max(16, (ADAPT[nib] * delta) >> 8)
    return out


def wav_bytes(samples, rate):
    data = encode(samples)
    blocks = len(data) // BLOCK_ALIGN
    n = blocks * SAMPLES_PER_BLOCK
    avg = rate * BLOCK_ALIGN // SAMPLES_PER_BLOCK
    fmt = struct.pack("<HHIIHHHH", 2, 1, rate, avg, BLOCK_ALIGN, 4, 32, SAMPLES_PER_BLOCK)
    fmt += struct.pack("<H", len(COEFS))
    for a, b in COEFS:
        fmt += struct.pack("<hh", a, b)
    chunks = (b"fmt " + struct.pack("<I", len(fmt)) + fmt +
              b"fact" + struct.pack("<II", 4, n) +
              b"data" + struct.pack("<I", len(data)) + data)
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks
