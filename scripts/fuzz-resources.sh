#!/usr/bin/env bash
# Fuzzes the engine's ZIP entry reader and text-table reader with libFuzzer
# (clang) for a bounded time each. Not part of the normal test run.
# Usage: scripts/fuzz-resources.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. -I/usr/include/minizip)
clang++ "${flags[@]}" tests/fuzz/zip_entry_fuzz.cpp \
  engine/resources/MR_ZIP_ARCHIVE.cpp engine/resources/MC_ZIP_ARCHIVE.cpp engine/resources/MR_ZIP_CRYPT.cpp \
  -lminizip -lz -o "$out/zip_entry_fuzz"
clang++ "${flags[@]}" tests/fuzz/string_table_fuzz.cpp engine/resources/MC_STRING_TABLE.cpp \
  -lpugixml -o "$out/string_table_fuzz"

# Seeds: small archives made by our own writer (plain and encrypted, stored and
# deflated) and a small sheet.
seeds_zip="$scratch/seeds_zip"
seeds_xml="$scratch/seeds_xml"
mkdir -p "$seeds_zip" "$seeds_xml" "$scratch/src/sub"
printf 'hello hello hello hello hello\n' > "$scratch/src/a.txt"
head -c 64 /dev/urandom > "$scratch/src/sub/b.bin"
: > "$scratch/src/empty"
clang++ -std=c++20 -O1 -I. -I/usr/include/minizip tools/archive/main.cpp \
  engine/resources/MC_ZIP_WRITER.cpp engine/resources/MR_ZIP_CRYPT.cpp engine/resources/MR_ARCHIVE_PASSWORD.cpp \
  -lminizip -lz -o "$out/archive"
FUZZ_SEED_PW=fuzz-pw "$out/archive" "$scratch/src" "$seeds_zip/encrypted.zip" --password-env FUZZ_SEED_PW
"$out/archive" "$scratch/src" "$seeds_zip/plain.zip" --plain
cat > "$seeds_xml/sheet.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Workbook><Worksheet><Table>
<Row><Cell><Data>window_title</Data></Cell><Cell><Data>Title</Data></Cell></Row>
<Row><Cell><Data>k</Data></Cell></Row>
</Table></Worksheet></Workbook>
XML

export FUZZ_SCRATCH="$scratch"
export ASAN_OPTIONS=detect_leaks=1
mkdir -p "$scratch/corpus_zip" "$scratch/corpus_xml"
"$out/zip_entry_fuzz" -max_total_time="$seconds" -max_len=4096 "$scratch/corpus_zip" "$seeds_zip" 2>&1 | tail -3
"$out/string_table_fuzz" -max_total_time="$seconds" -max_len=4096 "$scratch/corpus_xml" "$seeds_xml" 2>&1 | tail -3
echo "fuzzing finished clean"
