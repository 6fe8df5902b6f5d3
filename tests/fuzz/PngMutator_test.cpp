#include "tests/fuzz/support/PngMutator.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/MR_IMAGE.h"

namespace {

const std::filesystem::path kSeeds =
    std::filesystem::path(NONOGRAM_SOURCE_DIR) / "tests/fuzz/corpus/image_decode_fuzz";

std::vector<uint8_t> fSeed(const std::string& name) {
  std::ifstream file(kSeeds / name, std::ios::binary);
  // EXPECT rather than ASSERT, so a missing seed is reported and an empty vector comes back for
  // the rest of the test to fail on.
  EXPECT_TRUE(file) << name;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool fDecodes(const std::vector<uint8_t>& file, std::vector<uint8_t>& pixels) {
  int width = 0, height = 0;
  return MRV::fDecodeImage(file.data(), static_cast<int>(file.size()), width, height, pixels);
}

// PNG stores lengths and CRCs big-endian: bytes 00 00 00 0D read as 13.
uint32_t fRead32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The types of the chunks lying whole in the file, and whether each one's CRC is right.
struct sChunks {
  std::vector<std::string> types;
  bool crcsRight = true;
};

sChunks fReadChunks(const std::vector<uint8_t>& file) {
  sChunks found;
  // Chunks start after the 8-byte signature.
  size_t at = 8;
  while (file.size() >= at + 12) {
    const uint32_t length = fRead32(file.data() + at);
    // Written as a subtraction so a huge length cannot wrap the sum; a chunk running past the end
    // stops the walk, so a cut tail is never counted.
    if (length > file.size() - at - 12) break;
    found.types.emplace_back(reinterpret_cast<const char*>(file.data() + at + 4), 4);
    // The CRC covers the 4 type bytes and the data, length + 4 bytes in all, not the length field.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, file.data() + at + 4, length + 4));
    if (crc != fRead32(file.data() + at + 8 + length)) found.crcsRight = false;
    // Each chunk takes 12 bytes plus its data: an IHDR of length 13 at 8 puts the next chunk at
    // 33.
    at += 12 + length;
  }
  return found;
}

// Stand-ins for libFuzzer's byte mutator.
size_t fFlipLastByte(uint8_t* data, size_t size, size_t) {
  // XOR with a nonzero constant always changes the byte.
  if (size > 0) data[size - 1] ^= 0x5a;
  return size;
}
size_t fAppendByte(uint8_t* data, size_t size, size_t maxSize) {
  // Grows by one only while maxSize leaves room.
  if (size < maxSize) data[size++] = 0x33;
  return size;
}
size_t fZeroAll(uint8_t* data, size_t size, size_t) {
  std::memset(data, 0, size);
  return size;
}

// Runs one of the mutator's ways over the file with room to grow.
template <typename Way>
std::vector<uint8_t> fMutated(std::vector<uint8_t> file, PngMutator::ByteMutator bytes, unsigned seed,
                              Way way) {
  const size_t size = file.size();
  // Room for the way to grow; the real length is the way's return value, which trims the vector.
  file.resize(size * 2 + 256);
  PngMutator mutator(bytes, seed);
  file.resize((mutator.*way)(file.data(), size, file.size()));
  return file;
}

const char* const kPictures[] = {"made_grey_1.png",
                                 "made_palette_4_side_chunks.png",
                                 "made_rgb_16_split_data.png",
                                 "made_rgba_8_side_chunks.png",
                                 "made_grey_alpha_16_interlaced.png",
                                 "game_block5.png"};

}  // namespace

TEST(PngMutator, RewritingTheChecksumsLetsAChangedChunkThroughAndLeavesACutTailAlone) {
  std::vector<uint8_t> file = fSeed("made_rgba_8_side_chunks.png");
  std::vector<uint8_t> pixels;
  ASSERT_TRUE(fDecodes(file, pixels));
  // A letter of the title text changes: the chunk's CRC no longer matches.
  const std::string title = "a picture";
  const auto text = std::search(file.begin(), file.end(), title.begin(), title.end());
  ASSERT_NE(text, file.end());
  *text = 'A';
  // The loader refuses the picture while the text chunk's CRC is wrong.
  EXPECT_FALSE(fDecodes(file, pixels));
  PngMutator::fRewriteChunkCrcs(file.data(), file.size());
  EXPECT_TRUE(fReadChunks(file).crcsRight);
  EXPECT_TRUE(fDecodes(file, pixels));

  // Cut inside its last chunk: the bytes after the last whole chunk stay.
  file.resize(file.size() - 5);
  const std::vector<uint8_t> cut = file;
  PngMutator::fRewriteChunkCrcs(file.data(), file.size());
  // Bytes past the last whole chunk carry no CRC the rewrite could fix, so the file must come back
  // unchanged.
  EXPECT_EQ(file, cut);
}

TEST(PngMutator, EveryWayLeavesEveryWholeChunkWithItsRightChecksum) {
  using Way = size_t (PngMutator::*)(uint8_t*, size_t, size_t);
  const Way ways[] = {&PngMutator::fMutate, &PngMutator::fMutateWholeFile, &PngMutator::fMutateOneChunk,
                      &PngMutator::fMutatePixelData, &PngMutator::fRearrangeChunks};
  for (const char* name : kPictures) {
    const std::vector<uint8_t> seed = fSeed(name);
    for (const Way way : ways) {
      for (PngMutator::ByteMutator bytes : {&fFlipLastByte, &fAppendByte}) {
        // Twenty seeds per way, byte mutator and picture give each way several random choices.
        for (unsigned s = 0; s < 20; ++s) {
          const std::vector<uint8_t> file = fMutated(seed, bytes, s, way);
          const sChunks chunks = fReadChunks(file);
          EXPECT_TRUE(chunks.crcsRight) << name << " seed " << s;
          EXPECT_FALSE(chunks.types.empty()) << name << " seed " << s;
          // A change to a checksum alone is undone; a byte more always shows.
          if (bytes == &fAppendByte) {
            EXPECT_NE(file, seed) << name << " seed " << s;
          }
        }
      }
    }
  }
}

TEST(PngMutator, ThePixelRowsAreChangedBeneathTheirCompression) {
  for (const char* name :
       {"made_rgba_8.png", "made_rgb_16_split_data.png", "made_palette_2_interlaced.png"}) {
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(fDecodes(fSeed(name), pixels)) << name;
    // A seed that is not all zero makes the all-zero rows show in the decoded result.
    ASSERT_NE(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(pixels.size())) << name;
    for (unsigned s = 0; s < 6; ++s) {
      // Every row byte zero: no filter and the first colour (black, or the
      // palette's first entry) for every pixel, so the picture still decodes.
      const std::vector<uint8_t> file = fMutated(fSeed(name), &fZeroAll, s, &PngMutator::fMutatePixelData);
      const sChunks chunks = fReadChunks(file);
      const long pieces = std::count(chunks.types.begin(), chunks.types.end(), "IDAT");
      EXPECT_GE(pieces, 1) << name;
      // Rewriting the pixel data may split it into up to three IDAT chunks.
      EXPECT_LE(pieces, 3) << name;
      ASSERT_TRUE(fDecodes(file, pixels)) << name << " seed " << s;
      // Every RGBA pixel, four bytes, must equal the first, since all rows decode to one colour.
      for (size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_TRUE(std::equal(pixels.begin() + static_cast<long>(i),
                               pixels.begin() + static_cast<long>(i) + 4, pixels.begin()))
            << name << " pixel " << i / 4;
    }
  }
}

TEST(PngMutator, BytesThatAreNoPngAreStillMutated) {
  const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  for (unsigned s = 0; s < 20; ++s) {
    const std::vector<uint8_t> file = fMutated(junk, &fFlipLastByte, s, &PngMutator::fMutate);
    // Without chunks to work on, only the byte mutator acts: same size, last byte flipped.
    EXPECT_EQ(file.size(), junk.size());
    EXPECT_EQ(file.back(), junk.back() ^ 0x5a);
  }
}
