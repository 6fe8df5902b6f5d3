#include "framework/G_FONT_LIBRARY.h"

#include <pugixml.hpp>

#include "engine/render/MR_ATLAS_FRAME.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_XML_SIBLINGS.h"

namespace MRV_GF {

G_FONT_LIBRARY::~G_FONT_LIBRARY() = default;

bool G_FONT_LIBRARY::fLoad(const std::string& resourceName) {
  if (!MRV::mcREPOSITORY) return false;
  const MRV::MC_BORROWED_XML document(resourceName);
  const pugi::xml_node list = document.fChild("fonts");
  for (pugi::xml_node element = fFirstElement(list); element; element = fNextElement(element))
    fAddFont(element);
  return static_cast<bool>(list);
}

// The repository's getters are the texture path that is safe on the loader's
// worker thread, where the game reads its fonts.
void G_FONT_LIBRARY::fAddFont(pugi::xml_node element) {
  const pugi::xml_attribute name = element.attribute("name");
  const pugi::xml_attribute texture = element.attribute("texture");
  const pugi::xml_attribute xml = element.attribute("xml");
  if (!name || !texture || !xml || fonts.count(name.as_string())) return;
  const MRV::MC_BORROWED_XML description(xml.as_string());
  if (!description) return;
  // A page with a frame in an atlas is drawn from the atlas, with the
  // pictures drawn beside its text.
  MRV::MS_ATLAS_FRAME page;
  if (!MRV::fTakeAtlasFrame(texture.as_string(), page))
    page = MRV::MS_ATLAS_FRAME::fWhole(MRV::mcREPOSITORY->fGetTexture(texture.as_string()));
  auto font =
      std::make_unique<MRV::MC_FONT>(description.fChild("font"), xml.as_string(), page, FONT_BUFFER_CHARS);
  fonts.emplace(name.as_string(), std::move(font));
}

MRV::MC_FONT* G_FONT_LIBRARY::fFind(const std::string& name) const {
  const auto found = fonts.find(name);
  return found == fonts.end() ? nullptr : found->second.get();
}

// The fonts forget their textures so that none draws with, or gives back a
// second time, a texture the collection may just have freed.
void G_FONT_LIBRARY::fReleaseTextures() {
  if (!MRV::mcREPOSITORY) return;
  for (auto& [name, font] : fonts) {
    if (MRV::MC_TEXTURE* texture = font->fGetTexture()) MRV::mcREPOSITORY->fReleaseTexture(texture);
    font->fSetTexture(nullptr);
  }
  MRV::mcREPOSITORY->fCollectGarbage();
}

}  // namespace MRV_GF
