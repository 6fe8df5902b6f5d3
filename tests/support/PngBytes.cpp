/*
 * Encodes RGBA pixels to PNG bytes in memory with stb_image_write, and saves 0xRRGGBB pictures as
 * PNG files under the build folder.
 */
#include "tests/support/PngBytes.h"

#include <filesystem>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

std::string fEncodePng(int width, int height, const unsigned char* rgba) {
  std::string out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
      },
      &out, width, height, 4, rgba, width * 4);
  return out;
}

void fKeepPicture(const std::string& name, int width, int height, const std::vector<std::uint32_t>& pixels,
                  const std::string& folder) {
  std::vector<unsigned char> rgba;
  rgba.reserve(pixels.size() * 4);
  for (const std::uint32_t rgb : pixels)
    rgba.insert(rgba.end(), {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                             static_cast<unsigned char>(rgb), 255});
  const std::filesystem::path kept = std::filesystem::path(NONOGRAM_BINARY_DIR) / folder;
  std::filesystem::create_directories(kept);
  std::ofstream(kept / (name + ".png"), std::ios::binary) << fEncodePng(width, height, rgba.data());
}
