// libFuzzer target: any bytes handed to the image loader are refused or decoded
// into exactly width x height pixels within the engine's limits. Its mutator
// keeps the chunks' checksums right and changes the pixel rows beneath their
// compression, so mutations reach the decoder's filters and pixel formats.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/platform/MR_IMAGE.h"
#include "tests/fuzz/support/PngMutator.h"

// libFuzzer's own byte mutator; absent (and never called) in the replay build.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize) __attribute__((weak));

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  return PngMutator(LLVMFuzzerMutate, seed).fMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Headers of pictures the loader takes but that take long to decode (up to the
  // 16 Mi pixel limit) would slow the search to a crawl; the unit tests cover
  // where the limits lie.
  MRV::MS_IMAGE_HEADER header;
  if (MRV::fReadPngHeader(data, static_cast<int>(size), header) &&
      static_cast<long long>(header.width) * header.height > (1LL << 14))
    return 0;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  if (!MRV::fDecodeImage(data, static_cast<int>(size), width, height, pixels)) return 0;
  if (width <= 0 || height <= 0 || width > MRV::MAX_IMAGE_SIDE || height > MRV::MAX_IMAGE_SIDE ||
      static_cast<long long>(width) * height > MRV::MAX_IMAGE_PIXELS ||
      pixels.size() != static_cast<size_t>(width) * height * 4)
    std::abort();
  return 0;
}
