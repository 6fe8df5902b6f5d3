#pragma once

#include <string>

#include "engine/render/MS_ATLAS_FRAME.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;
struct MS_TRANSFORM3;

// How GUI controls take their pictures: by name from the resource repository
// (one counted reference each), given back the same way. Without a repository
// or renderer (tools, tests of pure logic) they fall back to the default
// texture, or null when there is no renderer either.

// The named texture, or the renderer's default texture when the repository
// does not hold it.
MC_TEXTURE* fGuiAcquireTexture(const std::string& name);
// The named picture as a frame: its frame in an atlas the repository has read
// (the reference is the atlas's), else the whole of its own texture as
// fGuiAcquireTexture gives it. Controls drawn from one atlas go to the card
// together.
MS_ATLAS_FRAME fGuiAcquireFrame(const std::string& name);
// Gives one reference back; the default texture and null are ignored.
void fGuiReleaseTexture(MC_TEXTURE* texture);
MC_TEXTURE* fGuiDefaultTexture();

// The texture for a control's picture name. An empty name stands for no
// picture of the repository's: the default texture, without a reference.
MC_TEXTURE* fGuiTextureForName(const std::string& name);
// The same as a frame (fGuiAcquireFrame for a name).
MS_ATLAS_FRAME fGuiFrameForName(const std::string& name);
// A new sprite of the whole frame on the given transform (shared, not owned);
// without a texture the sprite is empty but still on the transform.
MC_QUAD* fGuiNewSprite(const MS_ATLAS_FRAME& frame, MS_TRANSFORM3* transform);
MC_QUAD* fGuiNewSprite(MC_TEXTURE* texture, MS_TRANSFORM3* transform);
// Puts the named picture (one more reference) on a built control's sprite,
// keeping the part of it the sprite shows. A control made from a given
// texture has no name: its texture stays.
void fGuiBindSprite(MC_QUAD* sprite, const std::string& name);
// Gives the sprite's texture back and shows the default texture, so a
// released control can still be drawn; nothing for a control without a name.
void fGuiUnbindSprite(MC_QUAD* sprite, const std::string& name);

}  // namespace MRV
