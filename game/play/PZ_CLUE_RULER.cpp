#include "game/play/PZ_CLUE_RULER.h"

#include <pugixml.hpp>

#include "engine/render/MC_QUAD.h"
#include "game/play/fReadPictureAfresh.h"

namespace game {

PZ_CLUE_RULER::PZ_CLUE_RULER() {
  for (MRV_GF::G_SPRITE* picture : {&background, &stick, &stickBlock})
    picture->fGetTransform()->parent = &transform;
}

bool PZ_CLUE_RULER::fLoad(const pugi::xml_node& ear, int shiftBlock, int size, int lines, int perBlock) {
  halfShift = static_cast<float>(shiftBlock) / 2.0f;
  cellSize = size;
  count = lines;
  block = perBlock;
  if (!ear) return false;
  fReadPicture(background, ear.child("background"), MRV::HS_DL);
  fReadPicture(stick, ear.child("stick"), MRV::HS_MD);
  fReadPicture(stickBlock, ear.child("stickBlock"), MRV::HS_MD);
  return true;
}

void PZ_CLUE_RULER::fReadPicture(MRV_GF::G_SPRITE& picture, const pugi::xml_node& element, int hotSpot) {
  fReadPictureAfresh(picture, element);
  picture.fGetTransform()->parent = &transform;
  picture.fSetHotSpot(hotSpot, 0.0f, 0.0f);
}

void PZ_CLUE_RULER::fPlace(float x, float y, int length, float angle) {
  bandLength = length;
  transform.fSetPosition(x, y, 0.0f);
  transform.fSetRotationZ(angle);
  fMapBand();
}

// One texel per pixel needs the texture, so it is mapped again once loaded.
void PZ_CLUE_RULER::fMapBand() {
  background.fSetSize(static_cast<float>(bandLength), BAND_HEIGHT);
  background.fSetUvFromSize();
}

void PZ_CLUE_RULER::fLoadResources() {
  background.fLoad();
  stick.fLoad();
  stickBlock.fLoad();
  fMapBand();
}

void PZ_CLUE_RULER::fUnloadResources() {
  background.fUnload();
  stick.fUnload();
  stickBlock.fUnload();
}

void PZ_CLUE_RULER::fDrawBackground() { background.fDraw(); }

// Walks the boundaries 0..count along the ruler; a block boundary sits in the
// middle of its gap, so the walk steps half the gap before and after it.
void PZ_CLUE_RULER::fDrawTicks(bool blockTicks) {
  float b = 0.0f;
  for (int i = 0; i <= count; ++i) {
    MRV_GF::G_SPRITE& tick = (i == 0 || (block != 0 && i % block == 0)) ? stickBlock : stick;
    const bool atBlock = &tick == &stickBlock;
    if (atBlock) b -= halfShift;
    if (atBlock == blockTicks) {
      tick.fSetX(b);
      tick.fSetY(0.0f);
      tick.fDraw();
    }
    if (atBlock) b -= halfShift;
    b += static_cast<float>(cellSize);
  }
}

}  // namespace game
