#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/gui/MC_GUI_OBJECT.h"

namespace MRV {

class MC_FONT;
class MC_TEXTURE;

// A control showing one narrow (char) text with a bitmap font of its own,
// built at once from a font element and a texture its creator passes in. The
// label owns the font and holds the creator's texture reference until it is
// destroyed. The text is drawn at the label's world position, unrotated and
// unscaled, and never read as a format.
class MC_GUI_LABEL : public MC_GUI_OBJECT {
 public:
  // The font, read from the file `fontFile`, gets anchor 4 (centred on the
  // label's position).
  MC_GUI_LABEL(int id, pugi::xml_node fontNode, std::string_view fontFile, MC_TEXTURE* texture,
               const char* text);
  // Takes the font over.
  MC_GUI_LABEL(int id, MC_FONT* font, const char* text);
  // Gives the font's texture back through DLG_RELEASE_RESOURCE, then deletes the font.
  ~MC_GUI_LABEL() override;

  MS_GUI_EVENT* fUpdate() override { return nullptr; }
  void fDraw() override;

  MC_FONT* fGetFont() const { return mFont; }
  // Takes the font (the one held before is the caller's to dispose of); anchor 4.
  void fSetFont(MC_FONT* font);
  void fSetHotSpot(int code);
  void fSetScale(float s);
  int fLoadFont(pugi::xml_node fontNode, std::string_view fontFile, MC_TEXTURE* texture);
  const std::string& fGetText() const { return mText; }

 private:
  std::string mText;
  MC_FONT* mFont = nullptr;
};

}  // namespace MRV
