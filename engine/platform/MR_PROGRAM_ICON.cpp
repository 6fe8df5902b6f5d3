/*
 * Keeps the icon's PNG pictures as named before main, decodes them once into 0xAARRGGBB pictures
 * at the first fProgramIcon call, and writes them onto an X11 window as _NET_WM_ICON. The decoded
 * list lives in a function-local static and is never rebuilt, so naming must come before that
 * first call; a later naming goes unseen. A picture that fails to decode is reported on standard
 * error and left out, the others kept.
 */
#include "engine/platform/MR_PROGRAM_ICON.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <iostream>

#include "engine/platform/MR_IMAGE.h"

namespace MRV {

namespace {

// Set before main runs, read afterwards: no other thread exists at the naming.
const MS_ICON_FILE* gIconFiles = nullptr;
int gIconCount = 0;

// The decoder's pixels are bytes blue, green, red, alpha.
MS_ICON_PICTURE fPictureOf(int width, int height, const std::vector<uint8_t>& bgra) {
  MS_ICON_PICTURE picture{width, height, {}};
  picture.argb.reserve(bgra.size() / 4);
  for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) {
    // Reorders each pixel's bytes B, G, R, A into one number: bytes 0x10, 0x20, 0x30, 0xFF give
    // 0xFF302010.
    picture.argb.push_back(static_cast<std::uint32_t>(bgra[i + 3]) << 24 |
                           static_cast<std::uint32_t>(bgra[i + 2]) << 16 |
                           static_cast<std::uint32_t>(bgra[i + 1]) << 8 | bgra[i]);
  }
  return picture;
}

}  // namespace

bool fNameProgramIcon(const MS_ICON_FILE* files, int count) {
  gIconFiles = files;
  gIconCount = count;
  return true;
}

bool fDecodeIcon(const MS_ICON_FILE* files, int count, std::vector<MS_ICON_PICTURE>& pictures,
                 std::string& why) {
  bool read = true;
  for (int i = 0; i < count; ++i) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra;
    // Data past the decoder's reach is cut, and refused as damaged.
    const int size = static_cast<int>(std::min<std::size_t>(files[i].size, INT32_MAX));
    if (!fDecodeImage(files[i].bytes, size, width, height, bgra)) {
      why = "picture " + std::to_string(i + 1) + " of " + std::to_string(count) + ": " + fGetImageRefusal();
      read = false;
      // Each failure overwrites why, so after several it names the last one only.
      continue;
    }
    pictures.push_back(fPictureOf(width, height, bgra));
  }
  return read;
}

const std::vector<MS_ICON_PICTURE>& fProgramIcon() {
  // The lambda runs at the first call only; with nothing named, count is 0, the list stays empty
  // and nothing is printed.
  static const std::vector<MS_ICON_PICTURE> pictures = [] {
    std::vector<MS_ICON_PICTURE> decoded;
    std::string why;
    if (!fDecodeIcon(gIconFiles, gIconCount, decoded, why))
      std::cerr << "The game's icon cannot be read (" << why << "): its windows go without that picture."
                << std::endl;
    return decoded;
  }();
  return pictures;
}

std::vector<unsigned long> fNetWmIcon(const std::vector<MS_ICON_PICTURE>& pictures) {
  std::vector<unsigned long> numbers;
  for (const MS_ICON_PICTURE& picture : pictures) {
    numbers.push_back(static_cast<unsigned long>(picture.width));
    numbers.push_back(static_cast<unsigned long>(picture.height));
    // Each picture adds 2 + width*height numbers: a 16×16 picture adds 258.
    numbers.insert(numbers.end(), picture.argb.begin(), picture.argb.end());
  }
  return numbers;
}

// Xlib takes a property of 32-bit items as an array of longs, whatever
// their size.
void fPutProgramIcon(void* display, unsigned long window) {
  const std::vector<unsigned long> icon = fNetWmIcon(fProgramIcon());
  if (icon.empty()) return;
  Display* x = static_cast<Display*>(display);
  // The count given is the number of longs, not of bytes.
  XChangeProperty(x, window, XInternAtom(x, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
}

}  // namespace MRV
