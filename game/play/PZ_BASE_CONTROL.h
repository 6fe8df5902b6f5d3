#pragma once

#include <memory>

#include "engine/objects/G_SPRITE.h"
#include "engine/objects/MS_TRANSFORM3_AUTO.h"

namespace pugi {
class xml_node;
}

namespace game {

class cSceneHost;

// The common part of the in-game controls around the board: a block flag the
// tutorial sets, a place that may be given in fractions of the screen (the
// parent of every picture of the control), and an optional background. Each
// control is owned by the controls panel; textures are taken on show only, so
// the controls can be read on the loader's thread.
class PZ_BASE_CONTROL {
 public:
  PZ_BASE_CONTROL() = default;
  PZ_BASE_CONTROL(const PZ_BASE_CONTROL&) = delete;
  PZ_BASE_CONTROL& operator=(const PZ_BASE_CONTROL&) = delete;
  virtual ~PZ_BASE_CONTROL();

  virtual void fSetBlocked(bool on) { blocked = on; }
  virtual void fDraw();
  virtual int fUpdate() { return 0; }
  virtual int fPointerMove() { return 0; }
  // -109 when blocked: the derived buttons ask this first.
  virtual int fButtonUp(int button);
  virtual int fButtonDown(int button);
  virtual void fApplyScreenPosition();
  virtual void fShow();
  virtual void fHide();

  // The control file's "background" (replacing or removing the old one) and
  // "TRANSFORM".
  void fReadXml(const pugi::xml_node& node);
  // The game the control opens its windows through and asks to pause the
  // scene; without one the control opens nothing.
  void fSetHost(cSceneHost* sceneHost) { host = sceneHost; }

  bool fIsBlocked() const { return blocked; }
  bool fIsShown() const { return shown; }
  MRV_GF::MS_TRANSFORM3_AUTO& fGetTransform() { return transform; }
  const MRV_GF::G_SPRITE* fGetBackground() const { return background.get(); }

 protected:
  bool blocked = false;
  MRV_GF::MS_TRANSFORM3_AUTO transform;
  std::unique_ptr<MRV_GF::G_SPRITE> background;
  bool shown = false;
  cSceneHost* host = nullptr;
};

}  // namespace game
