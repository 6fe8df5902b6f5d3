#pragma once

#include <pugixml.hpp>

namespace game {

// A level's picture replaces the previous level's outright: a fresh sprite or
// animation read from the element (an empty element gives the defaults), so
// no file, size or hot spot of the last level survives, loaded again when the
// old one was loaded (the next level can start while the scene stays shown).
template <typename PICTURE>
void fReadPictureAfresh(PICTURE& picture, const pugi::xml_node& element) {
  const bool wasLoaded = picture.fIsLoaded();
  picture = PICTURE(element);
  if (wasLoaded) picture.fLoad();
}

}  // namespace game
