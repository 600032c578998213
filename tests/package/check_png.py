"""check_png.py FILE SIZE: FILE is a well-formed PNG of SIZE x SIZE pixels.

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


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
