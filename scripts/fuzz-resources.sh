#!/usr/bin/env bash
# Fuzzes the engine's ZIP entry reader, text-table reader and the players files with libFuzzer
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
clang++ "${flags[@]}" tests/fuzz/players_file_fuzz.cpp framework/G_BINARY_FILE.cpp framework/gPlayer.cpp \
  engine/core/MR_NUMBER_TEXT.cpp -lpugixml -o "$out/players_file_fuzz"
# The level loader and the puzzle field, with the engine and framework they draw on.
mapfile -t play_sources < <(find engine framework game/play -name '*.cpp' ! -path engine/SERVICE/main.cpp | sort)
clang++ "${flags[@]}" -I/usr/include/stb $(pkg-config --cflags sdl2 epoxy openal) tests/fuzz/level_field_fuzz.cpp \
  "${play_sources[@]}" $(pkg-config --libs sdl2 epoxy openal vorbisfile minizip) -lpugixml -lz -lpthread \
  -o "$out/level_field_fuzz"
clang++ "${flags[@]}" tests/fuzz/game_players_file_fuzz.cpp framework/G_BINARY_FILE.cpp framework/gPlayer.cpp \
  engine/core/MR_NUMBER_TEXT.cpp game/app/PZ_PLAYER.cpp game/app/PZ_HEART_TIMER.cpp game/app/PZ_PACK_PROGRESS.cpp \
  game/app/PZ_LEVEL_PROGRESS.cpp engine/platform/MC_TIMER.cpp engine/platform/MR_CLOCK.cpp -lpugixml \
  -o "$out/game_players_file_fuzz"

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
# Players file seed: current "abc", two players with items.
seeds_players="$scratch/seeds_players"
mkdir -p "$seeds_players" "$scratch/corpus_players"
printf '\x01\x03\0\0\0abc\x02\0\0\0\x03\0\0\0abc\0\0\x48\x42\0\0\x48\x42\0\x01\x01\0\0\0\x06\0\0\0errors\x06\0\0\0\x01\0\0\0d\0\0\x20\x41\0\0\xc8\x42\x01\0\0\0\0\0' \
  > "$seeds_players/two.save"
"$out/players_file_fuzz" -max_total_time="$seconds" -max_len=4096 "$scratch/corpus_players" "$seeds_players" 2>&1 | tail -3
# Seeds for the field: a small level with strokes after its zero byte.
seeds_level="$scratch/seeds_level"
mkdir -p "$seeds_level" "$scratch/corpus_level"
{
  printf '<level><settings elSize="24 24" grid="3 2" block="3 2" shiftBlock="-1 -1" position="512 384" bonuses="1">'
  printf '<block/><selection/><selection_yes/><selection_no/></settings>'
  printf '<gElements><c type="100"/><c type="101"/><c type="100"/><c type="103"/><c type="100"/><c type="100"/></gElements></level>'
  printf '\0\2\2\2\6\1\3\2\3\4\0\2\3\4\3\1'
} > "$seeds_level/board.bin"
"$out/level_field_fuzz" -max_total_time="$seconds" -max_len=4096 "$scratch/corpus_level" "$seeds_level" 2>&1 | tail -3
# The game's profiles: one player with a refill queued and one pack of one level.
seeds_game="$scratch/seeds_game"
mkdir -p "$seeds_game" "$scratch/corpus_game"
echo "01 02 00 00 00 61 62 01 00 00 00 02 00 00 00 61 62 00 00 48 42 00 00 48 42 00 01 01 00 00 00 06 00 00 00
68 65 61 6C 74 68 05 00 00 00 01 04 00 00 00 00 00 00 00 00 40 8F 40 08 07 00 00 01 00 00 00 40 42 0F 00 00 00 00
00 64 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 4F C3 47 01
00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 01 00 00 00 03 00 00 00 00 00 48 41 05 00 00 00 61 2E 78 6D 6C" \
  | xxd -r -p > "$seeds_game/one.save"
"$out/game_players_file_fuzz" -max_total_time="$seconds" -max_len=4096 "$scratch/corpus_game" "$seeds_game" 2>&1 | tail -3
echo "fuzzing finished clean"
