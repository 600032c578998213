#!/usr/bin/env python3
"""Turns an xwd window dump (TrueColor, 24 or 32 bits a pixel) into a PNG,
with nothing beyond Python's standard library. A picture of at most 256
colours, as the game's 16-colour window always is, is written with a palette."""

import struct
import sys
import zlib

HEADER_FIELDS = 25  # CARD32s of the xwd header, most significant byte first
COLOUR_ENTRY_BYTES = 12


def read_xwd(data):
    """The (width, height, rows of (r, g, b) tuples) of an xwd dump."""
    header = struct.unpack(">%dI" % HEADER_FIELDS, data[:HEADER_FIELDS * 4])
    (header_size, version, _format, _depth, width, height, _xoffset, byte_order, _unit,
     _bit_order, _pad, bits_per_pixel, bytes_per_line, visual_class, red_mask, green_mask,
     blue_mask, _bits_per_rgb, _map_entries, colour_count) = header[:20]
    if version != 7 or visual_class != 4 or bits_per_pixel not in (24, 32):
        raise ValueError("only TrueColor dumps of 24 or 32 bits a pixel are read "
                         f"(version {version}, class {visual_class}, {bits_per_pixel} bits)")
    start = header_size + colour_count * COLOUR_ENTRY_BYTES
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    masks = [(mask, (mask & -mask).bit_length() - 1) for mask in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        row = []
        for x in range(0, width * step, step):
            pixel = int.from_bytes(line[x:x + step], order)
            row.append(tuple((pixel & mask) >> shift for mask, shift in masks))
        rows.append(row)
    return width, height, rows


def chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body +
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def png_bytes(width, height, rows):
    colours = sorted({pixel for row in rows for pixel in row})
    if len(colours) <= 256:
        index = {colour: i for i, colour in enumerate(colours)}
        header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
        extra = chunk(b"PLTE", b"".join(bytes(colour) for colour in colours))
        lines = [bytes(index[pixel] for pixel in row) for row in rows]
    else:
        header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
        extra = b""
        lines = [b"".join(bytes(pixel) for pixel in row) for row in rows]
    image = zlib.compress(b"".join(b"\0" + line for line in lines), 9)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", image) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: xwd_to_png.py DUMP.xwd OUT.png")
    with open(sys.argv[1], "rb") as dump:
        width, height, rows = read_xwd(dump.read())
    with open(sys.argv[2], "wb") as out:
        out.write(png_bytes(width, height, rows))


if __name__ == "__main__":
    main()
