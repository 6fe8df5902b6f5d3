#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/objects/G_SPRITE.h"

namespace pugi {
class xml_node;
}

namespace game {

// A ruler ("ear") along one edge of the board: a band with a tick at every
// cell boundary and a larger tick in the middle of every block gap. Its three
// pictures hang on its transform, so the row ruler is the column ruler turned
// a quarter to stand along the left edge. Part of the board decorations.
struct PZ_CLUE_RULER {
  PZ_CLUE_RULER();
  PZ_CLUE_RULER(const PZ_CLUE_RULER&) = delete;
  PZ_CLUE_RULER& operator=(const PZ_CLUE_RULER&) = delete;

  // The geometry along the ruler and its three optional pictures; false
  // without the element.
  bool fLoad(const pugi::xml_node& ear, int shiftBlock, int cellSize, int count, int block);
  // The band spans `length` pixels from (x, y) along the turned x axis.
  void fPlace(float x, float y, int length, float angle);
  void fLoadResources();
  void fUnloadResources();
  void fDrawBackground();
  // Either the plain ticks or the block ticks: each kind is one picture, so
  // drawing the kinds apart lets each go to the renderer in one batch.
  void fDrawTicks(bool blockTicks);

  static constexpr float BAND_HEIGHT = 130.0f;

  MRV::MS_TRANSFORM3 transform;
  float halfShift = 0.0f;
  int cellSize = 0;
  int count = 0;
  int block = 0;
  MRV_GF::G_SPRITE background;
  MRV_GF::G_SPRITE stick;
  MRV_GF::G_SPRITE stickBlock;

 private:
  void fReadPicture(MRV_GF::G_SPRITE& picture, const pugi::xml_node& element, int hotSpot);
  void fMapBand();
  int bandLength = 0;
};

}  // namespace game
