#include "engine/platform/MR_IMAGE.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "tests/support/PngBytes.h"

using namespace MRV;

namespace {

void fAppend32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void fAppendChunk(std::string& out, const char* type, const std::string& data) {
  fAppend32(out, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  fAppend32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                             static_cast<uInt>(typed.size()))));
}

// A well-formed PNG of black 1-bit grey rows: tiny on disk however large it
// declares itself, as a hostile file would be.
std::string fBlackPng(uint32_t width, uint32_t height) {
  std::string header;
  fAppend32(header, width);
  fAppend32(header, height);
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, no interlace
  const std::vector<Bytef> rows(static_cast<size_t>(height) * ((width + 7) / 8 + 1), 0);
  uLongf packed = compressBound(static_cast<uLong>(rows.size()));
  std::string data(packed, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(data.data()), &packed, rows.data(),
                      static_cast<uLong>(rows.size()), 9),
            Z_OK);
  data.resize(packed);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  fAppendChunk(png, "IHDR", header);
  fAppendChunk(png, "IDAT", data);
  fAppendChunk(png, "IEND", "");
  return png;
}

bool fDecodes(const std::string& bytes, int& width, int& height) {
  std::vector<uint8_t> pixels;
  const bool decoded = fDecodeImage(bytes.data(), static_cast<int>(bytes.size()), width, height, pixels);
  EXPECT_EQ(pixels.size(), decoded ? static_cast<size_t>(width) * height * 4 : 0u);
  return decoded;
}

}  // namespace

TEST(MR_IMAGE, DecodesPngIntoBgraRows) {
  const unsigned char rgba[2 * 4] = {255, 0, 0, 255, 0, 0, 255, 128};
  const std::string png = fEncodePng(2, 1, rgba);
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
  ASSERT_TRUE(fDecodeImage(png.data(), static_cast<int>(png.size()), w, h, pixels));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0, 255, 255, 255, 0, 0, 128}));
  int small = 0, tall = 0;
  EXPECT_TRUE(fDecodes(fBlackPng(300, 200), small, tall));
}

// Pictures over the limit or that their data cannot fill are refused from
// the header; formats other than PNG are not read at all (a 9-byte JPEG
// used to make the decoder write out of bounds).
TEST(MR_IMAGE, RefusesHostileOrForeignPicturesBeforeDecoding) {
  std::string truncated = fBlackPng(4000, 4000);
  truncated.resize(60);
  std::string lying = fEncodePng(1, 1, std::vector<unsigned char>(4, 9).data());
  lying[16 + 2] = 0x10;  // width 1 becomes 4097 in the header only
  lying[16 + 3] = 0x01;
  std::string tga(18, '\0');
  tga[2] = 2;  // uncompressed true colour, 1 x 1, 24 bits
  tga[12] = 1;
  tga[14] = 1;
  tga[16] = 24;
  tga += std::string(3, '\x7f');
  const std::string jpeg("\xff\xd8\xff\xc4\x00\x24\x01\xb1\xd9", 9);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"more pixels than the limit", fBlackPng(5000, 5000)},
      {"a side over the limit", fBlackPng(20000, 8)},
      {"more rows than the data holds", truncated},
      {"a header that lies about the size", lying},
      {"TGA", tga},
      {"JPEG", jpeg},
      {"empty", ""},
      {"PNG signature only", std::string("\x89PNG\r\n\x1a\n", 8)},
  };
  for (const Case& c : cases) {
    int w = -1, h = -1;
    EXPECT_FALSE(fDecodes(c.bytes, w, h)) << c.what;
    EXPECT_EQ(w, -1) << c.what;
  }
}
