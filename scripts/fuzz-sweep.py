#!/usr/bin/env python3
"""Hostile-number sweep over the fuzz targets' seeds.

For every target, each number in each of its committed seeds is replaced in
turn by each hostile value (not-a-number, infinities, values at and past the
ends of int, a number of 80 digits, zero, minus one), and every such input is
run once through the target's libFuzzer program of the fuzz build (ASan and
UBSan, nothing recovered). Inputs that fail are grouped by the kind of report
and the top frames of our own code on its stack; the smallest input of each
group is kept in the findings folder with its report, and a summary lists
every group per target with the fields that reach it.

Where the numbers are:
  - text seeds (XML, and the level documents before the strokes' zero byte):
    every number in an attribute or between elements, outside comments and
    declarations, that is not part of a name ("sans_14.png", "s13");
  - PNG seeds: the picture's width and height (the header's checksum kept
    right);
  - ZIP seeds: the sizes, counts and offsets of every entry's local header,
    the central directory and its end record;
  - other binary seeds (the players files): a little-endian 32-bit integer
    and float, and a 64-bit double, at every byte offset of the first
    PLAIN_WINDOW bytes, so every field of the records is hit at its place
    whatever the record layout;
  - Ogg and JPEG seeds are left alone: their numbers sit behind page
    checksums and bit-packed headers that only the decoders read.
"""

import argparse
import collections
import concurrent.futures
import hashlib
import itertools
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

EIGHTY_DIGITS = "9" * 80

# (name used in file names, text written into a text seed)
TEXT_VALUES = [
    ("nan", "nan"), ("inf", "inf"), ("minus_inf", "-inf"), ("1e30", "1e30"), ("minus_1e30", "-1e30"),
    ("3e9", "3e9"), ("minus_3e9", "-3e9"), ("2pow31", "2147483648"), ("int_max", "2147483647"),
    ("int_min", "-2147483648"), ("below_int_min", "-2147483649"), ("80_digits", EIGHTY_DIGITS),
    ("zero", "0"), ("minus_1", "-1"),
]


def _wrap32(value):
    return int(value) & 0xFFFFFFFF


# The same values as 32-bit integers (wrapped where out of range, duplicates
# dropped), and as floats and doubles (the 80 digits as 1e79).
INT32_VALUES = list(collections.OrderedDict(
    (_wrap32(v), n) for n, v in [("zero", 0), ("minus_1", -1), ("int_max", 2**31 - 1), ("int_min", -2**31),
                                 ("3e9", 3e9), ("minus_3e9", -3e9)]).items())
FLOAT_VALUES = [
    ("nan", float("nan")), ("inf", float("inf")), ("minus_inf", float("-inf")), ("1e30", 1e30),
    ("minus_1e30", -1e30), ("3e9", 3e9), ("minus_3e9", -3e9), ("2pow31", 2.0**31), ("int_min", -2.0**31),
    ("below_int_min", -2.0**31 - 1), ("int_max", 2.0**31 - 1), ("1e79", 1e79), ("zero", 0.0), ("minus_1", -1.0),
]
PLAIN_WINDOW = 256

NUMBER = re.compile(rb"(?<![\w.#&])(?:[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|[-+]?(?:nan|inf|infinity))(?![\w.])",
                    re.IGNORECASE)
SKIPPED_REGION = re.compile(rb"<!--.*?-->|<\?.*?\?>|<!\[CDATA\[.*?\]\]>|<!DOCTYPE.*?>", re.DOTALL)
TAG_NAME = re.compile(rb"<\s*/?\s*([\w:.-]+)")
ATTRIBUTE_NAME = re.compile(rb"([\w:.-]+)\s*=\s*[\"'][^\"']*$")


class Variant:
    """One input of the sweep: a seed with one number replaced."""

    def __init__(self, target, seed, data, field, value_name):
        self.target, self.seed, self.data, self.field, self.value_name = target, seed, data, field, value_name
        self.path = None

    def describe(self):
        return f"{self.seed}: {self.field} = {self.value_name}"


def _text_context(text, offset):
    """Element and attribute (or text) a number at offset belongs to."""
    tag_start = text.rfind(b"<", 0, offset)
    tag_end = text.rfind(b">", 0, offset)
    if tag_start > tag_end:
        element = TAG_NAME.match(text, tag_start)
        attribute = ATTRIBUTE_NAME.search(text, tag_start, offset)
        name = element.group(1).decode(errors="replace") if element else "?"
        return f"<{name} {attribute.group(1).decode(errors='replace')}>" if attribute else f"<{name}>"
    # Text between elements: the innermost element still open.
    element = None
    for match in TAG_NAME.finditer(text, 0, offset):
        element = match.group(1)
    return f"<{element.decode(errors='replace')}> text" if element else "text"


def _text_variants(target, seed, data):
    end = data.find(b"\0")
    text, tail = (data, b"") if end < 0 else (data[:end], data[end:])
    skipped = [(m.start(), m.end()) for m in SKIPPED_REGION.finditer(text)]
    for match in NUMBER.finditer(text):
        if any(start <= match.start() < stop for start, stop in skipped):
            continue
        field = f"{_text_context(text, match.start())} '{match.group().decode()}' at byte {match.start()}"
        for name, value in TEXT_VALUES:
            if value.encode() == match.group():
                continue
            yield Variant(target, seed, text[:match.start()] + value.encode() + text[match.end():] + tail, field,
                          name)


def _packed_variants(data, offset, width, big_endian=False):
    """Every hostile integer written over an unsigned field of 2 or 4 bytes."""
    order = ">" if big_endian else "<"
    code = {2: "H", 4: "I"}[width]
    limit = (1 << (8 * width)) - 1
    values = INT32_VALUES if width == 4 else [(0, "zero"), (0xFFFF, "minus_1"), (0x7FFF, "int16_max"),
                                               (0x8000, "int16_min")]
    for bits, name in values:
        bits &= limit
        if data[offset:offset + width] == struct.pack(order + code, bits):
            continue
        yield name, data[:offset] + struct.pack(order + code, bits) + data[offset + width:]


def _png_variants(target, seed, data):
    # The header chunk: length, "IHDR", width, height, ..., checksum over type and data.
    if data[12:16] != b"IHDR" or len(data) < 33:
        return
    for offset, field in ((16, "IHDR width"), (20, "IHDR height")):
        for name, changed in _packed_variants(data, offset, 4, big_endian=True):
            crc = struct.pack(">I", zlib.crc32(changed[12:29]) & 0xFFFFFFFF)
            yield Variant(target, seed, changed[:29] + crc + changed[33:], field, name)


# Signature, then (offset, width, field) of each number of the record.
ZIP_RECORDS = {
    b"PK\x03\x04": ("local header", [(18, 4, "compressed size"), (22, 4, "size"), (26, 2, "name length"),
                                     (28, 2, "extra length")]),
    b"PK\x01\x02": ("central entry", [(20, 4, "compressed size"), (24, 4, "size"), (28, 2, "name length"),
                                      (30, 2, "extra length"), (32, 2, "comment length"),
                                      (42, 4, "local header offset")]),
    b"PK\x05\x06": ("end record", [(8, 2, "entries on disk"), (10, 2, "entries"), (12, 4, "directory size"),
                                   (16, 4, "directory offset"), (20, 2, "comment length")]),
}


def _zip_variants(target, seed, data):
    for signature, (record, fields) in ZIP_RECORDS.items():
        for match in re.finditer(re.escape(signature), data):
            for offset, width, name in fields:
                at = match.start() + offset
                if at + width > len(data):
                    continue
                field = f"{record} at byte {match.start()}: {name}"
                for value_name, changed in _packed_variants(data, at, width):
                    yield Variant(target, seed, changed, field, value_name)


def _float32(value):
    """The value as a little-endian float; one past the float's range becomes an infinity."""
    if math.isfinite(value) and abs(value) > 3.4e38:
        value = math.copysign(math.inf, value)
    return struct.pack("<f", value)


def _plain_variants(target, seed, data):
    for offset in range(min(len(data), PLAIN_WINDOW)):
        if offset + 4 <= len(data):
            for name, changed in _packed_variants(data, offset, 4):
                yield Variant(target, seed, changed, f"int32 at byte {offset}", name)
            for name, value in FLOAT_VALUES:
                yield Variant(target, seed, data[:offset] + _float32(value) + data[offset + 4:],
                              f"float at byte {offset}", name)
        if offset + 8 <= len(data):
            for name, value in FLOAT_VALUES:
                yield Variant(target, seed, data[:offset] + struct.pack("<d", value) + data[offset + 8:],
                              f"double at byte {offset}", name)


def _is_text(data):
    head = data.split(b"\0", 1)[0]
    try:
        head.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return head.lstrip(b"\xef\xbb\xbf \t\r\n").startswith(b"<")


def variants_of(target, seed, data):
    if data.startswith(b"\x89PNG"):
        return _png_variants(target, seed, data)
    if data.startswith(b"PK\x03\x04"):
        return _zip_variants(target, seed, data)
    if data.startswith(b"OggS") or data.startswith(b"\xff\xd8"):
        return iter(())
    if _is_text(data):
        return _text_variants(target, seed, data)
    return _plain_variants(target, seed, data)


# --- Running -----------------------------------------------------------------

# A frame of a sanitizer's stack: function, source file, line (absent for an inlined call).
FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ in (.+?) (/\S+?)(?::(\d+))?(?::\d+)?\s*$")
# Where undefined behaviour was seen, as UBSan names it (relative to the build folder).
UB_PLACE = re.compile(r"^(\S+?):(\d+):\d+: runtime error:", re.MULTILINE)


def fault_key(log, root):
    """Kind of report and the top frames of our code on its stack."""
    kind = "unknown failure"
    patterns = [
        (r"runtime error: (.*)", lambda m: "undefined behaviour: " + re.sub(
            r"-?\b(?:\d[\d.e+]*|nan|inf)\b", "N", m.group(1))),
        (r"ERROR: AddressSanitizer: ([\w-]+)", lambda m: "AddressSanitizer: " + m.group(1)),
        (r"ERROR: LeakSanitizer", lambda m: "memory leak"),
        (r"terminate called after throwing an instance of '([^']+)'", lambda m: "uncaught " + m.group(1)),
        (r"ERROR: libFuzzer: (out-of-memory|timeout)", lambda m: m.group(1)),
        (r"ERROR: libFuzzer: deadly signal", lambda m: "deadly signal"),
    ]
    for pattern, make in patterns:
        match = re.search(pattern, log)
        if match:
            kind = make(match)
            break
    frames = []
    for line in log.splitlines():
        match = FRAME.match(line)
        if not match:
            continue
        function, path, line_number = match.groups()
        path = os.path.normpath(path)
        if not path.startswith(root + "/") or "/build-fuzz/" in path:
            continue
        name = re.sub(r"\(.*", "", function)
        frame = f"{name} ({os.path.relpath(path, root)}{':' + line_number if line_number else ''})"
        if frame not in frames:
            frames.append(frame)
        if len(frames) == 3:
            break
    # An inlined call's frame has no line: UBSan's own place of the fault gives it.
    place = UB_PLACE.search(log)
    if place:
        place = f"{os.path.normpath(place.group(1)).lstrip('./')}:{place.group(2)}"
        if not frames or place not in frames[0]:
            frames.insert(0, place)
    return kind, frames


class Runner:
    """Runs inputs through one target's program, many a process, and finds the ones that fail."""

    def __init__(self, program, env, timeout):
        self.program, self.env, self.timeout = program, env, timeout

    def _run(self, paths):
        command = [self.program, f"-timeout={self.timeout}", "-rss_limit_mb=2560",
                   f"-artifact_prefix={self.env['FUZZ_SCRATCH']}/"] + paths
        try:
            done = subprocess.run(command, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  timeout=self.timeout * (len(paths) + 2) + 60)
            return done.returncode, done.stdout.decode(errors="replace")
        except subprocess.TimeoutExpired as expired:
            return -1, (expired.stdout or b"").decode(errors="replace") + "\nERROR: libFuzzer: timeout (whole run)"

    def failures(self, paths):
        """(path, log) of every input that fails when run alone."""
        found = []
        pending = list(paths)
        while pending:
            status, log = self._run(pending)
            if status == 0 and not re.search(r"ERROR: [A-Za-z]+Sanitizer|runtime error:", log):
                break
            executed = set(re.findall(r"^Executed (\S+) in", log, re.MULTILINE))
            started = re.findall(r"^Running: (\S+)", log, re.MULTILINE)
            unfinished = [p for p in started if p not in executed]
            if unfinished:
                culprit = unfinished[-1]
                found.extend(self._alone(culprit))
                pending = pending[pending.index(culprit) + 1:]
            else:
                # Every input ran, yet the process failed at its end (a leak):
                # halve the batch until the inputs that fail alone are found.
                if len(pending) == 1:
                    found.append((pending[0], log))
                else:
                    half = len(pending) // 2
                    found.extend(self.failures(pending[:half]))
                    found.extend(self.failures(pending[half:]))
                break
        return found

    def _alone(self, path):
        status, log = self._run([path])
        if status == 0 and not re.search(r"ERROR: [A-Za-z]+Sanitizer|runtime error:", log):
            print(f"  note: {path} failed only after other inputs, not alone", file=sys.stderr)
            return []
        return [(path, log)]


def field_label(field):
    """A text field without its place in the seed ("<SIZE> text"); binary fields keep their offset."""
    return re.sub(r" '[^']*' at byte \d+$", "", field)


def slug(text):
    return re.sub(r"[^a-z0-9]+", "_", text.lower()).strip("_")[:60]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--build", required=True, help="the fuzz build (its fuzz/ holds the targets)")
    parser.add_argument("--out", required=True, help="where findings and the summary go")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--batch", type=int, default=150, help="inputs a process")
    parser.add_argument("--timeout", type=int, default=25, help="seconds an input may take")
    parser.add_argument("--to-corpus", action="store_true", help="copy the findings into the committed corpus")
    parser.add_argument("targets", nargs="*")
    args = parser.parse_args()

    root = os.path.realpath(args.root)
    corpus_root = os.path.join(root, "tests", "fuzz", "corpus")
    targets = args.targets or sorted(name[:-4] for name in os.listdir(os.path.join(root, "tests", "fuzz"))
                                     if name.endswith("_fuzz.cpp"))
    shutil.rmtree(args.out, ignore_errors=True)
    inputs_root = os.path.join(args.out, "inputs")
    findings_root = os.path.join(args.out, "findings")
    scratch = tempfile.mkdtemp(prefix="fuzz-sweep-")
    # The sanitizers' options come from scripts/fuzz-common.sh, through fuzz-sweep.sh.
    env = dict(os.environ, FUZZ_SCRATCH=scratch)

    # Every input written out, then batches of each target run side by side.
    variants_by_path = {}
    work = []
    for target in targets:
        seeds_folder = os.path.join(corpus_root, target)
        folder = os.path.join(inputs_root, target)
        os.makedirs(folder, exist_ok=True)
        paths = []
        for seed in sorted(os.listdir(seeds_folder)):
            with open(os.path.join(seeds_folder, seed), "rb") as file:
                data = file.read()
            for index, variant in enumerate(variants_of(target, seed, data)):
                variant.path = os.path.join(folder, f"{seed}.{index}")
                with open(variant.path, "wb") as file:
                    file.write(variant.data)
                variants_by_path[variant.path] = variant
                paths.append(variant.path)
        print(f"{target}: {len(paths)} inputs", flush=True)
        program = os.path.join(args.build, "fuzz", target)
        work.append([(target, program, paths[start:start + args.batch]) for start in range(0, len(paths), args.batch)])
    # The targets' batches taken in turn, so that a slow target with many inputs
    # does not start last and keep one worker busy long after the rest.
    work = [batch for turn in itertools.zip_longest(*work) for batch in turn if batch is not None]

    failures = collections.defaultdict(list)
    lock = threading.Lock()

    def run(item):
        target, program, paths = item
        found = Runner(program, env, args.timeout).failures(paths)
        with lock:
            failures[target].extend(found)
            for path, _ in found:
                print(f"  {target}: FAILS {variants_by_path[path].describe()}", flush=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        list(pool.map(run, work))
    shutil.rmtree(scratch, ignore_errors=True)

    # Group by kind and frames; keep the smallest input of each group.
    summary = ["# Hostile-number sweep", ""]
    failed = False
    for target in targets:
        groups = collections.OrderedDict()
        for path, log in sorted(failures[target], key=lambda found: len(variants_by_path[found[0]].data)):
            key = fault_key(log, root)
            groups.setdefault((key[0], tuple(key[1])), []).append((variants_by_path[path], log))
        if not groups:
            summary.append(f"## {target}: clean")
            continue
        failed = True
        summary.append(f"## {target}: {len(groups)} fault(s), {len(failures[target])} failing input(s)")
        folder = os.path.join(findings_root, target)
        os.makedirs(folder, exist_ok=True)
        for (kind, frames), hits in groups.items():
            smallest, log = hits[0]
            extension = os.path.splitext(smallest.seed)[1]
            name = f"fault_{slug(field_label(smallest.field) + ' ' + smallest.value_name)}"
            name += "_" + hashlib.sha1(smallest.data).hexdigest()[:6] + extension
            with open(os.path.join(folder, name), "wb") as file:
                file.write(smallest.data)
            with open(os.path.join(folder, name + ".log"), "w") as file:
                file.write("\n".join(h.describe() for h, _ in hits) + "\n\n" + log)
            summary.append(f"- **{kind}**")
            summary.extend(f"  - at {frame}" for frame in frames or ["(no frame of ours)"])
            summary.append(f"  - kept: findings/{target}/{name}")
            fields = collections.OrderedDict()
            for hit, _ in hits:
                fields.setdefault(f"{hit.seed}: {field_label(hit.field)}", []).append(hit.value_name)
            for field, values in fields.items():
                summary.append(f"  - {field} = {', '.join(dict.fromkeys(values))}")
            if args.to_corpus:
                shutil.copy(os.path.join(folder, name), os.path.join(corpus_root, target, name))
        summary.append("")
    text = "\n".join(summary) + "\n"
    with open(os.path.join(args.out, "summary.md"), "w") as file:
        file.write(text)
    print(text)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
