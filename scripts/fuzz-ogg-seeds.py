#!/usr/bin/env python3
"""Writes the sound loader's fuzz seeds from the game's own sounds, as the
sound tool writes them (Resources/data/share/sound in a build): one of each
kind the game ships, an effect (decoded whole) and a music loop (streamed),
which the encoder writes at different qualities and so with different
codebooks. A sound longer than the seed's room keeps its headers and its
first audio pages, the last of them marked as the stream's end with its
checksum made anew, so every seed is a whole, well-formed stream of a few
kilobytes.

Usage: fuzz-ogg-seeds.py SOUND_FOLDER OUT_FOLDER   (normally
tests/fuzz/corpus/ogg_sound_fuzz)
"""
import struct
import sys
from pathlib import Path

# Seed name: (the game's sound, the room it may take in bytes).
SEEDS = {
    "game_effect_click.ogg": ("click.ogg", 6 * 1024),
    "game_music_calm.ogg": ("music_calm.ogg", 9 * 1024),
}
END_OF_STREAM = 0x04


def ogg_crc(data):
    """Ogg's page checksum: CRC-32 with polynomial 0x04c11db7, not reflected, starting at 0."""
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def pages(data):
    """The stream's pages as byte strings."""
    at = 0
    while at + 27 <= len(data) and data[at:at + 4] == b"OggS":
        segments = data[at + 26]
        body = sum(data[at + 27:at + 27 + segments])
        end = at + 27 + segments + body
        if end > len(data):
            break
        yield data[at:end]
        at = end


def first_pages(data, room):
    """The whole stream if it fits, else its first pages within room, the last marked as the end."""
    if len(data) <= room:
        return data
    kept = []
    for page in pages(data):
        if sum(map(len, kept)) + len(page) > room:
            break
        kept.append(page)
    if not kept:
        raise ValueError("not even the first page fits")
    last = bytearray(kept[-1])
    last[5] |= END_OF_STREAM
    last[22:26] = b"\0\0\0\0"
    last[22:26] = struct.pack("<I", ogg_crc(last))
    kept[-1] = bytes(last)
    return b"".join(kept)


def main():
    if len(sys.argv) != 3:
        print("usage: fuzz-ogg-seeds.py SOUND_FOLDER OUT_FOLDER", file=sys.stderr)
        return 2
    sounds, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for seed, (sound, room) in SEEDS.items():
        (out / seed).write_bytes(first_pages((sounds / sound).read_bytes(), room))
    return 0


if __name__ == "__main__":
    sys.exit(main())
