#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace MRV {

// The largest picture the engine takes: no side beyond the device's texture
// limit, and at most 16 Mi pixels (64 MiB decoded).
constexpr int MAX_IMAGE_SIDE = 16384;
constexpr long long MAX_IMAGE_PIXELS = 16LL * 1024 * 1024;

// What a PNG file's header declares.
struct MS_IMAGE_HEADER {
  int width = 0;
  int height = 0;
  int channels = 0;  // 1 grey or palette, 2 grey and alpha, 3 RGB, 4 RGBA
  int bitDepth = 0;
};

// Reads the header of PNG file data without decoding anything; false when the
// bytes are no PNG or declare a side of 0 or over MAX_IMAGE_SIDE.
bool fReadPngHeader(const void* data, int size, MS_IMAGE_HEADER& header);

// Decodes PNG file data into A8R8G8B8 pixels (bytes blue, green, red, alpha;
// first row = top; straight alpha). False when the bytes are no PNG, or when
// the header asks for more than MAX_IMAGE_PIXELS or for more pixels than the
// file's compressed data could hold; such files are refused before decoding.
bool fDecodeImage(const void* data, int size, int& width, int& height, std::vector<uint8_t>& pixels);
// Why this thread's last fDecodeImage answered false ("not a PNG picture",
// "damaged PNG data (...)", ...); empty after one that decoded.
const std::string& fGetImageRefusal();

}  // namespace MRV
