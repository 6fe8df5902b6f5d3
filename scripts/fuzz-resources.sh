#!/usr/bin/env bash
# Fuzzes the engine's readers of outside data with libFuzzer (clang), each for a
# bounded time. Every tests/fuzz/*_fuzz.cpp is a target (built by the CMake
# target "fuzz_targets"). Any sanitizer report, undefined behaviour included,
# fails the run and is shown whole; each target's final coverage is printed.
# Not part of the normal test run.
# Usage: scripts/fuzz-resources.sh [seconds per target, default 60] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true
out=build-fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake -S . -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DNONOGRAM_FUZZ=ON \
  -DNONOGRAM_TESTS=OFF -DNONOGRAM_BENCH=OFF -DNONOGRAM_WERROR=OFF >/dev/null
cmake --build "$out" -j "${FUZZ_JOBS:-4}" --target fuzz_targets archive

# Seeds made here for the targets that have a known good input; the others start
# from nothing.
seed_zip_entry_fuzz() {
  mkdir -p "$scratch/src/sub"
  printf 'hello hello hello hello hello\n' > "$scratch/src/a.txt"
  head -c 64 /dev/urandom > "$scratch/src/sub/b.bin"
  : > "$scratch/src/empty"
  FUZZ_SEED_PW=fuzz-pw "$out/bin/archive" "$scratch/src" "$1/encrypted.zip" --password-env FUZZ_SEED_PW
  "$out/bin/archive" "$scratch/src" "$1/plain.zip" --plain
}
seed_string_table_fuzz() {
  cat > "$1/sheet.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Workbook><Worksheet><Table>
<Row><Cell><Data>window_title</Data></Cell><Cell><Data>Title</Data></Cell></Row>
<Row><Cell><Data>k</Data></Cell></Row>
</Table></Worksheet></Workbook>
XML
}
seed_image_decode_fuzz() {
  python3 - "$1/small.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + b"".join(bytes((x * 40, y * 40, 200, 255)) for x in range(4)) for y in range(4))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
}
seed_font_reader_fuzz() {
  cp "$root/tests/data/fonts/hand_font.xml" "$1/"
}
seed_particles_fuzz() {
  cat > "$1/spark.xml" <<'XML'
<particles texture="pics spark.png" maxCount="40" spreadAngle="1.5" frequency="30" gravity="0 30" area="100 20">
<lifetime>1.5</lifetime><velocity>0 -60</velocity><startSize>8</startSize><endSize>2</endSize>
<startColor>ffffffff</startColor><endColor>00ffffff</endColor></particles>
XML
}
seed_animation_fuzz() {
  cat > "$1/coin.xml" <<'XML'
<coin><FILE>pics coin.png</FILE><HOT_SPOT>HS_MID</HOT_SPOT>
<ANIMATION grid="8 1" frames="8" fps="12" loop="true" ping_pong="false"/></coin>
XML
}

seed_players_file_fuzz() {
  # Current "abc", two players with items.
  printf '\x01\x03\0\0\0abc\x02\0\0\0\x03\0\0\0abc\0\0\x48\x42\0\0\x48\x42\0\x01\x01\0\0\0\x06\0\0\0errors\x06\0\0\0\x01\0\0\0d\0\0\x20\x41\0\0\xc8\x42\x01\0\0\0\0\0' \
    > "$1/two.save"
}
seed_level_field_fuzz() {
  # A small level with strokes after its zero byte.
  {
    printf '<level><settings elSize="24 24" grid="3 2" block="3 2" shiftBlock="-1 -1" position="512 384" bonuses="1">'
    printf '<block/><selection/><selection_yes/><selection_no/></settings>'
    printf '<gElements><c type="100"/><c type="101"/><c type="100"/><c type="103"/><c type="100"/><c type="100"/></gElements></level>'
    printf '\0\2\2\2\6\1\3\2\3\4\0\2\3\4\3\1'
  } > "$1/board.bin"
}
seed_game_players_file_fuzz() {
  # The game's profiles: one player with a refill queued and one pack of one level.
  echo "01 02 00 00 00 61 62 01 00 00 00 02 00 00 00 61 62 00 00 48 42 00 00 48 42 00 01 01 00 00 00 06 00 00 00
68 65 61 6C 74 68 05 00 00 00 01 04 00 00 00 00 00 00 00 00 40 8F 40 08 07 00 00 01 00 00 00 40 42 0F 00 00 00 00
00 64 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 4F C3 47 01
00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 01 00 00 00 03 00 00 00 00 00 48 41 05 00 00 00 61 2E 78 6D 6C" \
    | xxd -r -p > "$1/one.save"
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

export FUZZ_SCRATCH="$scratch"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for name in "${targets[@]}"; do
  seeds="$scratch/seeds/$name" corpus="$scratch/corpus/$name" log="$scratch/$name.log"
  mkdir -p "$seeds" "$corpus" "$out/artifacts"
  if declare -F "seed_$name" >/dev/null; then "seed_$name" "$seeds"; fi
  status=0
  # Inputs that crash or run slowly are kept in build-fuzz/artifacts for a closer look.
  "$out/fuzz/$name" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$name-" "$corpus" "$seeds" \
    >"$log" 2>&1 || status=$?
  # A report that did not stop the run fails it all the same.
  if [ "$status" -ne 0 ] || grep -qE "ERROR: [A-Za-z]+Sanitizer|runtime error:" "$log"; then
    cat "$log"
    echo "$name: FAULT FOUND (status $status, whole report above)"
    failed=1
    continue
  fi
  echo "$name: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 | sed -E 's/^#[0-9]+[[:space:]]+DONE[[:space:]]+//')"
done
if [ "$failed" -ne 0 ]; then
  echo "fuzzing found faults"
  exit 1
fi
echo "fuzzing finished clean"
