#pragma once

// The display set-up and the decorative side bars. The game draws on a
// logical screen of 1024 by 768; in full screen the engine keeps the
// desktop's resolution, scales the picture to fit and centres it. On a
// desktop at least as wide as 4:3 the bands left and right of the picture are
// filled with two sprites read from "data data.xml": a tile repeated in both
// directions and a line along each edge of the picture. Taller desktops keep
// their bands above and below in the clear colour. The sprites live from
// fLoadEars at start-up until fReleaseEars at exit; main thread only.
namespace game {

constexpr const char* kEarsFile = "data data.xml";
constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;

// Whether a desktop of that size gets side bars: exactly when it is at least
// as wide as 4:3. An unknown height (0) keeps `current`.
bool fSideBarsFor(int desktopWidth, int desktopHeight, bool current);
// The logical width of one band beside the picture; only meaningful while
// side bars are on (the height is then not 0).
int fSideBarWidth(int desktopWidth, int desktopHeight);

// Reads "data data.xml" > "ear" > "ear_tile" and "ear_line" and loads their
// textures; false when the file is missing.
bool fLoadEars();
// Gives the engine the display mode of the configured full-screen setting:
// the logical screen, full screen at the desktop's resolution or windowed.
// Before the engine has made its window, the window is made in that mode.
void fApplyDisplayMode();
// Applies the display mode, decides the side bars from the desktop size and
// sets the logical screen size.
void fSetupDisplay();
// Draws the side bars over everything, in full screen with side bars only.
void fDrawEars();
// Releases the side bars' textures and deletes them; nothing is drawn after.
void fReleaseEars();
bool fAreSideBarsOn();

}  // namespace game
