#pragma once

// The display set-up and the decorative side bars. The game draws on a
// logical screen of 1024 by 768; in full screen the engine draws at the size
// the window really has (the desktop's, unless a window manager gave it one
// monitor of several), scales the picture to fit and centres it. On a window
// at least as wide as 4:3 the bands left and right of the picture are filled
// with two sprites read from "data data.xml": a tile repeated in both
// directions and a line along each edge of the picture. Taller windows keep
// their bands above and below in the clear colour. The sprites live from
// fLoadEars at start-up until fReleaseEars at exit; main thread only.
namespace game {

constexpr const char* kEarsFile = "data data.xml";
constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;

// Whether a full-screen window of that size gets side bars: exactly when it
// is at least as wide as 4:3. An unknown height (0) keeps `current`.
bool fSideBarsFor(int width, int height, bool current);
// The logical width of one band beside the picture; only meaningful while
// side bars are on (the height is then not 0).
int fSideBarWidth(int width, int height);

// Reads "data data.xml" > "ear" > "ear_tile" and "ear_line" and loads their
// textures; false when the file is missing.
bool fLoadEars();
// Gives the engine the display mode of the configured full-screen setting:
// the logical screen, full screen at the desktop's resolution or windowed.
// Before the engine has made its window, the window is made in that mode.
void fApplyDisplayMode();
// Where the window, its frame included, would not fit in the room the
// desktop gives windows, no window shows the game whole: the run starts full
// screen there, whatever the settings say (they keep the player's own
// choice, and Options can still turn it off for the run). Only the engine's
// window can tell, once it is made: call this once, at the start, before the
// engine makes its window, and fFollowTheStartMode once it has.
void fFitTheDesktop();
// The run takes the full screen the engine's window started in.
void fFollowTheStartMode();
// Applies the display mode, decides the side bars from the window's size
// (the desktop's before the window has one) and sets the logical screen size.
void fSetupDisplay();
// Draws the side bars over everything, in full screen with side bars only,
// deciding them again from the window's size as it is now.
void fDrawEars();
// Releases the side bars' textures and deletes them; nothing is drawn after.
void fReleaseEars();
bool fAreSideBarsOn();

}  // namespace game
