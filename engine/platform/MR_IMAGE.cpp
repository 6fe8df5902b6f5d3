#include "engine/platform/MR_IMAGE.h"

#include <spng.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace MRV {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Deflate never makes more than about 1032 bytes out of one.
constexpr long long kLargestInflateRatio = 1032;
// Text, colour-profile and other side chunks the decoder may keep in memory:
// our pictures carry none, so a little room is plenty.
constexpr size_t kSideChunkMemory = 1u << 20;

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

struct sSpngFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, sSpngFree>;

// A decoder over the bytes with every limit in place before it reads a chunk:
// the picture's sides, the size of any one chunk (none can be larger than the
// file) and the memory kept for side chunks. Damaged checksums refuse the file.
SpngContext fOpenDecoder(const void* data, int size) {
  SpngContext context(spng_ctx_new(0));
  if (!context) return nullptr;
  spng_ctx* png = context.get();
  if (spng_set_image_limits(png, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE) != 0 ||
      spng_set_chunk_limits(png, static_cast<size_t>(size), kSideChunkMemory) != 0 ||
      spng_set_crc_action(png, SPNG_CRC_ERROR, SPNG_CRC_ERROR) != 0 ||
      spng_set_png_buffer(png, data, static_cast<size_t>(size)) != 0)
    return nullptr;
  return context;
}

thread_local std::string gImageRefusal;

bool fRefuseImage(std::string why) {
  gImageRefusal = std::move(why);
  return false;
}

// What fReadPngHeader or fIsImageAcceptable found wrong with a refused header.
std::string fHeaderRefusal(const void* data, int size) {
  MS_IMAGE_HEADER header;
  if (!fReadPngHeader(data, size, header))
    return "not a PNG picture of 1 to " + std::to_string(MAX_IMAGE_SIDE) + " pixels a side";
  const std::string sides = std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
  if (static_cast<long long>(header.width) * header.height > MAX_IMAGE_PIXELS)
    return sides + ", more than a picture may have";
  return sides + ", more than its data could fill";
}

// RGBA rows become the engine's BGRA rows in place.
void fSwapRedAndBlue(std::vector<uint8_t>& pixels) {
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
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
  if (!fReadPngHeader(data, size, header) || !fIsImageAcceptable(header, size))
    return fRefuseImage(fHeaderRefusal(data, size));
  SpngContext png = fOpenDecoder(data, size);
  spng_ihdr ihdr{};
  size_t bytes = 0;
  if (!png || spng_get_ihdr(png.get(), &ihdr) != 0 || ihdr.width != static_cast<uint32_t>(header.width) ||
      ihdr.height != static_cast<uint32_t>(header.height) ||
      spng_decoded_image_size(png.get(), SPNG_FMT_RGBA8, &bytes) != 0 ||
      bytes != static_cast<size_t>(header.width) * header.height * 4)
    return fRefuseImage("a damaged PNG header");
  std::vector<uint8_t> rows(bytes);
  // Transparency chunks apply, gamma does not: the pixels are the file's own.
  if (const int error =
          spng_decode_image(png.get(), rows.data(), rows.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
    return fRefuseImage(std::string("damaged PNG data (") + spng_strerror(error) + ")");
  fSwapRedAndBlue(rows);
  pixels = std::move(rows);
  width = header.width;
  height = header.height;
  gImageRefusal.clear();
  return true;
}

const std::string& fGetImageRefusal() { return gImageRefusal; }

}  // namespace MRV
