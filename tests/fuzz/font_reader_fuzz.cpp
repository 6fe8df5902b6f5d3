// libFuzzer target: any document read as a bitmap font description loads or is
// refused without crashing, and measuring a text of many lines with it stays in
// range for every anchor.
#include "engine/gui/MC_FONT.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  MRV::MC_FONT font;
  font.fLoadScaled(document.first_child(), "fuzzed.xml");
  const std::wstring text = L"AB 0?\n\u00e9\u2605\n\n" + std::wstring(40, L'W') + L"\nend";
  for (int anchor = 0; anchor < 9; ++anchor) {
    font.anchor = anchor;
    const long long across = font.fGetLineWidthW(text.c_str()) + font.fGetOffsetXW(text.c_str());
    const long long down = font.fGetOffsetYW(text.c_str()) + font.fGetOffsetY("a\nb\nc");
    if (across < -(1LL << 31) || down < -(1LL << 31)) std::abort();
  }
  return 0;
}
