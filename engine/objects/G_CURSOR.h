#pragma once

#include <string>

namespace MRV_GF {

class G_SPRITE;

// The game's own mouse cursor: a picture drawn with its top-left corner at
// the pointer, on top of everything, while the player has chosen it (when
// disabled the system cursor shows instead and nothing is drawn here). The
// application controller is one and draws it last.
class G_CURSOR {
 public:
  G_CURSOR() = default;
  ~G_CURSOR();

  G_CURSOR(const G_CURSOR&) = delete;
  G_CURSOR& operator=(const G_CURSOR&) = delete;

  void fSetEnabled(bool enabled) { mEnabled = enabled; }
  bool fIsEnabled() const { return mEnabled; }

  // Reads the cursor file from the repository: the picture's resource name is
  // the text of the root's child element "file", or else the root's attribute
  // "file". False when the document is missing. The picture is not loaded
  // until fLoad.
  bool fReadXmlResource(const std::string& name);
  void fLoad();
  void fUnload();
  void fDraw();

  G_SPRITE* fGetSprite() const { return mSprite; }

 private:
  bool mEnabled = true;
  G_SPRITE* mSprite = nullptr;
};

}  // namespace MRV_GF
