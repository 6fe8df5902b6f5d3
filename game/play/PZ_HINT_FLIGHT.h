#pragma once

#include <string_view>

#include "engine/core/MS_VECTOR3.h"
#include "engine/objects/G_ANIMATION.h"
#include "engine/objects/G_PARTICLES.h"

namespace pugi {
class xml_node;
}

namespace MRV_GF {
class G_EFFECT_LIST;
}

namespace game {

class PZ_ELEMENT;

// The hint's flight: a picture that flies on a bent path from where it waits
// to the hinted cell, with a trail of particles behind it and a burst where
// it lands. It is invisible while no hint flies. Every flight of the run
// starts where the picture stood when the first hint flew. The gameplay scene
// owns one, reads it from "hint_fly" and hands its effect list the flight;
// the scene's handler opens the cell when the flight has landed.
class PZ_HINT_FLIGHT {
 public:
  using MT_ARRIVED = void (*)(void* owner, PZ_ELEMENT* cell);

  // The flight's bend, speed and pictures from the element of `file`; a null
  // element keeps the defaults (straight, 600 px/s). The picture is hidden
  // either way.
  void fLoad(const pugi::xml_node& hintFly, std::string_view file);
  // The picture shows and starts towards the cell; the owner's handler runs
  // when it arrives.
  void fLaunch(PZ_ELEMENT* target, MRV_GF::G_EFFECT_LIST& effects, void* owner, MT_ARRIVED arrived);
  // At the cell: the burst plays, the trail stops and the picture hides.
  void fLand();
  // A flight of a level that is left: nothing of it stays on screen.
  void fCancel();

  void fLoadResources();
  void fUnloadResources();
  void fUpdate();
  // While the picture plays: the picture, the burst, then the trail at it.
  void fDraw();

  float fGetSpeed() const { return speed; }
  const MRV_GF::G_ANIMATION& fGetSprite() const { return sprite; }

 private:
  MRV::MS_VECTOR3 fStart();

  MRV_GF::G_ANIMATION sprite;
  MRV_GF::G_PARTICLES finishParticles;
  MRV_GF::G_PARTICLES trailParticles;
  int deflection1 = 0;
  int deflection2 = 0;
  float speed = 600.0f;
  // Where every flight of the run starts: the picture's place when the first
  // hint flew.
  bool startTaken = false;
  MRV::MS_VECTOR3 start;
};

}  // namespace game
