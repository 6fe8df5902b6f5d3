#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The program's icon, which task bars, window lists and title bars show
// beside its windows: the game's window and every box the program shows
// carry it. The pictures are built into the program, so a box's process (the
// program run afresh, which shows its box before anything else) has them too.
namespace MRV {

// One picture of the icon, as PNG file data.
struct MS_ICON_FILE {
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
};

// A picture of the icon: its pixels as 0xAARRGGBB (straight alpha), top row first.
struct MS_ICON_PICTURE {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

// Names the icon's pictures, one for each size; the data lives as long as the
// program. The program does so before main runs (a static object's
// initialiser, hence the result, always true). Without it the program's
// windows have no icon.
bool fNameProgramIcon(const MS_ICON_FILE* files, int count);

// Decodes the pictures into `pictures`; false, with the reason in `why`,
// when one of them cannot be read (the others are kept).
bool fDecodeIcon(const MS_ICON_FILE* files, int count, std::vector<MS_ICON_PICTURE>& pictures,
                 std::string& why);

// The named pictures, decoded at the first call; none when no icon was named.
// A picture that cannot be read is no error: it is said once on standard
// error, and left out.
const std::vector<MS_ICON_PICTURE>& fProgramIcon();

// The pictures as the window property _NET_WM_ICON holds them: for each, its
// width, its height, then its pixels, one number each.
std::vector<unsigned long> fNetWmIcon(const std::vector<MS_ICON_PICTURE>& pictures);

// Gives the X11 window the program's icon at every size it has
// (_NET_WM_ICON), before the window is first shown or while it is up;
// nothing without an icon.
void fPutProgramIcon(void* display, unsigned long window);

}  // namespace MRV
