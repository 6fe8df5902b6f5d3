#pragma once

#include <string>

#include "engine/objects/MC_PARTICLE_SYSTEM_EX.h"

namespace pugi {
class xml_node;
}

namespace MRV_GF {

// A particle effect: a particle system read from a "particles" description
// and the resource name of its texture, which it takes from the repository
// on fLoad and gives back on fUnload. The puzzle scene owns its effects,
// copies them for each flight and moves, starts, stops and bursts the
// embedded system directly.
class G_PARTICLES {
 public:
  G_PARTICLES();
  explicit G_PARTICLES(const pugi::xml_node& node);
  // Reads the description document of that resource name.
  explicit G_PARTICLES(const std::string& resource);
  // Every setting of the source but none of its particles; loads (its own
  // texture reference) when the source is loaded.
  G_PARTICLES(const G_PARTICLES& other);
  G_PARTICLES& operator=(const G_PARTICLES& other);
  virtual ~G_PARTICLES();

  // An effect already loaded gives its texture back first.
  void fReadXml(const pugi::xml_node& node);
  void fReadXmlResource(const std::string& resource);
  void fSetResource(const std::string& resource);

  void fLoad();
  void fUnload();
  bool fIsLoaded() const;

  void fUpdate() { mSystem.fUpdate(); }
  void fDraw() { mSystem.fDraw(); }
  // Moves the emitter's centre along one axis.
  void fSetEmitterX(float x);
  void fSetEmitterY(float y);

  MRV::MC_PARTICLE_SYSTEM_EX& fGetSystem() { return mSystem; }
  const MRV::MC_PARTICLE_SYSTEM_EX& fGetSystem() const { return mSystem; }
  const std::string& fGetTextureName() const { return mTextureName; }

 private:
  void fEmitterCentre(float& x, float& y) const;

  std::string mTextureName;
  MRV::MC_PARTICLE_SYSTEM_EX mSystem;
};

}  // namespace MRV_GF
