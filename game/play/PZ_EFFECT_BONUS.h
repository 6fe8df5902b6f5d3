#pragma once

#include <string>
#include <string_view>

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/objects/G_ANIMATION.h"
#include "engine/objects/G_PARTICLES.h"
#include "framework/G_TEXT_STYLE.h"

namespace pugi {
class xml_node;
}

namespace MRV {
class MC_BASE;
class MC_STRING_TABLE;
}  // namespace MRV

namespace MRV_GF {
class G_FONT_LIBRARY;
}

namespace game {

// A coin won on a bonus cell: it plays on the cell, flies with a trail of
// particles to the currency counter, then becomes a label with the amount
// that drifts away while it fades. The gameplay scene reads one template
// from "bonus_effect" and drives a copy of it per bonus cell through a
// three-step effect, deleting the copy when the last step ends. The flight's
// speed, bend and end, and the label's drift, are shared by all coins.
class PZ_EFFECT_BONUS {
 public:
  // The label is printed into at most this many wide characters.
  static constexpr int LABEL_CAPACITY = 500;

  PZ_EFFECT_BONUS() = default;

  // Reads the template and the shared values from the element of `file`;
  // every part is optional. The label's format is looked up in the text table.
  void fLoad(const pugi::xml_node& element, std::string_view file, const MRV_GF::G_FONT_LIBRARY* fonts,
             const MRV::MC_STRING_TABLE* strings);
  // The label shows the amount from now on, in place of the coin.
  void fSetLabel(int amount);
  void fLoadResources();
  void fUnloadResources();
  void fUpdate();
  void fDraw();
  // Starts the trail at the coin as it takes off.
  void fEmitTrail();

  // The parts fDraw draws, for drawing many coins part by part: the label
  // once the coin has landed, before that the trail and the coin.
  enum class ePart { Label, Trail, Coin };
  // Where a part draws, in screen pixels, drawn generously (every glyph,
  // particle or picture lies inside); empty when it draws nothing. A turned
  // or scaled placement covers the whole plane.
  struct sBox {
    float left = 0.0f, top = 0.0f, right = -1.0f, bottom = -1.0f;
    bool fMeets(const sBox& other) const;
  };
  void fDrawPart(ePart part);
  sBox fGetBox(ePart part) const;
  // The trail's system with its emitter moved to the coin, ready to draw
  // (so trails of several coins go to the card together); null once the
  // coin has landed.
  MRV::MC_PARTICLE_SYSTEM* fReadyTrail();

  // The steps' timings and movers, as the scene's effect builds them. A
  // speed, frame rate or time that is missing or not positive makes its step
  // end at once rather than wait without end.
  float fGetPlayTime() const;
  float fGetFlightTime() const;
  MRV::MS_VECTOR2 fGetControlPoint(const MRV::MS_VECTOR2& start) const;
  MRV::MC_BASE* fNewFlight();
  MRV::MC_BASE* fNewLabelDrift();
  MRV::MC_BASE* fNewLabelFade();

  MRV_GF::G_TEXT_STYLE style;
  MRV_GF::G_ANIMATION sprite;
  MRV_GF::G_PARTICLES trail;
  bool showLabel = false;
  // The coin's amount was counted into the level's earnings before it landed
  // (the level was won while it flew): its landing only moves the counter.
  bool paidAhead = false;
  std::wstring label;
  MRV::MS_TRANSFORM3 labelTransform;

  static float speed;
  static int deflection;
  static MRV::MS_VECTOR2 endpos;
  static float motionTime;
  static MRV::MS_VECTOR2 endOffset;

 private:
  void fReadFont(const pugi::xml_node& font, const MRV_GF::G_FONT_LIBRARY* fonts,
                 const MRV::MC_STRING_TABLE* strings, std::string_view file);
  MRV::MS_VECTOR2 fCoinPosition() const;
  sBox fLabelBox() const;
  sBox fTrailBox() const;
  sBox fCoinBox() const;
};

}  // namespace game
