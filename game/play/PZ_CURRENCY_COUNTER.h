#pragma once

#include <string_view>

#include "engine/core/MS_POINT2I.h"
#include "engine/objects/G_SPRITE.h"
#include "framework/G_TEXT_STYLE.h"

namespace MRV_GF {
class G_FONT_LIBRARY;
}

namespace game {

// The currency earned in the running level, printed in the look of "sunime"
// beside its optional picture (the child "icon", a sprite placed by its own
// POS), so the number reads as coins. Part of the board decorations.
struct PZ_CURRENCY_COUNTER {
  // The style must name a font the library holds, and "pos" is required.
  bool fLoad(const pugi::xml_node& element, std::string_view file, const MRV_GF::G_FONT_LIBRARY* fonts);
  void fLoadResources();
  void fUnloadResources();
  void fDraw();

  bool loaded = false;
  int value = 0;
  MRV_GF::G_TEXT_STYLE style;
  MRV::MS_POINT2I pos;
  MRV_GF::G_SPRITE icon;
};

}  // namespace game
