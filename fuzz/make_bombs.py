#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes small image files that promise huge images (decompression bombs),
the kinds a hostile pass found: seeds for the fuzz targets, and a quick way
to try the window or zil_convert on them by hand.

    make_bombs.py OUT_FOLDER [--large] [--load-command]

Without --large every file stays below 64 KiB (a fuzz input); with it the
one-bit PNG of 65 535 x 65 535 pixels is written in full (about 520 KB,
some seconds of compressing). --load-command writes each file as an input
of fuzz_load_command: two bytes first that choose its extension there."""
import os
import struct
import sys
import zlib


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_one_bit(width, height, rows=None):
    """An all-black one-bit grey PNG; only `rows` rows of data (all when None)."""
    compressor = zlib.compressobj(9)
    row = b"\0" * (1 + (width + 7) // 8)
    data = bytearray()
    for _ in range(height if rows is None else rows):
        data += compressor.compress(row)
    data += compressor.flush()
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0))
            + chunk(b"IDAT", bytes(data)) + chunk(b"IEND", b""))


def gif_screen(width, height):
    """A two-colour GIF whose screen and frame are width x height; its LZW
    data holds a few clear codes only, so that a decoder has to ask for line
    after line."""
    header = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0)
    palette = b"\0\0\0\xff\xff\xff"
    frame = b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    # Minimum code size 2: clear code 4; 3-bit codes "4, 4, ..." packed LSB first.
    codes = bytes([0x24, 0x49, 0x92]) * 80
    blocks = b"".join(bytes([len(codes[i:i + 255])]) + codes[i:i + 255]
                      for i in range(0, len(codes), 255))
    return header + palette + frame + b"\x02" + blocks + b"\0;"


def jpeg_grey(width, height, progressive, scans=1):
    """A grey JPEG of headers and a few bytes of scan data: every block's DC
    difference 0 under a table of one code. Progressive, a decoder keeps the
    coefficients of the whole image; with many scans it walks it each time."""
    out = b"\xff\xd8"
    out += b"\xff\xdb" + struct.pack(">H", 67) + b"\0" + b"\x01" * 64
    sof = b"\xff\xc2" if progressive else b"\xff\xc0"
    out += sof + struct.pack(">HBHHB", 11, 8, height, width, 1) + b"\x01\x11\x00"
    out += b"\xff\xc4" + struct.pack(">H", 20) + b"\x00" + b"\x01" + b"\0" * 15 + b"\x00"
    if not progressive:
        # A baseline scan needs an AC table too: one code, end of block.
        out += b"\xff\xc4" + struct.pack(">H", 20) + b"\x10" + b"\x01" + b"\0" * 15 + b"\x00"
    scan = (b"\xff\xda" + struct.pack(">HB", 8, 1) + b"\x01\x00"
            + (b"\x00\x00\x00" if progressive else b"\x00\x3f\x00") + b"\0" * 32)
    out += scan * scans
    return out + b"\xff\xd9"


def bmp_header(width, height):
    """A one-bit BMP header for width x height, with one row of data."""
    stride = (width + 31) // 32 * 4
    return (struct.pack("<2sIHHI", b"BM", 62 + stride * height & 0xFFFFFFFF, 0, 0, 62)
            + struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, 0, 2835, 2835, 2, 0)
            + b"\0\0\0\0\xff\xff\xff\0" + b"\0" * stride)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    files = {
        # 16 384 x 16 384 is exactly the pixel limit: decoded, in its own depth.
        "png_one_bit_16384.png": png_one_bit(16384, 16384),
        "png_one_bit_65535_header.png": png_one_bit(65535, 65535, rows=8),
        "gif_65535.gif": gif_screen(65535, 65535),
        "gif_16384.gif": gif_screen(16384, 16384),
        "jpeg_progressive_16000.jpg": jpeg_grey(16000, 16000, True),
        "jpeg_1000_scans_14000.jpg": jpeg_grey(14000, 14000, True, scans=1000),
        "jpeg_baseline_16000.jpg": jpeg_grey(16000, 16000, False),
        "bmp_65535x32767.bmp": bmp_header(65535, 32767),
        "pbm_16384.pbm": b"P4\n16384 16384\n" + b"\0" * 2048,
    }
    if "--large" in sys.argv[2:]:
        files["png_one_bit_65535.png"] = png_one_bit(65535, 65535)
    if "--load-command" in sys.argv[2:]:
        # fuzz_load_command's extensions, in its order; the second byte keeps
        # the picture that was there.
        extensions = ["zil", "mok", "vup", "tib", "qel", "bmp", "ZIL", "png", "jpeg", "gif", "pgm"]
        kinds = {"png": "png", "jpg": "jpeg", "gif": "gif", "bmp": "bmp", "pbm": "pgm"}
        files = {name: bytes([extensions.index(kinds[name.rsplit(".", 1)[1]]), 0]) + data
                 for name, data in files.items()}
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
