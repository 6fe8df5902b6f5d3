#pragma once

#include <string>

namespace pugi {
class xml_document;
}
namespace MRV_GF {
class G_WINDOW;
}

// The window manager's factory for the game and the click sound every window
// gets from it.
namespace game {

// Builds the window a window file describes, chosen by the root's "_type"
// (compared exactly); null when "_type" or "_name" is absent or the type is
// not one the game knows. The window's wide labels are translated and its
// click sound set before it is returned; the manager owns it.
MRV_GF::G_WINDOW* fCreateGameWindow(const pugi::xml_document& document);

// Plays that sound of group "sounds"; an empty name plays nothing.
void fPlayClickSound(const std::string& soundName);

}  // namespace game
