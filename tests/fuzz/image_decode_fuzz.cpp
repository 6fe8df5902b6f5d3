// libFuzzer target: any bytes handed to the image loader are refused or decoded
// into exactly width x height pixels within the engine's limits.
#include "engine/platform/MR_IMAGE.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (!MRV::fDecodeImage(data, static_cast<int>(size), width, height, pixels))
        return 0;
    if (width <= 0 || height <= 0 || width > MRV::MAX_IMAGE_SIDE || height > MRV::MAX_IMAGE_SIDE ||
        static_cast<long long>(width) * height > MRV::MAX_IMAGE_PIXELS ||
        pixels.size() != static_cast<size_t>(width) * height * 4)
        std::abort();
    return 0;
}
