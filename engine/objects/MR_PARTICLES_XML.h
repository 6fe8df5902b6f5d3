#pragma once

#include <memory>
#include <string>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

#include "engine/core/MS_POINT2I.h"

namespace MRV {
class MC_PARTICLE_SYSTEM_EX;
}

// Reading and writing the "particles" element that describes a particle
// effect: texture, emission, motion, sizes and colours.
namespace MRV_GF {

// Fills the system from the element. Without a "texture" attribute nothing
// is read; otherwise the system is bound to the renderer's default texture
// and each setting present replaces the system's own. "area" with two
// numbers is a rectangle, with one a circle, centred on the logical screen
// of the given size.
void fReadParticlesXml(MRV::MC_PARTICLE_SYSTEM_EX* system, const pugi::xml_node& element,
                       const MRV::MS_POINT2I& screen);

// Appends a "particles" element describing the system under parent; nothing
// for a null system. The emitter's position is not written (readers centre
// it on the screen and owners move it).
void fWriteParticlesXml(const MRV::MC_PARTICLE_SYSTEM_EX* system, pugi::xml_node& parent,
                        const std::string& textureName);

// The same element as the only child of a new document; null for a null
// system.
std::unique_ptr<pugi::xml_document> fWriteParticlesXmlDetached(const MRV::MC_PARTICLE_SYSTEM_EX* system,
                                                               const std::string& textureName);

}  // namespace MRV_GF
