/*
 * Turns an atlas entry the repository knows into a frame. The atlas texture is taken and checked
 * against the size the entry records, and the entry's pixel rectangle is divided by that size to
 * give texture coordinates.
 */
#include "engine/render/MR_ATLAS_FRAME.h"

#include "engine/render/MC_RENDERER.h"
#include "engine/resources/MC_REPOSITORY.h"

namespace MRV {

bool fTakeAtlasFrame(const std::string& picture, MS_ATLAS_FRAME& frame) {
  if (!mcREPOSITORY) return false;
  const MC_REPOSITORY::MS_ATLAS_ENTRY* entry = mcREPOSITORY->fFindAtlasEntry(picture);
  if (!entry) return false;
  MC_TEXTURE* atlas = mcREPOSITORY->fGetTexture(entry->texture);
  const MC_TEXTURE* none = mcRENDERER ? mcRENDERER->fGetDefaultTexture() : nullptr;
  // The default texture stands for an atlas that did not load.
  if (!atlas || atlas == none) return false;
  const MS_POINT2I size = atlas->fGetSize();
  if (size.x != entry->atlasWidth || size.y != entry->atlasHeight) {
    // The reference just taken is given back before refusing.
    mcREPOSITORY->fReleaseTexture(atlas);
    return false;
  }
  frame = MS_ATLAS_FRAME();
  frame.texture = atlas;
  frame.width = static_cast<float>(entry->width);
  frame.height = static_cast<float>(entry->height);
  // With x 64, width 32 and a 256-pixel-wide atlas, leftU is 0.25 and rightU is 0.375.
  frame.leftU = static_cast<float>(entry->x) / static_cast<float>(size.x);
  frame.rightU = static_cast<float>(entry->x + entry->width) / static_cast<float>(size.x);
  frame.topV = static_cast<float>(entry->y) / static_cast<float>(size.y);
  frame.bottomV = static_cast<float>(entry->y + entry->height) / static_cast<float>(size.y);
  return true;
}

}  // namespace MRV
