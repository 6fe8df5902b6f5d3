/*
 * Flies a picture from a fixed start to a cell on a cubic Bézier path, with a particle trail
 * following it and a burst of finish particles where it stops. fLoad reads the bends, speed and
 * pictures and hides the picture, and fLoadResources loads what is drawn. fLaunch shows the
 * picture, builds an effect holding the arrival handler and the move bot, and hands it to the
 * caller's effect list. On arrival the owner calls fLand, and fCancel clears the flight when the
 * level is left. fDraw moves the trail's emitter onto the picture each frame, so the trail follows
 * it.
 */
#include "game/play/PZ_HINT_FLIGHT.h"

#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/objects/G_EFFECT_LIST.h"
#include "engine/objects/MC_BOT_MOVE_CUBEBEZIER.h"
#include "framework/G_EFFECT_T.h"
#include "framework/G_XML_VALUES.h"
#include "game/play/PZ_ELEMENT.h"

namespace game {

namespace {

// Colour of the picture while no hint flies: white, fully transparent.
constexpr uint32_t kHidden = 0x00FFFFFF;
constexpr uint32_t kShown = 0xFFFFFFFF;
// How long the finish burst lasts, and where the trail waits.
constexpr float kBurst = 0.5f;
constexpr float kParked = -500.0f;

using HINT_EFFECT = MRV_GF::G_EFFECT_T<PZ_ELEMENT*>;

}  // namespace

void PZ_HINT_FLIGHT::fLoad(const pugi::xml_node& hintFly, std::string_view file) {
  if (hintFly) {
    // Each deflection is bounded to ±kLargestDataPixels, and the speed to 0 .. kFastestDataSpeed.
    deflection1 = MRV_GF::fXmlBoundedInt(hintFly, "deflection1", -MRV::kLargestDataPixels,
                                         MRV::kLargestDataPixels, 0, file);
    deflection2 = MRV_GF::fXmlBoundedInt(hintFly, "deflection2", -MRV::kLargestDataPixels,
                                         MRV::kLargestDataPixels, 0, file);
    speed = MRV_GF::fXmlBoundedFloat(hintFly, "speed", 0.0f, MRV::kFastestDataSpeed, 0.0f, file);
    if (const pugi::xml_node fly = hintFly.child("sprite_fly")) sprite.fReadXml(fly);
    if (const pugi::xml_node finish = hintFly.child("particles_finish")) finishParticles.fReadXml(finish);
    if (const pugi::xml_node follow = hintFly.child("particles_follow")) trailParticles.fReadXml(follow);
  }
  sprite.fSetColor(kHidden);
}

MRV::MS_VECTOR3 PZ_HINT_FLIGHT::fStart() {
  // Taken once: each flight leaves the picture on its cell, so later flights must reuse the cached
  // place rather than read the position again.
  if (!startTaken) {
    start = sprite.fGetTransform()->position;
    startTaken = true;
  }
  return start;
}

// A cubic path through two points at a third and two thirds of the way, each
// bent by its deflection; the flight lasts its straight length over speed.
void PZ_HINT_FLIGHT::fLaunch(PZ_ELEMENT* target, MRV_GF::G_EFFECT_LIST& effects, void* owner,
                             MT_ARRIVED arrived) {
  const MRV::MS_VECTOR3 from = fStart();
  sprite.fSetColor(kShown);
  // The picture returns to the start before each flight, with z set to 0.
  sprite.fGetTransform()->fSetPosition(from.x, from.y, 0.0f);
  auto* flight = new HINT_EFFECT();
  flight->fAddStepWithHandler(owner, arrived, target);
  const MRV::MS_VECTOR2 centre = target->fGetCenter();
  const MRV::MS_VECTOR3 end(centre.x, centre.y, 0.0f);
  const MRV::MS_VECTOR3 d(end.x - from.x, end.y - from.y, end.z - from.z);
  // With from (100,50) and the cell centre at (400,350), d is (300,300), so control1 is (199,
  // 149+deflection1) and control2 is (298, 248+deflection2).
  MRV::MS_VECTOR3 control1(from.x + 0.33f * d.x, from.y + 0.33f * d.y + static_cast<float>(deflection1),
                           from.z + 0.33f * d.z);
  MRV::MS_VECTOR3 control2(from.x + 0.66f * d.x, from.y + 0.66f * d.y + static_cast<float>(deflection2),
                           from.z + 0.66f * d.z);
  flight->fAddBot(
      MRV::fNewBotMoveCubeBezier(sprite.fGetTransform(), control1, control2, end, 0.0f, speed, 0.0f));
  // The trail's emitter is parked off-screen before its first particle; fDraw then moves it onto
  // the picture.
  trailParticles.fSetEmitterX(kParked);
  trailParticles.fSetEmitterY(kParked);
  trailParticles.fGetSystem().fEmitParticle();
  effects.fAdd(flight);
  sprite.fStart(0.0f);
}

void PZ_HINT_FLIGHT::fLand() {
  const MRV::MS_VECTOR3& at = sprite.fGetTransform()->position;
  // The burst plays where the picture stopped, not at the cell's centre as read here.
  finishParticles.fSetEmitterX(at.x);
  finishParticles.fSetEmitterY(at.y);
  finishParticles.fGetSystem().fBurst(kBurst);
  trailParticles.fGetSystem().fStop();
  sprite.fSetColor(kHidden);
}

void PZ_HINT_FLIGHT::fCancel() {
  sprite.fStop();
  sprite.fSetColor(kHidden);
  trailParticles.fGetSystem().fStop();
}

void PZ_HINT_FLIGHT::fLoadResources() {
  sprite.fLoad();
  finishParticles.fLoad();
  trailParticles.fLoad();
}

void PZ_HINT_FLIGHT::fUnloadResources() {
  sprite.fUnload();
  finishParticles.fUnload();
  trailParticles.fUnload();
}

void PZ_HINT_FLIGHT::fUpdate() {
  finishParticles.fUpdate();
  trailParticles.fUpdate();
  sprite.fUpdate();
}

void PZ_HINT_FLIGHT::fDraw() {
  // Once the picture stops playing, as fCancel makes it, nothing of the flight is drawn, the burst
  // included.
  if (!sprite.fIsPlaying()) return;
  sprite.fDraw();
  finishParticles.fDraw();
  const MRV::MS_VECTOR3& at = sprite.fGetTransform()->position;
  // The trail's emitter follows the picture on every drawn frame.
  trailParticles.fSetEmitterX(at.x);
  trailParticles.fSetEmitterY(at.y);
  trailParticles.fDraw();
}

}  // namespace game
