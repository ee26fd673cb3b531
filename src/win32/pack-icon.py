#!/usr/bin/env python3
"""Packs PNG pictures of one icon in several sizes into a Windows .ico file (PNG entries)."""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG picture")
    return struct.unpack(">II", data[16:24])


def main():
    target, sources = sys.argv[1], sys.argv[2:]
    pictures = []
    for source in sources:
        with open(source, "rb") as file:
            pictures.append(file.read())
    header = struct.pack("<HHH", 0, 1, len(pictures))
    entries = b""
    offset = 6 + 16 * len(pictures)
    for data in pictures:
        width, height = png_size(data)
        # 256 pixels is written as 0 in the one-byte fields.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(target, "wb") as file:
        file.write(header + entries + b"".join(pictures))


main()
