#include "engine/platform/MR_IMAGE.h"

#include <cstring>

// The decoder is compiled here with internal linkage, so other parts of the
// program may use their own copy without clashing symbols. Only PNG is read:
// it is the one format our pictures come in, and every other decoder is code
// that damaged files could reach for nothing.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace MRV {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Deflate never makes more than about 1032 bytes out of one.
constexpr long long kLargestInflateRatio = 1032;

unsigned fBigEndian32(const unsigned char* p) {
  return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

int fChannelsOfColourType(int colourType) {
  switch (colourType) {
    case 0:
      return 1;  // grey
    case 2:
      return 3;  // RGB
    case 3:
      return 1;  // palette index
    case 4:
      return 2;  // grey and alpha
    case 6:
      return 4;  // RGBA
    default:
      return 0;
  }
}

// The header decides before anything is decoded: no picture over the texture
// limit, and none larger than its compressed rows could possibly fill.
bool fIsImageAcceptable(const MS_IMAGE_HEADER& header, int size) {
  const long long pixels = static_cast<long long>(header.width) * header.height;
  if (pixels > MAX_IMAGE_PIXELS) return false;
  const long long rowBytes =
      (static_cast<long long>(header.width) * header.channels * header.bitDepth + 7) / 8 + 1;
  return rowBytes * header.height <= static_cast<long long>(size) * kLargestInflateRatio;
}

}  // namespace

bool fReadPngHeader(const void* data, int size, MS_IMAGE_HEADER& header) {
  // Signature, IHDR length and type, width, height, bit depth, colour type.
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (!data || size < 33 || std::memcmp(bytes, kPngSignature, sizeof kPngSignature) != 0) return false;
  if (std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
  const unsigned width = fBigEndian32(bytes + 16);
  const unsigned height = fBigEndian32(bytes + 20);
  header.bitDepth = bytes[24];
  header.channels = fChannelsOfColourType(bytes[25]);
  if (width > static_cast<unsigned>(MAX_IMAGE_SIDE) || height > static_cast<unsigned>(MAX_IMAGE_SIDE))
    return false;
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  return header.width > 0 && header.height > 0 && header.channels > 0 && header.bitDepth > 0;
}

bool fDecodeImage(const void* data, int size, int& width, int& height, std::vector<uint8_t>& pixels) {
  MS_IMAGE_HEADER header;
  if (!fReadPngHeader(data, size, header) || !fIsImageAcceptable(header, size)) return false;
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load_from_memory(static_cast<const stbi_uc*>(data), size, &w, &h, &channels, 4);
  if (!rgba) return false;
  if (w != header.width || h != header.height) {
    stbi_image_free(rgba);
    return false;
  }
  pixels.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = rgba[i + 2];
    pixels[i + 1] = rgba[i + 1];
    pixels[i + 2] = rgba[i];
    pixels[i + 3] = rgba[i + 3];
  }
  stbi_image_free(rgba);
  width = w;
  height = h;
  return true;
}

}  // namespace MRV
