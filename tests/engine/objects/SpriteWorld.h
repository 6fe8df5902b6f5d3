#pragma once

// A small world for sprite and particle tests: a throw-away resource folder
// with pictures made here, the file system, a renderer over a recording
// device and a repository whose group "pics" holds the pictures.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/MC_RENDERER.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_RESOURCE.h"
#include "engine/resources/ResourceTestTree.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/PngBytes.h"
#include "tests/support/RecordingRendererScope.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

namespace sprite_test {

// A PNG strip of cells side by side, each cellWidth x height of one colour
// (0xAARRGGBB).
inline std::string fStripPng(int cellWidth, int height, const std::vector<uint32_t>& colours) {
  const int width = cellWidth * static_cast<int>(colours.size());
  std::vector<unsigned char> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t argb = colours[static_cast<size_t>(x / cellWidth)];
      pixels.insert(pixels.end(),
                    {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                     static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)});
    }
  return fEncodePng(width, height, pixels.data());
}

// A PNG of one colour.
inline std::string fPng(int width, int height, uint32_t argb) { return fStripPng(width, height, {argb}); }

class SpriteWorld {
 public:
  // Extra files (name under pics/, bytes) join the pictures box.png (64x32),
  // sheet.png (256x64) and spark.png (8x8).
  explicit SpriteWorld(const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    tree.fWrite("Resources/pics/box.png", fPng(64, 32, 0xffff0000u));
    tree.fWrite("Resources/pics/sheet.png", fPng(256, 64, 0xff00ff00u));
    tree.fWrite("Resources/pics/spark.png", fPng(8, 8, 0xffffffffu));
    for (const auto& [name, bytes] : extra) tree.fWrite("Resources/pics/" + name, bytes);
    files = new MRV::G_FILE_SYSTEM();
    MRV::mcFILESYSTEM = files;
    created = scope.fCreateDevice();
    repository = new MRV::MC_REPOSITORY(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    MRV::mcREPOSITORY = repository;
    loaded = repository->fLoad("pics") == 1;
  }

  ~SpriteWorld() {
    delete repository;
    MRV::mcREPOSITORY = nullptr;
    delete files;
    MRV::mcFILESYSTEM = nullptr;
  }

  bool fOk() const { return created && loaded; }
  // References the repository counts on a resource (-1 when unknown).
  int fReferences(const std::string& name) {
    MRV::MC_RESOURCE* resource = repository->fFind(name);
    return resource ? resource->references : -1;
  }
  MRV::MC_TEXTURE* fDefaultTexture() const { return renderer->fGetDefaultTexture(); }

  resources_test::ResourceTestTree tree;
  MRV::G_FILE_SYSTEM* files = nullptr;
  RecordingRendererScope scope;
  MRV::MC_RENDERER* const renderer = scope.renderer;
  MRV::MC_REPOSITORY* repository = nullptr;
  bool created = false;
  bool loaded = false;
};

}  // namespace sprite_test
