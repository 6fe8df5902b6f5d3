#!/usr/bin/env python3
"""Writes the picture decoder's fuzz seeds: small PNG files of every colour
type, bit depth and interlace the format allows, each row under another of the
five filters, and a few files that carry the side chunks a decoder reads
(palette transparency, gamma, colour space, text of every kind, timestamps,
pixel sizes, a colour profile, Exif data) or split their pixel data over
several chunks. Every file is well formed, so each mutation the fuzzer makes
starts from a picture the decoder takes.

The seeds are small (9 x 9 pixels: every pass of the interlaced order holds a
pixel) so that the corpus stays a few kilobytes and the fuzz target decodes
them all.

Usage: fuzz-png-seeds.py FOLDER   (normally tests/fuzz/corpus/image_decode_fuzz)
The same script always writes the same bytes.
"""
import struct
import sys
import zlib
from pathlib import Path

SIDE = 9
# Colour type: (name, channels, allowed bit depths).
COLOUR_TYPES = {
    0: ("grey", 1, (1, 2, 4, 8, 16)),
    2: ("rgb", 3, (8, 16)),
    3: ("palette", 1, (1, 2, 4, 8)),
    4: ("grey_alpha", 2, (8, 16)),
    6: ("rgba", 4, (8, 16)),
}
# Where each interlace pass starts and how far apart its pixels lie (x, y).
ADAM7 = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2))


def chunk(kind, data=b""):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def sample(x, y, channel, depth):
    """A sample that runs through the whole range of its depth across the picture."""
    top = (1 << depth) - 1
    return (x * 37 + y * 11 + channel * 53 + x * y * 7) % (top + 1)


def pack_row(values, depth):
    """Samples of one row packed at the bit depth, most significant bits first."""
    if depth == 16:
        return b"".join(struct.pack(">H", v) for v in values)
    if depth == 8:
        return bytes(values)
    out, bits, used = bytearray(), 0, 0
    for v in values:
        bits = (bits << depth) | v
        used += depth
        if used == 8:
            out.append(bits)
            bits, used = 0, 0
    if used:
        out.append(bits << (8 - used))
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_row(kind, row, previous, step):
    """The row under filter kind (0 none, 1 sub, 2 up, 3 average, 4 Paeth)."""
    out = bytearray([kind])
    for i, byte in enumerate(row):
        left = row[i - step] if i >= step else 0
        up = previous[i] if previous else 0
        corner = previous[i - step] if previous and i >= step else 0
        guess = (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]
        out.append((byte - guess) & 0xFF)
    return bytes(out)


def image_data(colour, depth, interlaced):
    """The filtered rows, pass by pass when interlaced; the filters take turns."""
    channels = COLOUR_TYPES[colour][1]
    step = max(1, channels * depth // 8)
    passes = ADAM7 if interlaced else ((0, 0, 1, 1),)
    raw, turn = bytearray(), 0
    for x0, y0, dx, dy in passes:
        columns = range(x0, SIDE, dx)
        if not columns:
            continue
        previous = None
        for y in range(y0, SIDE, dy):
            values = [sample(x, y, c, depth) for x in columns for c in range(channels)]
            row = pack_row(values, depth)
            raw += filter_row(turn % 5, row, previous, step)
            previous = row
            turn += 1
    return zlib.compress(bytes(raw), 9)


def header(colour, depth, interlaced, side=SIDE):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, depth, colour, 0, 0, 1 if interlaced else 0))


def palette(depth):
    count = 1 << depth
    return chunk(b"PLTE", bytes((i * 29 % 256, i * 71 % 256, i * 113 % 256)[j] for i in range(count) for j in range(3)))


def transparency(colour, depth):
    """A transparent colour that the picture holds, or alphas for part of the palette."""
    if colour == 3:
        return chunk(b"tRNS", bytes(i * 40 % 256 for i in range(min(1 << depth, 5))))
    if colour == 0:
        return chunk(b"tRNS", struct.pack(">H", sample(1, 1, 0, depth)))
    if colour == 2:
        return chunk(b"tRNS", struct.pack(">HHH", *(sample(1, 1, c, depth) for c in range(3))))
    return b""


def picture(colour, depth, interlaced, before=b"", after=b"", split=0):
    data = image_data(colour, depth, interlaced)
    if colour == 3:
        before = palette(depth) + before
    if not interlaced:
        # Transparency on the plain pictures; the interlaced ones go without.
        before += transparency(colour, depth)
    if split:
        # The pixel data over several chunks, one of them empty.
        size = max(1, len(data) // split)
        pieces = [data[i:i + size] for i in range(0, len(data), size)]
        idat = chunk(b"IDAT") + b"".join(chunk(b"IDAT", piece) for piece in pieces)
    else:
        idat = chunk(b"IDAT", data)
    return b"\x89PNG\r\n\x1a\n" + header(colour, depth, interlaced) + before + idat + after + chunk(b"IEND")


def side_chunks_before():
    """Every side chunk the decoder reads before the pixels, each well formed."""
    profile = zlib.compress(b"\x00" * 128, 9)
    return (chunk(b"cHRM", struct.pack(">8I", 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000))
            + chunk(b"gAMA", struct.pack(">I", 45455))
            + chunk(b"iCCP", b"ours\x00\x00" + profile)
            + chunk(b"sBIT", bytes((5, 6, 5, 4)))
            + chunk(b"bKGD", struct.pack(">HHH", 255, 128, 0))
            + chunk(b"pHYs", struct.pack(">IIB", 2835, 2835, 1))
            + chunk(b"sPLT", b"tones\x00\x08" + bytes((10, 20, 30, 255, 0, 5)))
            + chunk(b"tIME", struct.pack(">HBBBBB", 2024, 5, 17, 12, 30, 45))
            + chunk(b"oFFs", struct.pack(">iiB", 10, -4, 0))
            + chunk(b"eXIf", b"MM\x00\x2a\x00\x00\x00\x08\x00\x00")
            + chunk(b"tEXt", b"Title\x00a picture")
            + chunk(b"zTXt", b"Comment\x00\x00" + zlib.compress(b"made for the fuzzer", 9))
            + chunk(b"iTXt", b"Author\x00\x00\x00en\x00Author\x00us")
            + chunk(b"iTXt", b"Note\x00\x01\x00de\x00Notiz\x00" + zlib.compress(b"klein", 9)))


def main():
    if len(sys.argv) != 2:
        print("usage: fuzz-png-seeds.py FOLDER", file=sys.stderr)
        return 2
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    seeds = {}
    for colour, (name, _, depths) in COLOUR_TYPES.items():
        for depth in depths:
            for interlaced in (False, True):
                label = f"made_{name}_{depth}{'_interlaced' if interlaced else ''}.png"
                seeds[label] = picture(colour, depth, interlaced)
    seeds["made_rgba_8_side_chunks.png"] = picture(6, 8, False, before=side_chunks_before(),
                                                   after=chunk(b"tEXt", b"After\x00the pixels"))
    seeds["made_palette_4_side_chunks.png"] = picture(
        3, 4, True, before=chunk(b"sRGB", b"\x00") + chunk(b"bKGD", b"\x02")
        + chunk(b"hIST", struct.pack(">16H", *range(16))))
    seeds["made_rgb_16_split_data.png"] = picture(2, 16, True, split=5)
    for label, data in seeds.items():
        (folder / label).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
