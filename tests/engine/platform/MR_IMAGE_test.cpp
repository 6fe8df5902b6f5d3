#include "engine/platform/MR_IMAGE.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <utility>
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

// A PNG of one row: the header's bit depth and colour type, then any chunks
// that come before the pixel data (a palette, transparency).
std::string fOneRowPng(uint32_t width, int bitDepth, int colourType, const std::string& row,
                       const std::vector<std::pair<const char*, std::string>>& before = {}) {
  std::string header;
  fAppend32(header, width);
  fAppend32(header, 1);
  header += static_cast<char>(bitDepth);
  header += static_cast<char>(colourType);
  header += std::string(3, '\0');
  const std::string filtered = std::string(1, '\0') + row;
  uLongf packed = compressBound(static_cast<uLong>(filtered.size()));
  std::string data(packed, '\0');
  EXPECT_EQ(
      compress2(reinterpret_cast<Bytef*>(data.data()), &packed,
                reinterpret_cast<const Bytef*>(filtered.data()), static_cast<uLong>(filtered.size()), 9),
      Z_OK);
  data.resize(packed);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  fAppendChunk(png, "IHDR", header);
  for (const auto& [type, bytes] : before) fAppendChunk(png, type, bytes);
  fAppendChunk(png, "IDAT", data);
  fAppendChunk(png, "IEND", "");
  return png;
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

std::string fFromBase64(const std::string& text) {
  static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    const size_t value = digits.find(c);
    if (value == std::string::npos) break;  // '=' ends the data
    bits = (bits << 6) | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<char>((bits >> count) & 0xff));
    }
  }
  return bytes;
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

// Every colour type and depth comes out as the same blue, green, red, alpha
// bytes; a palette's transparency chunk gives the alpha, 16-bit samples keep
// their high byte, and no gamma is applied.
TEST(MR_IMAGE, DecodesEveryColourTypeIntoBgra) {
  const std::string palette("\x10\x20\x30\x40\x50\x60", 6);
  struct Case {
    const char* what;
    std::string png;
    std::vector<uint8_t> bgra;
  } cases[] = {
      {"grey", fOneRowPng(1, 8, 0, "\x7f"), {0x7f, 0x7f, 0x7f, 0xff}},
      {"grey and alpha", fOneRowPng(1, 8, 4, "\x7f\x40"), {0x7f, 0x7f, 0x7f, 0x40}},
      {"RGB", fOneRowPng(1, 8, 2, "\x10\x20\x30"), {0x30, 0x20, 0x10, 0xff}},
      {"RGBA", fOneRowPng(1, 8, 6, "\x10\x20\x30\x40"), {0x30, 0x20, 0x10, 0x40}},
      {"RGBA 16-bit",
       fOneRowPng(1, 16, 6, std::string("\x10\xff\x20\x01\x30\x80\x40\x00", 8)),
       {0x30, 0x20, 0x10, 0x40}},
      {"palette with transparency",
       fOneRowPng(2, 8, 3, std::string("\x00\x01", 2), {{"PLTE", palette}, {"tRNS", std::string(1, '\x80')}}),
       {0x30, 0x20, 0x10, 0x80, 0x60, 0x50, 0x40, 0xff}},
      {"gamma chunk ignored",
       fOneRowPng(1, 8, 2, "\x10\x20\x30", {{"gAMA", std::string("\0\0\x27\x10", 4)}}),
       {0x30, 0x20, 0x10, 0xff}},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(fDecodeImage(c.png.data(), static_cast<int>(c.png.size()), w, h, pixels)) << c.what;
    EXPECT_EQ(pixels, c.bgra) << c.what;
  }
}

// Pictures over the limit or that their data cannot fill are refused from
// the header; formats other than PNG are not read at all (a 9-byte JPEG
// used to make the decoder write out of bounds); damaged files are refused
// whole.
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
  std::string badChecksum = fEncodePng(2, 2, std::vector<unsigned char>(16, 200).data());
  badChecksum[29] ^= 1;  // the header chunk's CRC
  std::string cutPixels = fBlackPng(300, 200);
  cutPixels.resize(cutPixels.size() - 20);  // inside the pixel data, before IEND
  // Found by fuzzing: a zero-length chunk without type after a header whose
  // CRC is wrong made the old decoder copy from a null pointer.
  const std::string zeroLengthChunk = fFromBase64(
      "iVBORw0KGgoAAAANSUhEUgAABBMAAAAECAQAAAAAAAAAAAAAAElEQVR4nBXIMQEAMAw1Tz/"
      "W4zz2O7La3EOPkuwboSoZQ6hzgSFULmoI"
      "VR9uGCPx4abPLgAAAABJRU5ErkI7gg==");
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
      {"a damaged checksum", badChecksum},
      {"pixel data cut short", cutPixels},
      {"a zero-length chunk after a damaged header", zeroLengthChunk},
      {"empty", ""},
      {"PNG signature only", std::string("\x89PNG\r\n\x1a\n", 8)},
  };
  for (const Case& c : cases) {
    int w = -1, h = -1;
    EXPECT_FALSE(fDecodes(c.bytes, w, h)) << c.what;
    EXPECT_EQ(w, -1) << c.what;
  }
}
