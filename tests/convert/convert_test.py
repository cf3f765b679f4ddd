#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""zil_convert against the window (zil_driver) and against independent image readers.

    convert_test.py ZIL_CONVERT ZIL_DRIVER FIXTURES_DIR BMP_DIR [unittest arguments]

The window's side of every comparison comes from zil_driver running the real
load and save commands; exported images are decoded by ImageMagick and Netpbm
and compared with the cells the driver shows, pixel for pixel.
"""
import os
import pty
import random
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

CONVERT, DRIVER, FIXTURES, BMP_DATA = (os.path.abspath(p) for p in sys.argv[1:5])
DATE = "12-25-2016"
# The converter speaks the user's language; these tests read its German.
os.environ["LANGUAGE"] = "de"
# An AddressSanitizer build reserves terabytes of address space and doubles
# the memory a job takes: the limits below only hold for a plain build.
with open(CONVERT, "rb") as _binary:
    SANITIZED = b"__asan_init" in _binary.read()
PORTRAIT = (163, 108, 4, 6)  # columns, rows, cell width, cell height
LANDSCAPE = (108, 163, 6, 4)

# Every input kind: the golden fixtures and the ImageMagick-made one-bit BMPs.
FIXTURE_FILES = [
    os.path.join(FIXTURES, "Haus.zil"),
    os.path.join(FIXTURES, "alt.mok"),
    os.path.join(FIXTURES, "alt.vup"),
    os.path.join(FIXTURES, "quer.tib"),
    os.path.join(FIXTURES, "vier.qel"),
    os.path.join(FIXTURES, "rahmen.bmp"),
    os.path.join(BMP_DATA, "landscape_489x200.bmp"),
    os.path.join(BMP_DATA, "portrait_216x300.bmp"),
]


def run(args, **kw):
    return subprocess.run(args, capture_output=True, **kw)


def convert(*args, **kw):
    return run([CONVERT, *args], **kw)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Scratch:
    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="zil-convert-")
        os.chmod(self.path, 0o755)  # the runs as another user must reach it

    def __call__(self, *parts):
        return os.path.join(self.path, *parts)

    def put(self, name, data):
        path = self(name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def files(self):
        found = []
        for root, _, names in os.walk(self.path):
            found += [os.path.relpath(os.path.join(root, n), self.path) for n in names]
        return sorted(found)

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


def import_line(options):
    """The driver's importoptions line for a dict of its keys."""
    return "importoptions " + " ".join(f"{k}={v}" for k, v in options.items()) + "\n"


def import_arguments(options):
    """The same options on zil_convert's command line."""
    args = []
    for key, value in options.items():
        flag = {"threshold": "--threshold", "share": "--share", "format": "--format",
                "place": "--place", "invert": "--invert", "dither": "--dither"}[key]
        if key in ("invert", "dither"):
            args += [flag] if value == "1" else []
        else:
            args += [flag, value]
    return args


def window_load(path, save_as=None, options=None):
    """The driver's picture after start -> "Bild laden" of path: (state, grid),
    and with save_as given, the bytes "Bild Speichern" writes next (a save-as
    to save_as when the picture has no file), or None when the load failed.
    options: the import options (a dict of the driver's keys)."""
    script = f"date {DATE}\n" + (import_line(options) if options else "")
    script += f"file {path}\nclick Command3\ndump state\ndump grid\n"
    if save_as:
        script += f"file {save_as}\nclick Command4\ndump state\n"
    out = run([DRIVER, "-"], input=script.encode()).stdout.decode("utf-8", "replace")
    states = [dict(re.findall(r"^(\w+)=(.*)$", block, re.M))
              for block in re.split(r"^(?=caption=)", out, flags=re.M)[1:]]
    grid = [list(map(int, line.split())) for line in out.splitlines()
            if re.fullmatch(r"-?\d+( -?\d+){163}", line)]
    state = states[0]
    loaded = state["fileName"] != ""  # it starts empty; a failed load keeps it so
    saved = None
    if save_as and loaded:
        target = states[1]["fileName"]
        target = target if os.path.isabs(target) else os.path.join(os.getcwd(), target)
        saved = read(target)
    return state, grid, loaded, saved


def window_said_incomplete(path):
    """Whether "Bild laden" of path tells that the image was cut short."""
    script = f"file {path}\nclick Command3\n"
    out = run([DRIVER, "-"], input=script.encode()).stdout.decode("utf-8", "replace")
    return 'message "Bild laden" "Das Bild ist unvollständig:' in out


def pack_row(black_columns, width):
    """One row of a P4 raster from the set of its black pixels' x."""
    value = 0
    for x in black_columns:
        value |= 1 << (width - 1 - x)
    stride = (width + 7) // 8
    return (value << (8 * stride - width)).to_bytes(stride, "big")


def page_raster(state, grid, scale):
    """The page as the issue defines it, from the driver's cells: width,
    height and the P4 rows."""
    columns, rows, cw, ch = PORTRAIT if state["pageFormat"] == "H" else LANDSCAPE
    width, height = columns * cw * scale, rows * ch * scale
    data = b""
    for r in range(1, rows + 1):
        black = [x for x in range(width) if grid[r][x // (cw * scale) + 1] == 1]
        data += pack_row(black, width) * (ch * scale)
    return width, height, data


def parse_pbm(data):
    """A binary PBM (P4): width, height and its rows."""
    m = re.match(rb"P4\s+(?:#.*\s+)*(\d+)\s+(\d+)\s", data)
    assert m, data[:40]
    width, height = int(m.group(1)), int(m.group(2))
    return width, height, data[m.end():m.end() + (width + 7) // 8 * height]


def svg_raster(data):
    """Paints the rects of an SVG: width, height and P4 rows."""
    root = ET.fromstring(data)
    ns = "{http://www.w3.org/2000/svg}"
    width, height = int(root.get("width")), int(root.get("height"))
    assert root.get("viewBox") == f"0 0 {width} {height}", root.get("viewBox")
    rects = list(root.iter(ns + "rect"))
    assert rects[0].get("fill") in ("#fff", "#ffffff", "white"), rects[0].attrib
    rows = [set() for _ in range(height)]
    for rect in rects[1:]:
        x, y = int(rect.get("x", 0)), int(rect.get("y", 0))
        w, h = int(rect.get("width")), int(rect.get("height"))
        for yy in range(y, y + h):
            rows[yy].update(range(x, x + w))
    return width, height, b"".join(pack_row(row, width) for row in rows)


class Equivalence(unittest.TestCase):
    """--to zil writes what the window writes after "Bild laden"."""

    def setUp(self):
        self.scratch = Scratch()

    def tearDown(self):
        self.scratch.remove()

    def compare(self, sources, options=None):
        """Each input converted in one batch and loaded by the window alone,
        both with the given import options."""
        inputs = [self.scratch.put(f"in/{i:02}_{os.path.basename(p)}", read(p))
                  for i, p in enumerate(sources)]
        out = self.scratch("out")
        result = convert("--output", out, "--date", DATE, "--jobs", "3",
                         *import_arguments(options or {}), *inputs)
        failed = set(re.findall(r"^zil_convert: (.*?): ", result.stderr.decode(), re.M))
        for i, path in enumerate(inputs):
            base = os.path.splitext(os.path.basename(path))[0]
            work = self.scratch("window", str(i))
            os.makedirs(work)
            os.makedirs(self.scratch("save", str(i)))
            copy = os.path.join(work, os.path.basename(path).lower())
            shutil.copyfile(path, copy)  # a zil load saves over its own file
            _, _, loaded, saved = window_load(copy, self.scratch("save", str(i), base + ".zil"),
                                              options)
            incomplete = window_said_incomplete(copy)
            output = os.path.join(out, base + ".zil")
            with self.subTest(path=path):
                if loaded:
                    # An image cut short is written all the same and named, as
                    # the window imports it and says so.
                    if incomplete:
                        self.assertIn(path, failed)
                    else:
                        self.assertNotIn(path, failed)
                    self.assertEqual(read(output), saved)
                else:
                    self.assertIn(path, failed)
                    self.assertFalse(os.path.exists(output))
        self.assertEqual(result.returncode, 1 if failed else 0, result.stderr)
        return result

    def test_fixtures_of_every_kind(self):
        result = self.compare(FIXTURE_FILES)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_upper_case_names_convert_like_lower_case(self):
        # The window takes only lower-case extensions; the converter both.
        inputs = []
        for source in FIXTURE_FILES:
            upper = os.path.basename(source).upper()
            inputs.append(self.scratch.put(f"upper/{upper}", read(source)))
        self.compare(inputs)

    def test_images_of_every_kind(self):
        # The same pictures as PNG, JPEG, GIF and Netpbm, made by ImageMagick.
        inputs = []
        for source in (os.path.join(BMP_DATA, "landscape_489x200.bmp"),
                       os.path.join(BMP_DATA, "portrait_216x300.bmp"),
                       os.path.join(BMP_DATA, "red_24bit.bmp")):
            base = os.path.splitext(os.path.basename(source))[0]
            for kind in ("png", "JPG", "jpeg", "gif", "pbm", "PGM", "ppm", "pnm"):
                target = self.scratch(f"made/{base}.{kind}")
                os.makedirs(os.path.dirname(target), exist_ok=True)
                fmt = {"jpeg": "jpg", "pnm": "ppm"}.get(kind.lower(), kind.lower())
                subprocess.run(["convert", source, f"{fmt}:{target}"], check=True)
                inputs.append(target)
        result = self.compare(inputs)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_import_options_give_the_window_cells(self):
        # The window's import reads an image once for any options; the
        # converter tallies it for the options given: the same cells.
        images = Scratch()
        self.addCleanup(images.remove)
        sources = []
        for name, pattern in (("verlauf.png", "gradient:black-white"),
                           ("farbe.jpg", "plasma:fractal"),
                           ("kreis.gif", "radial-gradient:white-black")):
            sources.append(images(name))
            subprocess.run(["convert", "-seed", "7", "-size", "240x170", pattern, sources[-1]],
                           check=True)
        sources += [os.path.join(FIXTURES, "verlauf.pgm"), os.path.join(FIXTURES, "grau.pgm"),
                    os.path.join(FIXTURES, "rahmen.bmp"),
                    os.path.join(BMP_DATA, "landscape_489x200.bmp"),
                    os.path.join(BMP_DATA, "red_24bit.bmp")]
        for options in ({"threshold": "90"}, {"threshold": "200", "invert": "1"},
                        {"share": "20"}, {"share": "100", "threshold": "250"},
                        {"dither": "1"}, {"dither": "1", "threshold": "180", "invert": "1"},
                        {"format": "Q", "place": "centre"},
                        {"format": "H", "dither": "1", "place": "centre"}):
            # A fresh folder for each set of options.
            self.scratch.remove()
            self.scratch = Scratch()
            with self.subTest(options=options):
                result = self.compare(sources, options)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_randomized_legacy_files_and_pictures(self):
        rng = random.Random(int(os.environ.get("ZIL_CONVERT_SEED", "10")))
        inputs = []
        for i in range(48):
            kind = ["mok", "vup", "tib", "qel", "zil", "bmp"][i % 6]
            inputs.append(self.scratch.put(f"in/f{i:02}.{kind}", random_file(rng, kind)))
        self.compare(inputs)


def random_header(rng, row_bytes=None, row_count=None):
    fmt = rng.choice([b"H", b"H", b"Q", b" ", b"\0", b"x"])
    rb = rng.randint(0, 24) if row_bytes is None else row_bytes
    rc = rng.randint(0, 200) if row_count is None else row_count
    name = bytes(rng.choice(b"abcXYZ 19\xe4\xfc") for _ in range(9))
    return bytes([rb, rc]) + fmt + b"x" + name + bytes(rng.randint(0, 255) for _ in range(3))


def random_bits(rng, n, density):
    return bytes(sum(1 << b for b in range(8) if rng.random() < density) for _ in range(n))


def random_file(rng, kind):
    density = rng.choice([0.05, 0.3, 0.7])
    if kind in ("mok", "vup", "tib"):
        lines = rng.choice([0, 3, 60, 128, 162, 163, 170])
        return random_header(rng) + random_bits(rng, 16 * lines + rng.choice([0, 0, 5]), density)
    if kind == "qel":
        rb, rc = rng.choice([(0, 5), (4, 0), (4, 20), (16, 216), (3, 7), (21, 100)])
        return random_header(rng, rb, rc) + random_bits(rng, rb * rc + rng.randint(0, 40), density)
    if kind == "zil":
        rb, rc = rng.choice([(0, 0), (2, 2), (14, 108), (21, 108), (14, 163), (25, 3)])
        return random_header(rng, rb, rc) + random_bits(rng, rb * rc, density) + bytes(16)
    width, height = rng.choice([(489, 200), (216, 300), (40, 30), (700, 500), (163, 20)])
    stride = (width + 31) // 32 * 4
    bpp = 1 if rng.random() < 0.9 else 4
    pixels = random_bits(rng, stride * height, density)
    if rng.random() < 0.1:
        height = -height  # top-down: the import refuses it
    head = struct.pack("<2sIHHIIiiHHIIiiII", b"BM", 62 + len(pixels), 0, 0, 62, 40, width,
                       height, 1, bpp, 0, len(pixels), 2835, 2835, 2, 2)
    return head + bytes([0, 0, 0, 0, 255, 255, 255, 0]) + pixels


class Exports(unittest.TestCase):
    """PNG, PBM, BMP and SVG show the page's cells exactly, read by others."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = Scratch()
        # One picture of each page format, made and saved by the window.
        for name, fmt in (("hoch", "H"), ("quer", "Q")):
            path = cls.scratch(name + ".zil")
            rng = random.Random(name)
            script = "click Landschaft\n" if fmt == "Q" else ""
            for _ in range(400):
                script += f"set {rng.randint(0, 163)} {rng.randint(0, 163)} 1\n"
            script += f"set 5 5 13\ndate {DATE}\nfile {path}\nclick Command5\n"
            run([DRIVER, "-"], input=script.encode(), check=True)
        cls.inputs = [cls.scratch("hoch.zil"), cls.scratch("quer.zil"),
                      os.path.join(BMP_DATA, "landscape_489x200.bmp")]

    @classmethod
    def tearDownClass(cls):
        cls.scratch.remove()

    def decoded(self, target, scale, decoders):
        out = self.scratch(f"{target}{scale}")
        result = convert("--to", target, "--scale", str(scale), "--output", out, *self.inputs)
        self.assertEqual(result.returncode, 0, result.stderr)
        for path in self.inputs:
            state, grid, loaded, _ = window_load(path)
            self.assertTrue(loaded)
            expected = page_raster(state, grid, scale)
            image = os.path.join(out, os.path.splitext(os.path.basename(path))[0] + "." + target)
            for name, decode in decoders.items():
                with self.subTest(path=path, scale=scale, decoder=name):
                    self.assertEqual(decode(image), expected)

    def test_png_by_imagemagick_and_netpbm(self):
        decoders = {"convert": lambda p: parse_pbm(run(["convert", p, "pbm:-"]).stdout),
                    "pngtopnm": lambda p: parse_pbm(run(["pngtopnm", p]).stdout)}
        for scale in (1, 2):
            self.decoded("png", scale, decoders)
        identify = run(["identify", "-format", "%[png:IHDR.bit-depth-orig] %[png:IHDR.color-type-orig]",
                        self.scratch("png1", "hoch.png")])
        self.assertEqual(identify.stdout.decode(), "1 0")  # one bit, greyscale

    def test_pbm_by_imagemagick_and_netpbm(self):
        decoders = {"convert": lambda p: parse_pbm(run(["convert", p, "pbm:-"]).stdout),
                    "pamtopnm": lambda p: parse_pbm(run(["pamtopnm", p]).stdout)}
        for scale in (1, 2):
            self.decoded("pbm", scale, decoders)

    def test_bmp_by_imagemagick_and_netpbm(self):
        decoders = {"convert": lambda p: parse_pbm(run(["convert", p, "pbm:-"]).stdout),
                    "bmptopnm": lambda p: parse_pbm(run(["bmptopnm", p]).stdout)}
        for scale in (1, 2):
            self.decoded("bmp", scale, decoders)

    def test_svg_rectangles(self):
        for scale in (1, 3):
            self.decoded("svg", scale, {"xml": lambda p: svg_raster(read(p))})

    def test_window_export_writes_the_converters_bytes(self):
        # "Exportieren…" of the loaded picture against zil_convert of its file.
        for target in ("png", "svg", "bmp", "pbm"):
            for scale in (1, 3):
                out = self.scratch(f"window_{target}{scale}")
                self.assertEqual(convert("--to", target, "--scale", str(scale), "--output", out,
                                         *self.inputs).returncode, 0)
                for path in self.inputs:
                    name = os.path.splitext(os.path.basename(path))[0]
                    exported = os.path.join(out, name + "_window." + target.upper())
                    script = f"file {path}\nclick Command3\nexport {scale} {exported}\n"
                    result = run([DRIVER, "-"], input=script.encode())
                    with self.subTest(path=path, target=target, scale=scale):
                        self.assertEqual(result.returncode, 0, result.stderr)
                        self.assertEqual(read(exported),
                                         read(os.path.join(out, name + "." + target)))

    def test_exported_bmp_is_imported_like_an_imagemagick_bmp_of_it(self):
        # The window's import reads the exported BMP exactly as it reads the
        # one ImageMagick writes from the same pixels (the PBM export).
        out = self.scratch("roundtrip")
        for target in ("bmp", "pbm"):
            self.assertEqual(convert("--to", target, "--scale", "2", "--output", out,
                                     *self.inputs[:2]).returncode, 0)
        for name in ("hoch", "quer"):
            reference = os.path.join(out, name + "_im.bmp")
            run(["convert", os.path.join(out, name + ".pbm"), "-type", "bilevel",
                 "BMP3:" + reference], check=True)
            ours = window_load(os.path.join(out, name + ".bmp"))
            theirs = window_load(reference)
            with self.subTest(name=name):
                self.assertTrue(ours[2])
                self.assertEqual(ours[1], theirs[1])
                self.assertTrue(any(1 in row for row in ours[1]))  # not an empty picture

    def test_zil_round_trip(self):
        # A .zil the program wrote converts to the same bytes.
        out1, out2 = self.scratch("rt1"), self.scratch("rt2")
        sources = [os.path.join(FIXTURES, "alt.mok"), os.path.join(BMP_DATA, "portrait_216x300.bmp")]
        self.assertEqual(convert("--output", out1, "--date", DATE, *sources).returncode, 0)
        first = sorted(os.path.join(out1, n) for n in os.listdir(out1))
        self.assertEqual(convert("--output", out2, *first).returncode, 0)
        for path in first:
            self.assertEqual(read(os.path.join(out2, os.path.basename(path))), read(path))


class Batches(unittest.TestCase):
    """Folders, names, failures, exit status: nothing half-written."""

    def setUp(self):
        self.scratch = Scratch()

    def tearDown(self):
        self.scratch.remove()

    def fixture(self, name, to=None):
        return self.scratch.put(to or name, read(os.path.join(FIXTURES, name)))

    def assert_no_temporary_files(self):
        self.assertEqual([f for f in self.scratch.files() if ".zil_punktla" in f], [])

    def test_folders_match_extensions_without_case(self):
        self.fixture("alt.mok", "in/BILD.MOK")
        self.fixture("rahmen.bmp", "in/Rahmen.Bmp")
        self.fixture("notiz.txt", "in/notiz.txt")
        self.fixture("alt.mok", "in/sub/tief.mok")
        result = convert("--recursive", "--to", "pbm", "--output", self.scratch("out"),
                         self.scratch("in"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual([f for f in self.scratch.files() if f.startswith("out")],
                         ["out/BILD.pbm", "out/Rahmen.pbm", "out/sub/tief.pbm"])
        result = convert("--date", DATE, self.scratch("in"))
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual([f for f in self.scratch.files() if f.startswith("in")],
                         ["in/BILD.MOK", "in/BILD.zil", "in/Rahmen.Bmp", "in/Rahmen.zil",
                          "in/notiz.txt", "in/sub/tief.mok"])

    def test_failures_are_reported_and_the_rest_is_written(self):
        self.fixture("alt.mok", "a.mok")
        self.fixture("gepackt.bmp", "bunt.bmp")
        self.fixture("klein_bm.bmp", "klein.bmp")
        self.fixture("null.qel", "null.qel")
        self.fixture("notiz.txt", "notiz.txt")
        self.fixture("rahmen.bmp", "rahmen.bmp")
        self.fixture("Haus.zil", "z.zil")
        self.fixture("alt.vup", "a.vup")  # its output a.zil comes from a.mok already
        os.makedirs(self.scratch("ordner.zil"))
        self.fixture("quer.tib", "ordner.tib")
        self.fixture("alt.mok", "da.mok")
        self.scratch.put("da.zil", b"old")
        names = ["a.mok", "bunt.bmp", "fehlt.mok", "klein.bmp", "null.qel", "notiz.txt",
                 "rahmen.bmp", "z.zil", "a.vup", "ordner.tib", "da.mok"]
        result = convert("--jobs", "2", "--date", DATE, *[self.scratch(n) for n in names])
        self.assertEqual(result.returncode, 1)
        lines = sorted(result.stderr.decode().splitlines())
        expected = sorted([
            f"zil_convert: {self.scratch('bunt.bmp')}: Das BMP-Bild ist kein s/w-Bild",
            f"zil_convert: {self.scratch('fehlt.mok')}: die Datei gibt es nicht",
            f"zil_convert: {self.scratch('klein.bmp')}: Dies ist kein korrektes *.BMP-Format",
            f"zil_convert: {self.scratch('null.qel')}: der Kopf nennt 0 Bytes je Zeile oder 0 Zeilen",
            f"zil_convert: {self.scratch('notiz.txt')}: Diese Dateiart kann nicht",
            f"zil_convert: {self.scratch('z.zil')}: die Ausgabedatei wäre eine Eingabedatei",
            f"zil_convert: {self.scratch('a.vup')}: dieselbe Ausgabedatei entsteht schon aus",
            f"zil_convert: {self.scratch('ordner.tib')}: die Ausgabedatei ist ein Ordner",
            f"zil_convert: {self.scratch('da.mok')}: die Ausgabedatei ist schon vorhanden",
        ])
        self.assertEqual(len(lines), len(expected), lines)
        for line, start in zip(lines, expected):
            self.assertTrue(line.startswith(start), (line, start))
        self.assertTrue(os.path.isfile(self.scratch("a.zil")))
        self.assertTrue(os.path.isfile(self.scratch("rahmen.zil")))
        self.assertEqual(read(self.scratch("da.zil")), b"old")
        self.assertEqual(read(self.scratch("z.zil")), read(os.path.join(FIXTURES, "Haus.zil")))
        for name in ("bunt.zil", "klein.zil", "null.zil", "notiz.zil", "fehlt.zil"):
            self.assertFalse(os.path.exists(self.scratch(name)), name)
        self.assert_no_temporary_files()
        # --force replaces an existing output, never an input.
        result = convert("--force", "--to", "bmp", self.scratch("da.mok"), self.scratch("rahmen.bmp"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("die Ausgabedatei wäre eine Eingabedatei", result.stderr.decode())
        self.assertEqual(read(self.scratch("rahmen.bmp")), read(os.path.join(FIXTURES, "rahmen.bmp")))
        self.assertTrue(read(self.scratch("da.bmp")).startswith(b"BM"))
        result = convert("--force", self.scratch("da.mok"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(read(self.scratch("da.zil")), read(self.scratch("a.zil")))

    def test_partial_images_are_written_named_and_fail_the_run(self):
        # Cut inside the pixel data: written as the window imports it, named
        # with how many rows the file held, and the exit status says so. No
        # pixel row at all, or samples that are no numbers: not written.
        for name in ("halb.bmp", "kurz.png", "nur_kopf.bmp", "minus.pgm", "rahmen.bmp"):
            self.fixture(name, name)
        self.fixture("kurz.pbm", "knapp.pbm")
        names = ["halb.bmp", "kurz.png", "knapp.pbm", "nur_kopf.bmp", "minus.pgm", "rahmen.bmp"]
        result = convert("--date", DATE, *[self.scratch(n) for n in names])
        self.assertEqual(result.returncode, 1)
        lines = sorted(result.stderr.decode().splitlines())
        expected = sorted([
            f"zil_convert: {self.scratch('halb.bmp')}: Das Bild ist unvollständig: "
            "nur 10 von 16 Zeilen sind in der Datei, der Rest bleibt hell",
            f"zil_convert: {self.scratch('kurz.png')}: Das Bild ist unvollständig: "
            "nur 24 von 40 Zeilen sind in der Datei, der Rest bleibt hell",
            f"zil_convert: {self.scratch('knapp.pbm')}: Das Bild ist unvollständig: "
            "nur 5 von 12 Zeilen sind in der Datei, der Rest bleibt hell",
            f"zil_convert: {self.scratch('nur_kopf.bmp')}: die Datei enthält keine einzige Bildzeile",
            f"zil_convert: {self.scratch('minus.pgm')}: das Bild ist beschädigt",
        ])
        self.assertEqual(len(lines), len(expected), lines)
        for line, start in zip(lines, expected):
            self.assertTrue(line.startswith(start), (line, start))
        for name in ("halb", "kurz", "knapp", "rahmen"):
            self.assertTrue(os.path.isfile(self.scratch(name + ".zil")), name)
        for name in ("nur_kopf", "minus"):
            self.assertFalse(os.path.exists(self.scratch(name + ".zil")), name)
        # What the window saves after loading it.
        os.makedirs(self.scratch("fenster"))
        _, _, loaded, saved = window_load(self.scratch("halb.bmp"), self.scratch("fenster", "halb.zil"))
        self.assertTrue(loaded)
        self.assertEqual(read(self.scratch("halb.zil")), saved)

    def test_output_folder_that_is_a_file(self):
        self.fixture("alt.mok", "a.mok")
        self.scratch.put("datei", b"x")
        result = convert("--output", self.scratch("datei"), self.scratch("a.mok"))
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stderr.decode().startswith(f"zil_convert: {self.scratch('datei')}: "))
        self.assertEqual(self.scratch.files(), ["a.mok", "datei"])

    def test_unwritable_output_folder_and_unreadable_input(self):
        # As root every permission is granted: run those as nobody.
        as_user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] \
            if os.geteuid() == 0 else []
        self.fixture("alt.mok", "a.mok")
        self.fixture("alt.mok", "geheim.mok")
        os.chmod(self.scratch("geheim.mok"), 0)
        os.makedirs(self.scratch("nur_lesen"))
        os.chmod(self.scratch("nur_lesen"), 0o555)
        result = run([*as_user, CONVERT, "--jobs", "1", "--output", self.scratch("nur_lesen"),
                      self.scratch("a.mok"), self.scratch("geheim.mok")])
        self.assertEqual(result.returncode, 1)
        lines = result.stderr.decode().splitlines()
        self.assertEqual(len(lines), 2, lines)
        self.assertTrue(lines[0].startswith(f"zil_convert: {self.scratch('a.mok')}: "
                                            "kann nicht geschrieben werden: "), lines)
        self.assertTrue(lines[1].startswith(f"zil_convert: {self.scratch('geheim.mok')}: "
                                            "keine Berechtigung zum Lesen"), lines)
        self.assertEqual(os.listdir(self.scratch("nur_lesen")), [])

    def test_subfolder_that_cannot_be_made(self):
        # --recursive into a folder the user may not write: the reason is the
        # subfolder's own failure, not that the file's folder is missing.
        as_user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] \
            if os.geteuid() == 0 else []
        self.fixture("alt.mok", "ein/sub/a.mok")
        os.makedirs(self.scratch("aus"))
        os.chmod(self.scratch("aus"), 0o555)
        result = run([*as_user, CONVERT, "--recursive", "--output", self.scratch("aus"),
                      self.scratch("ein")])
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(),
                         f"zil_convert: {self.scratch('ein', 'sub', 'a.mok')}: kann nicht "
                         f"geschrieben werden: {self.scratch('aus', 'sub', 'a.zil')} "
                         "(keine Berechtigung)\n")
        self.assertEqual(os.listdir(self.scratch("aus")), [])

    def test_names_from_a_list(self):
        # --files-from: one name a line, or NUL-separated with --null, from a
        # file or standard input; names with blanks and newlines come through.
        self.fixture("alt.mok", "a b.mok")
        self.fixture("vier.qel", "zeile\num.qel")
        self.fixture("rahmen.bmp", "r.bmp")
        with open(self.scratch("liste.txt"), "wb") as f:
            f.write(b"a b.mok\n\nr.bmp\n")
        result = convert("--output", "aus1", "--files-from", "liste.txt", cwd=self.scratch.path)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.scratch("aus1"))), ["a b.zil", "r.zil"])
        # find -print0 | zil_convert --files-from - --null, and a name given as well.
        found = run(["find", ".", "-name", "*.qel", "-print0"], cwd=self.scratch.path).stdout
        result = convert("--output", "aus2", "--files-from", "-", "--null", "a b.mok",
                         input=found, cwd=self.scratch.path)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.scratch("aus2"))), ["a b.zil", "zeile\num.zil"])
        # What the list names is converted as a name of the command line is.
        self.assertEqual(read(self.scratch("aus1", "r.zil")),
                         read(self.scratch(self.fixture_zil("r.bmp"))))

    def fixture_zil(self, name):
        """Converts name as a command-line INPUT into folder einzeln; the zil's path."""
        self.assertEqual(convert("--output", "einzeln", name, cwd=self.scratch.path).returncode, 0)
        return os.path.join("einzeln", os.path.splitext(name)[0] + ".zil")

    def test_usage_errors(self):
        self.fixture("alt.mok", "a.mok")
        for args in (["--to", "gif", "a.mok"], ["--scale", "0", "a.mok"],
                     ["--scale", "17", "a.mok"], ["--jobs", "0", "a.mok"],
                     ["--date", "25-12-2016", "a.mok"], ["--bogus", "a.mok"], ["--to"], [],
                     ["--force=vielleicht", "a.mok"], ["--threshold", "0", "a.mok"],
                     ["--threshold", "256", "a.mok"], ["--share", "101", "a.mok"],
                     ["--format", "quer", "a.mok"], ["--place", "center", "a.mok"],
                     ["--null", "a.mok"], ["--files-from", "fehlt.txt"],
                     ["--files-from", "."]):
            with self.subTest(args=args):
                result = convert(*args, cwd=self.scratch.path)
                self.assertEqual(result.returncode, 2)
                err = result.stderr.decode()
                self.assertRegex(err, r"^zil_convert: [^\n]+\nAufruf: zil_convert ")
                self.assertEqual(result.stdout, b"")
        # A list on standard input that fails to read (a folder) is refused,
        # not taken for a list without names.
        listing = os.open(self.scratch.path, os.O_RDONLY)
        try:
            result = convert("--files-from", "-", "a.mok", stdin=listing, cwd=self.scratch.path)
        finally:
            os.close(listing)
        self.assertEqual(result.returncode, 2)
        self.assertRegex(result.stderr.decode(), r'^zil_convert: die Namensliste kann nicht '
                                                 r'gelesen werden: "-" \([^)]+\)\nAufruf: ')
        self.assertEqual(self.scratch.files(), ["a.mok"])
        for args in (["--help"], ["--version"]):
            result = convert(*args)
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            self.assertTrue(result.stdout.startswith(b"Aufruf:" if args == ["--help"]
                                                     else b"zil_convert "))


class ProgressLine(unittest.TestCase):
    """On a terminal the progress line updates in place and ends cleanly."""

    def on_terminal(self, *args):
        pid, fd = pty.fork()
        if pid == 0:
            os.execv(CONVERT, [CONVERT, *args])
        output = b""
        while True:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            output += chunk
        _, status = os.waitpid(pid, 0)
        return os.waitstatus_to_exitcode(status), output.decode()

    def test_updates_and_ends_with_a_newline(self):
        scratch = Scratch()
        try:
            for i in range(300):
                scratch.put(f"in/b{i:03}.mok", read(os.path.join(FIXTURES, "alt.mok")))
            scratch.put("in/kaputt.qel", read(os.path.join(FIXTURES, "null.qel")))
            status, output = self.on_terminal("--jobs", "1", "--to", "png", "--scale", "2",
                                              scratch("in"))
            self.assertEqual(status, 1)
            states = re.findall(r"\r\x1b\[K(\d+)/301 Dateien, (\d+) fehlgeschlagen, ([^\r\x1b]*)",
                                output)
            done = [int(s[0]) for s in states]
            self.assertGreaterEqual(len(set(done)), 3, output[:500])
            self.assertEqual(done, sorted(done))
            self.assertEqual(states[-1], ("301", "1", "fertig"))
            self.assertTrue(output.endswith("1 fehlgeschlagen, fertig\r\n"), repr(output[-80:]))
            # The failure line stands on a line of its own.
            self.assertRegex(output, r"\r\x1b\[Kzil_convert: [^\r]*kaputt.qel: [^\r]*\r\n")
            # --quiet: only the failure. (The PNGs are pictures too: gone first.)
            for name in os.listdir(scratch("in")):
                if name.endswith(".png"):
                    os.remove(os.path.join(scratch("in"), name))
            status, output = self.on_terminal("--quiet", "--force", scratch("in"))
            self.assertEqual(status, 1)
            self.assertRegex(output, r"^zil_convert: [^\r]*kaputt.qel: [^\r]*\r\n$")
            # Not a terminal: no progress line either.
            result = convert("--force", scratch("in"))
            self.assertNotIn(b"Dateien", result.stderr)
        finally:
            scratch.remove()


class Safety(unittest.TestCase):
    """A batch never replaces what it must not, and its edges fail clearly."""

    def setUp(self):
        self.scratch = Scratch()

    def tearDown(self):
        self.scratch.remove()

    def test_two_converters_never_replace_each_others_files(self):
        bmp = read(os.path.join(BMP_DATA, "landscape_489x200.bmp"))
        for i in range(400):
            self.scratch.put(f"in/b{i:03}.bmp", bmp)
        out = self.scratch("out")
        # The name tag carries --date: each output shows whose it is.
        dates = {"a": ("01-01-2020", b"\x01\x01\x20"), "b": ("02-02-2021", b"\x02\x02\x21")}
        for _ in range(3):
            shutil.rmtree(out, ignore_errors=True)
            runs = {who: subprocess.Popen([CONVERT, "--output", out, "--date", date, "--jobs", "2",
                                           self.scratch("in")], stderr=subprocess.PIPE)
                    for who, (date, _) in dates.items()}
            failed = {who: set(re.findall(r"in/(b\d+)\.bmp: die Ausgabedatei ist schon vorhanden",
                                          p.communicate()[1].decode()))
                      for who, p in runs.items()}
            for i in range(400):
                name = f"b{i:03}"
                winners = [who for who in dates if name not in failed[who]]
                self.assertEqual(len(winners), 1, (name, winners))
                self.assertEqual(read(os.path.join(out, name + ".zil"))[13:16],
                                 dates[winners[0]][1], name)

    def test_every_name_gives_its_own_output(self):
        self.scratch.put("in/a.mok", read(os.path.join(FIXTURES, "alt.mok")))
        os.symlink("a.mok", self.scratch("in/link.mok"))
        os.link(self.scratch("in/a.mok"), self.scratch("in/hart.mok"))
        os.makedirs(self.scratch("elsewhere/sub"))
        self.scratch.put("elsewhere/sub/c.mok", read(os.path.join(FIXTURES, "alt.mok")))
        os.symlink(self.scratch("elsewhere/sub"), self.scratch("in/ordnerlink"))
        result = convert("--recursive", self.scratch("in"))
        self.assertEqual(result.returncode, 0, result.stderr)
        for name in ("a.zil", "link.zil", "hart.zil"):
            self.assertEqual(read(self.scratch("in", name)), read(self.scratch("in/a.zil")), name)
        # A link to a folder is not entered.
        self.assertFalse(os.path.exists(self.scratch("elsewhere/sub/c.zil")))
        # The same name twice would write one output twice: that stays a failure.
        result = convert("--force", self.scratch("in/a.mok"), self.scratch("in/a.mok"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("dieselbe Ausgabedatei", result.stderr.decode())

    def test_workers_that_cannot_start_leave_fewer_to_finish(self):
        if (os.cpu_count() or 1) < 2:
            self.skipTest("one CPU: one worker anyway")
        if SANITIZED:
            self.skipTest("an address-space limit stops a sanitizer build from starting")
        for i in range(20):
            self.scratch.put(f"in/b{i:02}.mok", read(os.path.join(FIXTURES, "alt.mok")))

        def no_room_for_threads():
            import resource
            # Each thread would reserve a stack of 1 GB in an address space of 800 MB.
            resource.setrlimit(resource.RLIMIT_STACK, (1 << 30, 1 << 30))
            resource.setrlimit(resource.RLIMIT_AS, (800 << 20, 800 << 20))

        result = subprocess.run([CONVERT, "--jobs", "2", self.scratch("in")],
                                capture_output=True, preexec_fn=no_room_for_threads)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Arbeitsfäden", result.stderr.decode())
        self.assertEqual(len([n for n in os.listdir(self.scratch("in")) if n.endswith(".zil")]), 20)

    def test_temporary_files_of_a_killed_batch_are_removed(self):
        self.scratch.put("in/a.mok", read(os.path.join(FIXTURES, "alt.mok")))
        stale = self.scratch.put("out/.zil_punktla-0123abcd-Xy7Qz9", b"half")
        other = self.scratch.put("out/.zil_punktla-kein-Rest", b"not ours")
        result = convert("--output", self.scratch("out"), self.scratch("in/a.mok"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(os.path.exists(stale))
        self.assertTrue(os.path.exists(other))
        self.assertTrue(os.path.exists(self.scratch("out/a.zil")))

    def test_one_job_at_scale_16_stays_small(self):
        if SANITIZED:
            self.skipTest("a sanitizer build takes more memory by design")
        probe = ("import resource, subprocess, sys; subprocess.run(sys.argv[1:], check=True); "
                 "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
        for target in ("png", "bmp", "pbm", "svg"):
            result = run([sys.executable, "-c", probe, CONVERT, "--force", "--to", target,
                          "--scale", "16", "--output", self.scratch("out"),
                          os.path.join(FIXTURES, "vier.qel")])
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertLess(int(result.stdout), 50 * 1024, target)  # kilobytes

    def test_command_line_edges(self):
        mok = self.scratch.put("in/-x.mok", read(os.path.join(FIXTURES, "alt.mok")))
        os.makedirs(self.scratch("leer"))
        os.symlink("nirgends", self.scratch("dangling"))
        long_name = self.scratch("in", "x" * 300 + ".mok")
        cases = [
            (["--jobs", "1025", mok], 2, "von 1 bis 1024"),
            (["--date", "02-31-2020", mok], 2, "--date"),
            (["--date", "02-29-2021", mok], 2, "--date"),
            (["--date", "01-01-0000", mok], 2, "--date"),
            (["--output", "--recursive", mok], 2, "--output"),
            (["--output", "", mok], 2, "--output"),
            ([self.scratch("fehlt.txt")], 1, "die Datei gibt es nicht"),
            (["--output", self.scratch("dangling"), mok], 1, "Verknüpfung"),
            ([long_name], 1, "ENAMETOOLONG"),
            ([self.scratch("leer")], 1, "keine Bilder gefunden"),
        ]
        for args, status, message in cases:
            with self.subTest(args=args[:-1]):
                result = convert(*args)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(message, result.stderr.decode())
        self.assertFalse(os.path.exists(self.scratch("in/--recursive")))
        # "--" ends the options: a name that looks like one is an input.
        self.assertEqual(convert("--date", "02-29-2020", "--", mok).returncode, 0)
        self.assertTrue(os.path.exists(self.scratch("in/-x.zil")))

    def test_english_where_the_locale_is_not_german(self):
        mok = self.scratch.put("in/a.mok", read(os.path.join(FIXTURES, "alt.mok")))
        english = dict(os.environ, LANGUAGE="", LC_ALL="en_US.UTF-8")
        result = run([CONVERT, "--help"], env=english)
        self.assertTrue(result.stdout.startswith(b"Usage: zil_convert"), result.stdout[:80])
        text_file = self.scratch.put("notiz.txt", b"keine Zeichnung")
        result = run([CONVERT, self.scratch("fehlt.mok"), text_file], env=english)
        self.assertIn("fehlt.mok: the file does not exist", result.stderr.decode())
        self.assertIn("This kind of file cannot be converted", result.stderr.decode())
        null = self.scratch.put("null.qel", read(os.path.join(FIXTURES, "null.qel")))
        result = run([CONVERT, "--to", "png", null], env=english)
        self.assertEqual(result.returncode, 1)
        self.assertIn("the header names 0 bytes per row or 0 rows", result.stderr.decode())
        # German for a German locale, and for LANGUAGE first in line.
        german = dict(os.environ, LANGUAGE="de_AT:en", LC_ALL="en_US.UTF-8")
        self.assertIn("die Datei gibt es nicht",
                      run([CONVERT, self.scratch("fehlt.mok")], env=german).stderr.decode())
        self.assertTrue(run([CONVERT, "--version"], env=english).stdout.startswith(b"zil_convert "))
        self.assertEqual(run([CONVERT, mok], env=english).returncode, 0)

    def test_help_and_version_that_cannot_be_written_fail(self):
        with open("/dev/full", "wb") as full:
            result = subprocess.run([CONVERT, "--help"], stdout=full, stderr=subprocess.PIPE)
        self.assertEqual(result.returncode, 1)
        self.assertIn("kann nicht geschrieben werden", result.stderr.decode())
        result = subprocess.run([CONVERT, "--version"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, close_fds=True,
                                preexec_fn=lambda: os.close(1))
        self.assertEqual(result.returncode, 1)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[5:]])
