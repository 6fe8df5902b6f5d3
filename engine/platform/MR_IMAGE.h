#pragma once

#include <cstdint>
#include <vector>

namespace MRV {

// Decodes PNG, JPEG, BMP or TGA file data into A8R8G8B8 pixels (bytes blue,
// green, red, alpha; first row = top; straight alpha). False when the bytes
// are no image this decoder reads.
bool fDecodeImage(const void* data, int size, int& width, int& height, std::vector<uint8_t>& pixels);

}  // namespace MRV
