#!/usr/bin/env python3
"""Runs icondraw and checks its icons with outside readers: icotool, ImageMagick, zlib.

usage: check_icons.py ICONDRAW DEFLATE_PROBE
"""
import os
import random
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

ICONDRAW = DEFLATE_PROBE = None
SIZES = [16, 24, 32, 48, 64, 128, 256]
# file name -> how its images are stored
ICONS = {
    "toolden5.ico": "png",
    "skillwick5.ico": "png",
    "tobbin.ico": "bmp",
    "setup.ico": "bmp",
}
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def run(*args, data=None):
    return subprocess.run(args, input=data, capture_output=True, check=True).stdout


def ico_entries(blob):
    """(width, bit count, image bytes) for each directory entry."""
    reserved, kind, count = struct.unpack_from("<HHH", blob, 0)
    assert (reserved, kind) == (0, 1)
    entries = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", blob, 6 + 16 * i)
        assert w == h and colours == 0 and planes == 1
        entries.append((w or 256, bits, blob[offset:offset + size]))
    return entries


def decode_with_imagemagick(path, index, size):
    rgba = run("convert", f"{path}[{index}]", "-depth", "8", "rgba:-")
    assert len(rgba) == size * size * 4, (path, index, len(rgba))
    return rgba


def png_pixels(png):
    """Unfiltered RGBA rows of an 8-bit RGBA PNG, inflated by Python's zlib."""
    assert png.startswith(PNG_SIGNATURE)
    pos, idat, header = 8, b"", None
    while pos < len(png):
        length, kind = struct.unpack_from(">I4s", png, pos)
        body = png[pos + 8:pos + 8 + length]
        crc, = struct.unpack_from(">I", png, pos + 8 + length)
        assert crc == zlib.crc32(kind + body), f"bad CRC on {kind}"
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    w, h, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 6, 0)
    raw = zlib.decompress(idat)
    stride = w * 4
    assert len(raw) == h * (stride + 1)
    out, above = bytearray(), bytearray(stride)
    for y in range(h):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b, c = above[i], above[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            else:
                assert kind == 0, f"filter type {kind}"
        out += row
        above = row
    return bytes(out), len(raw)


def alpha_at(rgba, size, x, y):
    return rgba[(y * size + x) * 4 + 3]


class Icons(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = os.path.join(cls.tmp.name, "icons")
        run(ICONDRAW, cls.out)
        cls.blobs = {name: open(os.path.join(cls.out, name), "rb").read() for name in ICONS}

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.out, name)

    def test_icotool_lists_seven_32bit_images(self):
        for name in ICONS:
            with self.subTest(name):
                listing = run("icotool", "-l", self.path(name)).decode().split("\n")
                listing = [line for line in listing if line.strip()]
                self.assertEqual(len(listing), 7)
                for line, size in zip(listing, SIZES):
                    self.assertIn(f"--width={size} --height={size} --bit-depth=32", line)

    def test_images_stored_as_png_or_bitmap(self):
        for name, kind in ICONS.items():
            for size, bits, image in ico_entries(self.blobs[name]):
                with self.subTest(name, size=size):
                    self.assertEqual(bits, 32)
                    if kind == "png":
                        self.assertTrue(image.startswith(PNG_SIGNATURE))
                        continue
                    header = struct.unpack_from("<IiiHHI", image, 0)
                    self.assertEqual(header, (40, size, 2 * size, 1, 32, 0))
                    mask_row = (size + 31) // 32 * 4
                    self.assertEqual(len(image), 40 + size * size * 4 + mask_row * size)

    def test_imagemagick_decodes_with_transparent_corners_and_opaque_centre(self):
        for name in ICONS:
            for index, size in enumerate(SIZES):
                with self.subTest(name, size=size):
                    rgba = decode_with_imagemagick(self.path(name), index, size)
                    for x, y in [(0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)]:
                        self.assertEqual(alpha_at(rgba, size, x, y), 0)
                    self.assertEqual(alpha_at(rgba, size, size // 2, size // 2), 255)
                    alphas = set(rgba[3::4])
                    self.assertTrue(any(0 < a < 255 for a in alphas), "edges are not anti-aliased")

    def test_png_images_inflate_to_the_pixels_imagemagick_reads(self):
        for name, kind in ICONS.items():
            if kind != "png":
                continue
            for index, (size, _, image) in enumerate(ico_entries(self.blobs[name])):
                with self.subTest(name, size=size):
                    pixels, raw_size = png_pixels(image)
                    self.assertEqual(pixels, decode_with_imagemagick(self.path(name), index, size))
                    # Small images are mostly edges and gradients; large ones mostly flat colour.
                    self.assertLess(len(image), raw_size * (0.75 if size <= 32 else 0.3), "barely compressed")

    def test_setup_bitmaps_match_toolden_pictures(self):
        for index, size in enumerate(SIZES):
            with self.subTest(size=size):
                bmp = decode_with_imagemagick(self.path("setup.ico"), index, size)
                png = decode_with_imagemagick(self.path("toolden5.ico"), index, size)
                for i in range(0, len(png), 4):
                    if png[i + 3] or bmp[i + 3]:
                        self.assertEqual(bmp[i:i + 4], png[i:i + 4], f"pixel {i // 4}")

    def test_output_is_byte_identical_across_runs(self):
        again = os.path.join(self.tmp.name, "again")
        run(ICONDRAW, again)
        for name in ICONS:
            with self.subTest(name):
                self.assertEqual(open(os.path.join(again, name), "rb").read(), self.blobs[name])


class Deflate(unittest.TestCase):
    def test_round_trips_through_zlib(self):
        rng = random.Random(7)
        noise = bytes(rng.randrange(256) for _ in range(100_000))
        far = bytes(rng.randrange(256) for _ in range(30_000))
        # name, input, largest acceptable output as a share of the input
        cases = [
            ("empty", b"", None),
            ("one byte", b"x", None),
            ("every byte value", bytes(range(256)) * 3, None),
            ("incompressible, spans stored blocks", noise, 1.01),
            ("long zero run, many blocks", bytes(300_000), 0.01),
            ("repeat 30000 bytes back", far + far, 0.55),
            ("text", b"the quick brown fox jumps over the lazy dog. " * 2000, 0.02),
            ("ramp", bytes(i * 7 % 251 for i in range(70_000)), 0.05),
            ("short matches among noise", b"".join(noise[i:i + 5] + b"abcd" for i in range(0, 40_000, 5)), 0.9),
        ]
        for name, data, ratio in cases:
            with self.subTest(name):
                packed = run(DEFLATE_PROBE, data=data)
                self.assertEqual(zlib.decompress(packed), data)
                if ratio is not None:
                    self.assertLessEqual(len(packed), len(data) * ratio + 16)


if __name__ == "__main__":
    ICONDRAW, DEFLATE_PROBE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
