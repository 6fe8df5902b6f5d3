#include "engine/objects/G_CURSOR.h"

#include <pugixml.hpp>

#include "engine/objects/G_SPRITE.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/render/MC_QUAD.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"

namespace MRV_GF {

namespace {

// Our cursor files carry the name both ways; either one is enough.
std::string fCursorFile(const pugi::xml_node& root) {
  if (pugi::xml_node file = root.child("file")) return file.child_value();
  return root.attribute("file").value();
}

}  // namespace

G_CURSOR::~G_CURSOR() { delete mSprite; }

bool G_CURSOR::fReadXmlResource(const std::string& name) {
  if (MRV::mcREPOSITORY == nullptr) return false;
  const MRV::MC_BORROWED_XML document(name);
  if (!document) return false;
  const std::string file = fCursorFile(document.fRoot());
  if (mSprite != nullptr)
    mSprite->fSetFile(file);
  else
    mSprite = new G_SPRITE(file);
  // The pointer's position is the picture's top-left corner.
  mSprite->fSetHotSpot(MRV::HS_UL, 0.0f, 0.0f);
  return true;
}

void G_CURSOR::fLoad() {
  if (mSprite != nullptr) mSprite->fLoad();
}

void G_CURSOR::fUnload() {
  if (mSprite != nullptr) mSprite->fUnload();
}

void G_CURSOR::fDraw() {
  // A picture that never loaded has no size to draw at.
  if (!mEnabled || mSprite == nullptr || !mSprite->fIsLoaded() || MRV::gMousePosition == nullptr) return;
  mSprite->fDrawAt(static_cast<float>(MRV::gMousePosition->x), static_cast<float>(MRV::gMousePosition->y),
                   0.0f, 1.0f, 1.0f);
}

}  // namespace MRV_GF
