// libFuzzer target: any document as a board atlas (the image generator's
// board_atlas.xml) is read or refused without undefined arithmetic on its
// numbers. Every frame it keeps lies inside a texture the renderer could make,
// and a sprite of every picture it names loads from the atlas (or its own
// file), is drawn, measured and let go. The atlas texture exists as a stand-in
// of the size the document declares, so a kept frame is shown from it.
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/objects/G_SPRITE.h"
#include "engine/platform/MR_IMAGE.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"

namespace {

constexpr const char* kGroup = "fuzz_atlas";

// A name the stand-in can be written under inside the atlas's folder.
bool fIsPlainFileName(const std::string& name) {
  return !name.empty() && name.size() <= 64 && name != "atlas.xml" && name.front() != '.' &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
         });
}

bool fInside(long long start, long long length, long long side) {
  return start >= 0 && length > 0 && start + length <= side;
}

// A kept frame that does not lie inside a texture the renderer could make is
// a broken promise of the reader.
void fCheckEntry(const MRV::MC_REPOSITORY::MS_ATLAS_ENTRY& entry) {
  const bool sized = entry.atlasWidth > 0 && entry.atlasWidth <= MRV::MAX_IMAGE_SIDE &&
                     entry.atlasHeight > 0 && entry.atlasHeight <= MRV::MAX_IMAGE_SIDE;
  if (!sized || !fInside(entry.x, entry.width, entry.atlasWidth) ||
      !fInside(entry.y, entry.height, entry.atlasHeight))
    std::abort();
}

void fShowPicture(const std::string& name) {
  MRV_GF::G_SPRITE sprite;
  sprite.fSetFile(name);
  sprite.fLoad();
  sprite.fSetUvFromSize();
  sprite.fDraw();
  // A frame shown from the atlas lies inside its texture.
  const MRV::MS_ATLAS_FRAME& frame = sprite.fGetAtlasFrame();
  if (frame.texture != nullptr &&
      !(0.0f <= frame.leftU && frame.leftU < frame.rightU && frame.rightU <= 1.0f && 0.0f <= frame.topV &&
        frame.topV < frame.bottomV && frame.bottomV <= 1.0f))
    std::abort();
  sprite.fUnload();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTree& tree = FuzzTree::fGet();
  const std::string folder = std::string(kGroup) + "/";
  tree.fWrite(folder + "atlas.xml", data, size);
  pugi::xml_document document;
  document.load_buffer(data, size);
  const pugi::xml_node atlas = document.child("atlas");
  const std::string texture = atlas.attribute("texture").as_string();
  const bool staged =
      fIsPlainFileName(texture) &&
      tree.fWrite(folder + texture, "TEX " + std::string(atlas.attribute("width").as_string()) + " " +
                                        atlas.attribute("height").as_string());
  {
    FuzzRepository repository(pugi::xml_node(), {kGroup});
    MRV::MC_REPOSITORY& files = repository.fGet();
    const int taken = files.fLoadAtlas(std::string(kGroup) + " atlas.xml");
    int found = 0;
    for (const pugi::xml_node frame : atlas.children("frame")) {
      const std::string name = std::string(kGroup) + " " + frame.attribute("file").as_string();
      if (const MRV::MC_REPOSITORY::MS_ATLAS_ENTRY* entry = files.fFindAtlasEntry(name)) {
        fCheckEntry(*entry);
        ++found;
      }
      fShowPicture(name);
    }
    if (taken < 0 || (taken == 0 && found != 0)) std::abort();
  }
  if (staged) tree.fRemove(folder + texture);
  tree.fRemove(folder + "atlas.xml");
  return 0;
}
