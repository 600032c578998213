"""check_png.py FILE SIZE [COLOURS]: FILE is a well-formed PNG of SIZE x SIZE
pixels; with COLOURS (such as "#000000 #00AA00"), an indexed one whose pixels
use exactly those colours.

Checks what a loader relies on: the signature, every chunk's CRC, IHDR first
and IEND last, and an IDAT zlib stream that inflates (its Adler-32 included)
to exactly the bytes that the header's size, colour type and depth call for.
"""
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def main(path, size):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: no PNG signature")
    pos, chunks = 8, []
    while pos < len(data):
        if pos + 12 > len(data):
            sys.exit(f"{path}: cut short at {pos}")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        tail = data[pos + 8 + length:pos + 12 + length]
        if len(tail) != 4 or zlib.crc32(kind + body) != struct.unpack(">I", tail)[0]:
            sys.exit(f"{path}: chunk {kind!r} at {pos} is cut short or has a bad CRC")
        chunks.append((kind, body))
        pos += 12 + length
    kinds = [k for k, _ in chunks]
    if kinds[0] != b"IHDR" or kinds[-1] != b"IEND" or b"IDAT" not in kinds:
        sys.exit(f"{path}: chunks out of order: {kinds}")
    width, height, depth, colour, method, filt, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if (width, height) != (size, size):
        sys.exit(f"{path}: {width}x{height}, not {size}x{size}")
    if colour == 3 and b"PLTE" not in kinds:
        sys.exit(f"{path}: indexed colour without a palette")
    if (method, filt, interlace) != (0, 0, 0) or colour not in CHANNELS:
        sys.exit(f"{path}: unexpected header {chunks[0][1].hex()}")
    try:
        raw = zlib.decompress(b"".join(b for k, b in chunks if k == b"IDAT"))
    except zlib.error as e:
        sys.exit(f"{path}: pixel data does not inflate: {e}")
    row = 1 + (width * CHANNELS[colour] * depth + 7) // 8
    if len(raw) != height * row:
        sys.exit(f"{path}: {len(raw)} bytes of pixels, not {height * row}")
    if any(raw[y * row] > 4 for y in range(height)):
        sys.exit(f"{path}: a row with an unknown filter type")
    return width, depth, colour, dict(chunks).get(b"PLTE"), raw


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def unfiltered_rows(raw, row, step):
    """Each row's bytes with its filter undone; step is the bytes per pixel (at least 1)."""
    previous = bytes(row - 1)
    for start in range(0, len(raw), row):
        kind, line = raw[start], bytearray(raw[start + 1:start + row])
        for i in range(len(line)):
            a = line[i - step] if i >= step else 0
            b, c = previous[i], previous[i - step] if i >= step else 0
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 0xFF
        previous = bytes(line)
        yield previous


def pixel_colours(path, width, depth, colour, palette, raw):
    """The #RRGGBB colour of each pixel of an indexed PNG, row by row."""
    if colour != 3:
        sys.exit(f"{path}: not an indexed PNG (colour type {colour})")
    row, pixels = 1 + (width * depth + 7) // 8, []
    names = ["#" + palette[i:i + 3].hex().upper() for i in range(0, len(palette), 3)]
    for line in unfiltered_rows(raw, row, max(1, depth // 8)):
        for x in range(width):
            bit = x * depth
            index = (line[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
            if index >= len(names):
                sys.exit(f"{path}: a pixel beyond the palette")
            pixels.append(names[index])
    return pixels


def read_pixels(path, size):
    """Checks the file as main does; returns pixel_colours of it."""
    return pixel_colours(path, *main(path, size))


if __name__ == "__main__":
    facts = main(sys.argv[1], int(sys.argv[2]))
    if len(sys.argv) > 3:
        wanted, found = set(sys.argv[3].split()), set(pixel_colours(sys.argv[1], *facts))
        if found != wanted:
            sys.exit(f"{sys.argv[1]} has the colours {' '.join(sorted(found))}, not {sys.argv[3]}")
