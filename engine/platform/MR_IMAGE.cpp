#include "engine/platform/MR_IMAGE.h"

#include <climits>

// The decoder is compiled here with internal linkage, so other parts of the
// program may use their own copy without clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace MRV {

bool fDecodeImage(const void* data, int size, int& width, int& height, std::vector<uint8_t>& pixels) {
  if (!data || size <= 0) return false;
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load_from_memory(static_cast<const stbi_uc*>(data), size, &w, &h, &channels, 4);
  if (!rgba) return false;
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > INT_MAX / 4) {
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
