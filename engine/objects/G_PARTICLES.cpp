/*
 * Wraps a particle system whose texture marks whether it is loaded. The default texture means
 * unloaded, and any other texture was taken from the repository by fLoad and is given back by
 * fUnload. Reading a description unloads first, and copying keeps the source's loaded state by
 * loading the copy's own reference.
 */
#include "engine/objects/G_PARTICLES.h"

#include <pugixml.hpp>

#include "engine/objects/MR_PARTICLES_XML.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"

namespace MRV_GF {

using namespace MRV;

namespace {

MC_TEXTURE* fDefaultTexture() { return mcRENDERER ? mcRENDERER->fGetDefaultTexture() : nullptr; }

// The screen an effect's emission area is centred on: the renderer's logical
// screen, or the game's 1024 x 768 before the renderer knows one.
MS_POINT2I fLogicalScreen() {
  const MS_POINT2I size = mcRENDERER ? mcRENDERER->fGetLogicalSize() : MS_POINT2I();
  return size.x > 0 && size.y > 0 ? size : MS_POINT2I(1024, 768);
}

}  // namespace

// Starts on the default texture, so it starts unloaded.
G_PARTICLES::G_PARTICLES() : mSystem(fDefaultTexture(), nullptr) {}

G_PARTICLES::G_PARTICLES(const pugi::xml_node& node) : G_PARTICLES() { fReadXml(node); }

G_PARTICLES::G_PARTICLES(const std::string& resource) : G_PARTICLES() { fReadXmlResource(resource); }

// The copied system points at the source's texture. It is put back to the default, and the copy
// takes its own reference from the repository when the source was loaded.
G_PARTICLES::G_PARTICLES(const G_PARTICLES& other)
    : mTextureName(other.mTextureName), mSystem(other.mSystem) {
  mSystem.fSetTexture(fDefaultTexture());
  if (other.fIsLoaded()) fLoad();
}

G_PARTICLES& G_PARTICLES::operator=(const G_PARTICLES& other) {
  if (this == &other) return *this;
  // Gives back this effect's reference before it is overwritten.
  fUnload();
  mTextureName = other.mTextureName;
  mSystem = other.mSystem;
  mSystem.fSetTexture(fDefaultTexture());
  if (other.fIsLoaded()) fLoad();
  return *this;
}

G_PARTICLES::~G_PARTICLES() { fUnload(); }

void G_PARTICLES::fReadXml(const pugi::xml_node& node) {
  // Reading rebinds the default texture; a loaded effect's reference is
  // given back first rather than lost.
  fUnload();
  fReadParticlesXml(&mSystem, node, fLogicalScreen());
  // An empty name, when the attribute is absent, makes fLoad do nothing.
  mTextureName = node.attribute("texture").as_string();
}

void G_PARTICLES::fReadXmlResource(const std::string& resource) {
  const MC_BORROWED_XML document(resource);
  // A missing document leaves the effect, and its loaded texture, as they were.
  if (document) fReadXml(document.fRoot());
}

void G_PARTICLES::fSetResource(const std::string& resource) {
  // An unloaded effect only reads the new description; a loaded one is reloaded with the new
  // texture.
  if (!fIsLoaded()) {
    fReadXmlResource(resource);
    return;
  }
  fUnload();
  fReadXmlResource(resource);
  fLoad();
}

void G_PARTICLES::fLoad() {
  if (fIsLoaded() || mTextureName.empty() || !mcREPOSITORY) return;
  mSystem.fSetTexture(mcREPOSITORY->fGetTexture(mTextureName));
}

void G_PARTICLES::fUnload() {
  if (!fIsLoaded()) return;
  if (mcREPOSITORY) mcREPOSITORY->fReleaseTexture(mSystem.fGetTexture());
  mSystem.fSetTexture(fDefaultTexture());
}

bool G_PARTICLES::fIsLoaded() const {
  MC_TEXTURE* texture = mSystem.fGetTexture();
  // Any texture other than the default counts as loaded.
  return texture != nullptr && texture != fDefaultTexture();
}

void G_PARTICLES::fEmitterCentre(float& x, float& y) const {
  // A rectangle emitter's centre is the middle of its bounds: left 100 and right 300 give x 200.
  // Otherwise left and top hold the point itself.
  if (mSystem.fIsRectEmitter()) {
    x = (mSystem.fGetLeft() + mSystem.fGetRight()) / 2.0f;
    y = (mSystem.fGetTop() + mSystem.fGetBottom()) / 2.0f;
  } else {
    x = mSystem.fGetLeft();
    y = mSystem.fGetTop();
  }
}

void G_PARTICLES::fSetEmitterX(float x) {
  float cx = 0.0f, cy = 0.0f;
  fEmitterCentre(cx, cy);
  // Moving one axis keeps the emitter's centre on the other.
  mSystem.fSetEmitterPosition(x, cy);
}

void G_PARTICLES::fSetEmitterY(float y) {
  float cx = 0.0f, cy = 0.0f;
  fEmitterCentre(cx, cy);
  mSystem.fSetEmitterPosition(cx, y);
}

}  // namespace MRV_GF
