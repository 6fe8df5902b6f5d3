#pragma once

#include <string>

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
// Gives one reference back; the default texture and null are ignored.
void fGuiReleaseTexture(MC_TEXTURE* texture);
MC_TEXTURE* fGuiDefaultTexture();

// The texture for a control's picture name. An empty name stands for no
// picture of the repository's: the default texture, without a reference.
MC_TEXTURE* fGuiTextureForName(const std::string& name);
// A new sprite of the whole texture on the given transform (shared, not
// owned); with a null texture the sprite is empty but still on the transform.
MC_QUAD* fGuiNewSprite(MC_TEXTURE* texture, MS_TRANSFORM3* transform);
// Puts the named texture (one more reference) on a built control's sprite. A
// control made from a given texture has no name: its texture stays.
void fGuiBindSprite(MC_QUAD* sprite, const std::string& name);
// Gives the sprite's texture back and shows the default texture, so a
// released control can still be drawn; nothing for a control without a name.
void fGuiUnbindSprite(MC_QUAD* sprite, const std::string& name);

}  // namespace MRV
