#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/gui/MC_FONT.h"

namespace MRV_GF {

// The game's bitmap fonts by name, read once from the font-library file: one
// MC_FONT per entry on its glyph texture. One instance, owned by the game's
// accessor; owns its fonts, whose textures it gives back at shutdown.
class G_FONT_LIBRARY {
 public:
  static constexpr int FONT_BUFFER_CHARS = 600;

  G_FONT_LIBRARY() = default;
  ~G_FONT_LIBRARY();
  G_FONT_LIBRARY(const G_FONT_LIBRARY&) = delete;
  G_FONT_LIBRARY& operator=(const G_FONT_LIBRARY&) = delete;

  // Builds a font for every usable child of the document's "fonts" element; false
  // when the document cannot be had or has no "fonts".
  bool fLoad(const std::string& resourceName);
  MRV::MC_FONT* fFind(const std::string& name) const;
  // Gives every font's texture back to the repository and frees what nobody
  // references any more. The fonts stay, without a texture.
  void fReleaseTextures();
  int fGetCount() const { return static_cast<int>(fonts.size()); }

 private:
  void fAddFont(pugi::xml_node element);

  std::map<std::string, std::unique_ptr<MRV::MC_FONT>> fonts;
};

}  // namespace MRV_GF
