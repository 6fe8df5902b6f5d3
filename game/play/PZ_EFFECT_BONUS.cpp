/*
 * Reads one coin template plus the flight and drift values every coin shares, then serves each
 * step of the bonus effect: the play on the cell, a quadratic Bézier flight to endpos bent by
 * deflection, and a drift and fade of the amount label. Drawing is split into parts, with the
 * label after landing and the trail and coin before it. Each part has a screen box, so many coins
 * can be drawn part by part. Times that are not finite or not positive become zero or kAtOnce, so
 * no step waits without end.
 */
#include "game/play/PZ_EFFECT_BONUS.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_WIDE_FORMAT.h"
#include "engine/objects/MC_BOT_COLOR_JS.h"
#include "engine/objects/MC_BOT_MOVE_ON.h"
#include "engine/objects/MC_BOT_MOVE_QUADBEZIER.h"
#include "engine/render/MC_QUAD.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "framework/G_FONT_LIBRARY.h"
#include "framework/G_XML_VALUES.h"

namespace game {

// A flight without a usable speed lands at once (see fGetFlightTime).
float PZ_EFFECT_BONUS::speed = 0.0f;
int PZ_EFFECT_BONUS::deflection = 0;
MRV::MS_VECTOR2 PZ_EFFECT_BONUS::endpos{0.0f, 0.0f};
float PZ_EFFECT_BONUS::motionTime = 1.0f;
MRV::MS_VECTOR2 PZ_EFFECT_BONUS::endOffset{0.0f, 0.0f};

namespace {

// The off-screen point where the template's emitter waits until fReadyTrail or fEmitTrail moves it
// to a coin.
constexpr float kParked = -500.0f;
// The label fade's target: white with zero alpha, so the label clears while it drifts.
constexpr uint32_t kFadedWhite = 0x00FFFFFFu;
// The movers read a duration of 0 as "work it out from the speed", so a step
// that must end at once is given the shortest time a frame can finish.
constexpr float kAtOnce = 1e-6f;

// Rejects NaN, infinities, zero and negatives; a frame rate of 0, for example, would otherwise
// divide to infinity.
bool fUsable(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

void PZ_EFFECT_BONUS::fLoad(const pugi::xml_node& element, std::string_view file,
                            const MRV_GF::G_FONT_LIBRARY* fonts, const MRV::MC_STRING_TABLE* strings) {
  // The current value is passed as the fallback, and the result is bounded to zero up to
  // kFastestDataSpeed.
  speed = MRV_GF::fXmlBoundedFloat(element, "speed", 0.0f, MRV::kFastestDataSpeed, speed, file);
  deflection = MRV_GF::fXmlBoundedInt(element, "deflection", -MRV::kLargestDataPixels,
                                      MRV::kLargestDataPixels, deflection, file);
  endpos = MRV_GF::fXmlPixelPair(element, "endpos", endpos, file);
  // Each child is read only when present, so an element without it leaves that part as it was.
  if (const pugi::xml_node coin = element.child("sprite_sunime")) sprite.fReadXml(coin);
  if (const pugi::xml_node font = element.child("font")) fReadFont(font, fonts, strings, file);
  if (const pugi::xml_node follow = element.child("particles_follow")) trail.fReadXml(follow);
  trail.fGetSystem().fMoveEmitterTo(kParked, kParked);
}

void PZ_EFFECT_BONUS::fReadFont(const pugi::xml_node& font, const MRV_GF::G_FONT_LIBRARY* fonts,
                                const MRV::MC_STRING_TABLE* strings, std::string_view file) {
  style.fReadXml(font, fonts);
  if (const pugi::xml_node motion = font.child("motion")) {
    // Taken as written; a time that is not usable is replaced where the movers are made.
    if (const pugi::xml_attribute a = motion.attribute("time")) motionTime = a.as_float();
    if (const pugi::xml_attribute a = motion.attribute("start")) {
      const float far = static_cast<float>(MRV::kLargestDataPixels);
      // The label's start is its own position, from which the drift later moves it.
      labelTransform.fSetPositionXY(
          MRV::fBoundedVector(a.value(), -far, far, labelTransform.fGetPosition(), file, "motion start"));
    }
    if (const pugi::xml_attribute a = motion.attribute("endoffset")) {
      const float far = static_cast<float>(MRV::kLargestDataPixels);
      endOffset = MRV::fBoundedVector(a.value(), -far, far, endOffset, file, "motion endoffset");
    }
  }
  const pugi::xml_attribute key = font.child("text").attribute("value");
  // Without the attribute or a text table, the label keeps its earlier text.
  if (key && strings) label = strings->fGetWideText(key.as_string());
}

// The format comes from the text table; the engine's formatter takes its
// arguments by kind, so a format with another placeholder prints it as text.
void PZ_EFFECT_BONUS::fSetLabel(int amount) {
  // The result replaces the label, so after this call the format text is gone.
  wchar_t buffer[LABEL_CAPACITY];
  MRV::fWideSprintf(buffer, LABEL_CAPACITY, label.c_str(), amount);
  label = buffer;
  // From here fDraw and fGetBox give only the label; the coin and trail stop drawing.
  showLabel = true;
}

void PZ_EFFECT_BONUS::fLoadResources() {
  trail.fLoad();
  sprite.fLoad();
}

void PZ_EFFECT_BONUS::fUnloadResources() {
  trail.fUnload();
  sprite.fUnload();
}

void PZ_EFFECT_BONUS::fUpdate() {
  trail.fUpdate();
  sprite.fUpdate();
}

void PZ_EFFECT_BONUS::fDraw() {
  if (showLabel) {
    fDrawPart(ePart::Label);
    return;
  }
  fDrawPart(ePart::Trail);
  fDrawPart(ePart::Coin);
}

void PZ_EFFECT_BONUS::fDrawPart(ePart part) {
  if (part == ePart::Label) {
    if (!showLabel || !style.font) return;
    style.font->fSetColor(style.color.fToARGB());
    style.font->anchor = style.hotSpot;
    style.font->fPrintWAnchored(&labelTransform, MRV::HS_MID, label.c_str());
  } else if (part == ePart::Trail) {
    if (MRV::MC_PARTICLE_SYSTEM* system = fReadyTrail()) system->fDraw();
  } else if (!showLabel) {
    sprite.MRV::MC_MESH::fDraw();
  }
}

MRV::MC_PARTICLE_SYSTEM* PZ_EFFECT_BONUS::fReadyTrail() {
  // Null after landing, so callers skip the trail of a coin that now shows its label.
  if (showLabel) return nullptr;
  const MRV::MS_VECTOR2 coin = fCoinPosition();
  trail.fGetSystem().fMoveEmitterTo(coin.x, coin.y);
  return &trail.fGetSystem();
}

bool PZ_EFFECT_BONUS::sBox::fMeets(const sBox& other) const {
  // A box whose left lies past its right, as a default box does, meets nothing; otherwise both
  // ranges must overlap, with touching edges included. For example, {0,0,10,10} meets {10,5,20,8}.
  return left <= right && other.left <= other.right && left <= other.right && other.left <= right &&
         top <= other.bottom && other.top <= bottom;
}

PZ_EFFECT_BONUS::sBox PZ_EFFECT_BONUS::fGetBox(ePart part) const {
  // The label draws only after landing and the other parts only before it, so asking in the wrong
  // phase gives the empty box.
  if ((part == ePart::Label) != showLabel) return {};
  switch (part) {
    case ePart::Label:
      return fLabelBox();
    case ePart::Trail:
      return fTrailBox();
    default:
      return fCoinBox();
  }
}

namespace {

// Half the side of the box used when a placement cannot be worked out.
constexpr float kWholePlane = 1e9f;

// The world placement moves only: nothing turned or scaled.
bool fOnlyMoves(const MRV::MS_TRANSFORM3& world) {
  return world.rotation.z == 0.0f && world.scale.x == 1.0f && world.scale.y == 1.0f;
}

PZ_EFFECT_BONUS::sBox fAround(const MRV::MS_TRANSFORM3& world, float halfWidth, float halfHeight) {
  // Turns and scales are not followed, so such a box covers the whole plane.
  if (!fOnlyMoves(world)) return {-kWholePlane, -kWholePlane, kWholePlane, kWholePlane};
  const MRV::MS_VECTOR2 at = world.fGetPosition();
  return {at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight};
}

}  // namespace

// Centred on its placement, a glyph's offsets reach at most a line's height
// beyond the text's advances.
PZ_EFFECT_BONUS::sBox PZ_EFFECT_BONUS::fLabelBox() const {
  if (!style.font) return {};
  const float height = static_cast<float>(style.font->fGetLineHeight());
  const float width = static_cast<float>(style.font->fGetLineWidthW(label.c_str()));
  return fAround(labelTransform.fGetWorld(), width / 2.0f + height, height);
}

// A point sprite spans its size about its particle.
PZ_EFFECT_BONUS::sBox PZ_EFFECT_BONUS::fTrailBox() const {
  const MRV::MC_PARTICLE_SYSTEM& system = trail.fGetSystem();
  const MRV::MS_TRANSFORM3 world =
      system.fGetTransform() ? system.fGetTransform()->fGetWorld() : MRV::MS_TRANSFORM3();
  sBox box;
  // Active particles form a list reached through fNext; each particle's offset is added to the
  // system's world position.
  for (const MRV::MS_PARTICLE* p = system.fGetActive(); p != nullptr; p = p->fNext()) {
    MRV::MS_TRANSFORM3 at = world;
    at.position.x += p->x;
    at.position.y += p->y;
    const sBox one = fAround(at, p->size, p->size);
    // The default box is empty, so the first particle seeds it and later particles only widen it.
    box = box.left > box.right ? one
                               : sBox{std::min(box.left, one.left), std::min(box.top, one.top),
                                      std::max(box.right, one.right), std::max(box.bottom, one.bottom)};
  }
  // With no active particles, the box stays empty.
  return box;
}

// The picture lies within its size of its placement, whatever its hot spot.
PZ_EFFECT_BONUS::sBox PZ_EFFECT_BONUS::fCoinBox() const {
  const MRV::MS_TRANSFORM3* placement = sprite.fGetTransform();
  if (!placement) return {};
  // Width plus height plus the pivot's reach bounds the picture wherever its hot spot sits. For
  // example, 32 by 32 with pivot (16, -16) reaches 96.
  const float reach =
      sprite.fGetWidth() + sprite.fGetHeight() + std::abs(placement->pivot.x) + std::abs(placement->pivot.y);
  return fAround(placement->fGetWorld(), reach, reach);
}

void PZ_EFFECT_BONUS::fEmitTrail() {
  const MRV::MS_VECTOR2 coin = fCoinPosition();
  trail.fGetSystem().fMoveEmitterTo(coin.x, coin.y);
  trail.fGetSystem().fEmitParticle();
}

MRV::MS_VECTOR2 PZ_EFFECT_BONUS::fCoinPosition() const {
  const MRV::MS_TRANSFORM3* placement = sprite.fGetTransform();
  return placement ? placement->fGetPosition() : MRV::MS_VECTOR2(0.0f, 0.0f);
}

// One play of the coin's animation on its cell.
float PZ_EFFECT_BONUS::fGetPlayTime() const {
  const float fps = sprite.fGetFps();
  // For example, 12 frames at 24 fps play for 0.5; an unusable frame rate gives 0.
  return fUsable(fps) ? static_cast<float>(sprite.fGetFrameCount()) / fps : 0.0f;
}

// The straight distance from where the coin stands to the counter.
float PZ_EFFECT_BONUS::fGetFlightTime() const {
  if (!fUsable(speed)) return 0.0f;
  // Distance over speed; for example, 300 pixels at a speed of 600 take 0.5.
  const float time = fCoinPosition().fGetDistance(endpos) / speed;
  // The quotient can still overflow to infinity, which is turned into 0.
  return std::isfinite(time) ? time : 0.0f;
}

MRV::MS_VECTOR2 PZ_EFFECT_BONUS::fGetControlPoint(const MRV::MS_VECTOR2& start) const {
  // The midpoint of start and end, pushed along y by deflection. For example, (0,0) to (200,100)
  // with deflection -50 gives (100,0).
  return {(start.x + endpos.x) / 2.0f, (start.y + endpos.y) / 2.0f + static_cast<float>(deflection)};
}

MRV::MC_BASE* PZ_EFFECT_BONUS::fNewFlight() {
  const MRV::MS_VECTOR2 control = fGetControlPoint(fCoinPosition());
  const float time = fGetFlightTime();
  // The mover drives the coin's own transform from where it stands now, through the control point
  // to endpos.
  return MRV::fNewBotMoveQuadBezier(sprite.fGetTransform(), MRV::MS_VECTOR3(control.x, control.y, 0.0f),
                                    MRV::MS_VECTOR3(endpos.x, endpos.y, 0.0f), time > 0.0f ? time : kAtOnce,
                                    0.0f, 0.0f);
}

MRV::MC_BASE* PZ_EFFECT_BONUS::fNewLabelDrift() {
  // The drift and the fade share motionTime, so they end together.
  return MRV::fNewBotMoveOn(&labelTransform, fUsable(motionTime) ? motionTime : kAtOnce, 0.0f, endOffset.x,
                            endOffset.y, 0.0f, 0.0f);
}

// The style's colour is stored as the packed value the fade works on.
MRV::MC_BASE* PZ_EFFECT_BONUS::fNewLabelFade() {
  static_assert(sizeof(MRV::MS_COLOR) == sizeof(uint32_t));
  // The fade writes through the pointer into the style itself, so the label's colour changes in
  // place toward kFadedWhite.
  return MRV::fNewBotColorJs(reinterpret_cast<uint32_t*>(&style.color),
                             fUsable(motionTime) ? motionTime : kAtOnce, kFadedWhite, 0.0f);
}

}  // namespace game
