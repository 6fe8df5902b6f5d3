#include "engine/objects/MR_PARTICLES_XML.h"

#include <cstdio>
#include <string>
#include <limits>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/core/MR_STRINGS.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/objects/MC_PARTICLE_SYSTEM_EX.h"
#include "engine/render/MC_RENDERER.h"

namespace MRV_GF {

using namespace MRV;

namespace {

// Half the logical screen, in whole pixels.
MS_VECTOR2 fScreenCentre(const MS_POINT2I& screen) {
  return MS_VECTOR2(static_cast<float>(screen.x / 2), static_cast<float>(screen.y / 2));
}

// How a refused number of a description is named: it has no file of its own.
constexpr const char* kDescription = "particle description";
// The most particles a description may ask to keep alive at once.
constexpr int kMostParticles = 1 << 16;
// The largest angle in radians a description may spread its particles over.
constexpr float kWidestSpread = 1e3f;

std::string fField(const pugi::xml_node& element, const char* name) {
  return std::string(element.name()) + " " + name;
}

// The number a child element holds, within -limit..limit; the current value
// stands when it is refused.
float fReadChild(const pugi::xml_node& child, float limit, float current) {
  return fBoundedFloat(child.child_value(), -limit, limit, current, kDescription, child.name());
}

// The x and y of a "x y" text over the current value (too few numbers keep it).
MS_VECTOR3 fReadXY(const MS_VECTOR3& current, const char* text, const std::string& field) {
  const MS_VECTOR2 v = fBoundedVector(text, -kFastestDataSpeed, kFastestDataSpeed,
                                      MS_VECTOR2(current.x, current.y), kDescription, field);
  return MS_VECTOR3(v.x, v.y, 0.0f);
}

// An area's sizes in pixels, read in the "C" locale within the data's pixel
// limits (the emitter turns its edges into whole numbers, which must stay in
// range); a refused size is 0. Two numbers make a rectangle, one a circle,
// centred on the screen.
void fReadArea(MC_PARTICLE_SYSTEM_EX* system, const pugi::xml_node& element, const MS_POINT2I& screen) {
  const std::vector<std::string> pieces = fSplitText(element.attribute("area").value());
  if (pieces.empty()) return;
  const float far = static_cast<float>(kLargestDataPixels);
  const std::string field = fField(element, "area");
  auto size = [&](const std::string& piece) {
    return fBoundedFloat(piece.c_str(), -far, far, 0.0f, kDescription, field);
  };
  const MS_VECTOR2 centre = fScreenCentre(screen);
  const float first = size(pieces[0]);
  if (pieces.size() >= 2)
    system->fSetEmitterRect(centre.x, centre.y, first, size(pieces[1]));
  else
    system->fSetEmitterCircle(centre.x, centre.y, first);
}

uint32_t fReadHexColor(const pugi::xml_node& child) {
  return static_cast<uint32_t>(fHexStringToInt(child.child_value()));
}

void fReadAttributes(MC_PARTICLE_SYSTEM_EX* system, const pugi::xml_node& element, const MS_POINT2I& screen) {
  if (pugi::xml_attribute a = element.attribute("multiply"))
    system->fGetKey().fSet(MS_RENDER_STATE::ADDITIVE, a.as_bool());
  if (pugi::xml_attribute a = element.attribute("maxCount"))
    system->fSetMaximum(fBoundedInt(a.value(), 0, kMostParticles, system->fGetMaximum(), kDescription,
                                    fField(element, "maxCount")));
  if (pugi::xml_attribute a = element.attribute("spreadAngle"))
    system->fSetSpread(fBoundedFloat(a.value(), -kWidestSpread, kWidestSpread, system->fGetSpread(),
                                     kDescription, fField(element, "spreadAngle")));
  if (pugi::xml_attribute a = element.attribute("frequency"))
    system->fSetFrequency(fBoundedFloat(a.value(), 0.0f, kFastestDataSpeed, system->fGetFrequency(),
                                        kDescription, fField(element, "frequency")));
  if (pugi::xml_attribute a = element.attribute("gravity"))
    system->fSetGravity(fReadXY(system->fGetGravity(), a.value(), fField(element, "gravity")));
  if (element.attribute("area")) fReadArea(system, element, screen);
}

void fReadChildren(MC_PARTICLE_SYSTEM_EX* system, const pugi::xml_node& element) {
  if (pugi::xml_node c = element.child("lifetime")) {
    // A lifetime of 0 or less would never let a particle die (life - dt/0).
    float& lifetime = system->fGetTemplate().lifetime;
    lifetime = fBoundedFloat(c.child_value(), std::numeric_limits<float>::min(), kLongestDataTime, lifetime,
                             kDescription, c.name());
  }
  if (pugi::xml_node c = element.child("velocity"))
    system->fSetVelocity(fReadXY(system->fGetVelocity(), c.child_value(), c.name()));
  if (pugi::xml_node c = element.child("tangent"))
    system->fSetTangentialAcceleration(
        fReadChild(c, kFastestDataSpeed, system->fGetTangentialAcceleration()));
  if (pugi::xml_node c = element.child("radial"))
    system->fSetRadialAcceleration(fReadChild(c, kFastestDataSpeed, system->fGetRadialAcceleration()));
  const float far = static_cast<float>(kLargestDataPixels);
  if (pugi::xml_node c = element.child("startSize"))
    system->fSetStartSize(fReadChild(c, far, system->fGetStartSize()));
  if (pugi::xml_node c = element.child("endSize"))
    system->fSetEndSize(fReadChild(c, far, system->fGetEndSize()));
  if (pugi::xml_node c = element.child("startColor")) system->fSetStartColor(fReadHexColor(c));
  if (pugi::xml_node c = element.child("averColor")) system->fSetAverageColor(fReadHexColor(c));
  if (pugi::xml_node c = element.child("endColor")) system->fSetEndColor(fReadHexColor(c));
}

// In the "C" locale, as the reader takes it.
std::string fFloatText(float value) {
  char text[64];
  fFormatText(text, sizeof text, "%f", static_cast<double>(value));
  return text;
}

std::string fHexText(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

// "w h" for a rectangle; a circle's radius ("0" for a point).
std::string fAreaText(const MC_PARTICLE_SYSTEM_EX* system) {
  const float w = system->fGetRight() - system->fGetLeft();
  const float h = system->fGetBottom() - system->fGetTop();
  if (system->fIsRectEmitter() && (w > 0.0f || h > 0.0f)) return fFloatText(w) + " " + fFloatText(h);
  if (system->fGetRadius() > 0.0f) return fFloatText(system->fGetRadius());
  return "0";
}

void fAddChild(pugi::xml_node& element, const char* name, const std::string& text) {
  element.append_child(name).text().set(text.c_str());
}

}  // namespace

void fReadParticlesXml(MC_PARTICLE_SYSTEM_EX* system, const pugi::xml_node& element,
                       const MS_POINT2I& screen) {
  if (!system || !element.attribute("texture")) return;
  system->fSetTexture(mcRENDERER ? mcRENDERER->fGetDefaultTexture() : nullptr);
  fReadAttributes(system, element, screen);
  fReadChildren(system, element);
}

void fWriteParticlesXml(const MC_PARTICLE_SYSTEM_EX* system, pugi::xml_node& parent,
                        const std::string& textureName) {
  if (!system) return;
  pugi::xml_node element = parent.append_child("particles");
  const MS_VECTOR3& gravity = system->fGetGravity();
  const MS_VECTOR3& velocity = system->fGetVelocity();
  element.append_attribute("texture").set_value(textureName.c_str());
  // Written in full: a frequency below 1 must survive a round trip.
  element.append_attribute("frequency").set_value(fFloatText(system->fGetFrequency()).c_str());
  element.append_attribute("gravity").set_value(MS_VECTOR2(gravity.x, gravity.y).fToText());
  element.append_attribute("maxCount").set_value(std::to_string(system->fGetMaximum()).c_str());
  element.append_attribute("multiply")
      .set_value(system->fGetKey().fHas(MS_RENDER_STATE::ADDITIVE) ? "true" : "false");
  element.append_attribute("spreadAngle").set_value(fFloatText(system->fGetSpread()).c_str());
  element.append_attribute("area").set_value(fAreaText(system).c_str());
  fAddChild(element, "lifetime", fFloatText(system->fGetTemplate().lifetime));
  fAddChild(element, "velocity", MS_VECTOR2(velocity.x, velocity.y).fToText());
  fAddChild(element, "tangent", fFloatText(system->fGetTangentialAcceleration()));
  fAddChild(element, "radial", fFloatText(system->fGetRadialAcceleration()));
  fAddChild(element, "startSize", fFloatText(system->fGetStartSize()));
  fAddChild(element, "endSize", fFloatText(system->fGetEndSize()));
  fAddChild(element, "startColor", fHexText(system->fGetStartColor().fToARGB()));
  fAddChild(element, "averColor", fHexText(system->fGetAverageColor().fToARGB()));
  fAddChild(element, "endColor", fHexText(system->fGetEndColor().fToARGB()));
}

std::unique_ptr<pugi::xml_document> fWriteParticlesXmlDetached(const MC_PARTICLE_SYSTEM_EX* system,
                                                               const std::string& textureName) {
  if (!system) return nullptr;
  auto document = std::make_unique<pugi::xml_document>();
  pugi::xml_node root = *document;
  fWriteParticlesXml(system, root, textureName);
  return document;
}

}  // namespace MRV_GF
