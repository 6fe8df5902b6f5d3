// Decodes every picture the game ships (the staged tree's PNG files and the
// pictures inside its "gui" archive) with the engine's decoder (libspng) and
// with the stb_image decoder the engine used before, the same conversion to
// BGRA rows after each. One benchmark iteration is one round: all pictures
// by one decoder, then all by the other, the order swapped every round so
// neither always runs with warm caches. Reported: the median round of each
// (milliseconds) and their ratio (below 1: the engine's decoder is faster).
// First both must give the same pixels for every picture.
// Needs the build's data tree (the data_game target).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/MR_IMAGE.h"
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"
#include "engine/resources/MR_ZIP_ARCHIVE.h"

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

namespace {

using Picture = std::vector<char>;

std::vector<Picture> fShippedPictures() {
  const std::filesystem::path resources = std::filesystem::path(NONOGRAM_BINARY_DIR) / "Resources";
  std::vector<Picture> pictures;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(resources, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    pictures.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  const std::string archive = (resources / "data/share/image/gui").string();
  MRV::fReadAllZipEntries(archive, MRV::fGetArchivePassword(),
                          [&pictures](const std::string& name, const MRV::MS_ZIP_DATA& data) {
                            if (name.ends_with(".png")) {
                              const char* bytes = static_cast<const char*>(data.data);
                              pictures.emplace_back(bytes, bytes + data.size);
                            }
                          });
  return pictures;
}

// The engine's decoding as it was: the same header checks, stb_image, then
// RGBA to BGRA.
bool fDecodeWithStb(const Picture& picture, std::vector<uint8_t>& pixels) {
  const int size = static_cast<int>(picture.size());
  MRV::MS_IMAGE_HEADER header;
  if (!MRV::fReadPngHeader(picture.data(), size, header)) return false;
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(picture.data()), size, &w, &h, &channels, 4);
  if (!rgba) return false;
  pixels.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = rgba[i + 2];
    pixels[i + 1] = rgba[i + 1];
    pixels[i + 2] = rgba[i];
    pixels[i + 3] = rgba[i + 3];
  }
  stbi_image_free(rgba);
  return true;
}

bool fDecodeWithEngine(const Picture& picture, std::vector<uint8_t>& pixels) {
  int w = 0, h = 0;
  return MRV::fDecodeImage(picture.data(), static_cast<int>(picture.size()), w, h, pixels);
}

// Milliseconds for one decoder over every picture; -1 when one failed.
template <class Decode>
double fRound(const std::vector<Picture>& pictures, Decode decode) {
  std::vector<uint8_t> pixels;
  const auto start = std::chrono::steady_clock::now();
  for (const Picture& picture : pictures) {
    if (!decode(picture, pixels)) return -1.0;
    benchmark::DoNotOptimize(pixels.data());
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Both decoders give the same pixels for every picture we ship.
bool fSamePixels(const std::vector<Picture>& pictures) {
  std::vector<uint8_t> before, now;
  for (const Picture& picture : pictures)
    if (!fDecodeWithStb(picture, before) || !fDecodeWithEngine(picture, now) || before != now) return false;
  return true;
}

double fMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void BM_DecodeShippedPictures(benchmark::State& state) {
  const std::vector<Picture> pictures = fShippedPictures();
  if (pictures.size() < 50) {
    state.SkipWithError("the staged pictures are missing: build data_game first");
    return;
  }
  if (!fSamePixels(pictures)) {
    state.SkipWithError("the decoders disagree on a shipped picture");
    return;
  }
  std::vector<double> stb, engine;
  bool engineFirst = false;
  for (auto _ : state) {
    engineFirst = !engineFirst;
    if (engineFirst) engine.push_back(fRound(pictures, fDecodeWithEngine));
    stb.push_back(fRound(pictures, fDecodeWithStb));
    if (!engineFirst) engine.push_back(fRound(pictures, fDecodeWithEngine));
    if (stb.back() < 0 || engine.back() < 0) {
      state.SkipWithError("a shipped picture did not decode");
      return;
    }
  }
  state.counters["pictures"] = static_cast<double>(pictures.size());
  state.counters["stb_ms_median"] = fMedian(stb);
  state.counters["spng_ms_median"] = fMedian(engine);
  state.counters["spng_vs_stb"] = fMedian(engine) / fMedian(stb);
}
BENCHMARK(BM_DecodeShippedPictures)->Iterations(41)->Unit(benchmark::kMillisecond);

}  // namespace
