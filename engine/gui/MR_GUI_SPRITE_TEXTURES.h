#pragma once

#include <string>

namespace MRV {

class MC_QUAD;

// The re-acquisition and release steps that every control with named
// pictures shares. A control built from a texture object has no name: its
// sprite keeps that texture, which the caller holds and the repository never
// sees from here.

// Binds the named picture again (one counted reference); nothing for an
// empty name or a missing sprite.
void fGuiRebindSprite(MC_QUAD* sprite, const std::string& name);
// Gives the sprite's picture back to the repository and leaves the renderer's
// default texture on it; nothing for an empty name, a missing sprite or a
// sprite already showing the default texture. True when it gave one back.
bool fGuiReleaseSprite(MC_QUAD* sprite, const std::string& name);

}  // namespace MRV
