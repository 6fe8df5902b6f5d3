#pragma once

// A board-decorations look file of the tests: every picture under "pics",
// the counter in the "digits" font. Parts can be replaced or removed by name
// to make the broken files of the load tests.

#include <map>
#include <string>

namespace play_test {

// The "digits" font the look names, as two files of folder "fonts": the
// font's description and the library file that lists it (page "fonts page.png").
inline constexpr const char* kDigitsFontXml =
    R"(<font><common lineHeight="12"/><chars><char id="49" width="6"/></chars></font>)";
inline constexpr const char* kFontLibraryXml =
    R"(<fonts><f name="digits" texture="fonts page.png" xml="fonts digits.xml"/></fonts>)";

inline std::string fAmbientXml(const std::map<std::string, std::string>& changes = {}) {
  std::map<std::string, std::string> parts = {
      {"border", R"(<border ul="pics frame.png" up="pics frame.png" ur="pics frame.png" lt="pics frame.png"
          rt="pics frame.png" dl="pics frame.png" dn="pics frame.png" dr="pics frame.png"/>)"},
      {"left_ear", R"(<left_ear><background><FILE>pics band.png</FILE></background>
          <stick><FILE>pics tick.png</FILE></stick><stickBlock><FILE>pics tick_block.png</FILE></stickBlock></left_ear>)"},
      {"up_ear", R"(<up_ear><background><FILE>pics band.png</FILE></background>
          <stick><FILE>pics tick.png</FILE></stick><stickBlock><FILE>pics tick_block.png</FILE></stickBlock></up_ear>)"},
      {"highlight", R"(<highlight vertical="pics bar.png" horisontal="pics bar.png" font="digits"
          font_color="255 1 2 3" shift="5 -6"/>)"},
      {"error_panel", R"(<error_panel pos="100 700" grid="4 1" interval="2 0" ping="0.5">
          <sprite><FILE>pics sign.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT><ANIMATION grid="2 1" frames="2" fps="4" loop="false"/></sprite>
          <sprite_lock><FILE>pics lock.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT></sprite_lock></error_panel>)"},
      {"sunime", R"(<sunime fntName="digits" fntColor="FFFFFFFF" fntHotSpot="HS_MR" pos="900 40"/>)"},
  };
  for (const auto& [name, text] : changes) parts[name] = text;
  std::string xml = "<ambient>";
  for (const auto& [name, text] : parts) xml += text;
  return xml + "</ambient>";
}

}  // namespace play_test
