#include "engine/platform/MR_PROGRAM_ICON.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PngBytes.h"

using namespace MRV;

namespace {

MS_ICON_FILE fFileOf(const std::string& bytes) {
  return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

// Two pictures become the window property's numbers: each picture's width
// and height, then its pixels as 0xAARRGGBB with straight alpha, row by row,
// whatever order the decoder keeps the channels in.
TEST(ProgramIcon, EachPictureBecomesItsSizeThenItsPixelsAsAlphaRedGreenBlue) {
  const unsigned char wide[] = {0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x80};  // red, half-clear blue
  const unsigned char tall[] = {0x10, 0x20, 0x30, 0x40, 0x00, 0xff, 0x00, 0xff};  // dim, green
  const std::string files[] = {fEncodePng(2, 1, wide), fEncodePng(1, 2, tall)};
  const MS_ICON_FILE icon[] = {fFileOf(files[0]), fFileOf(files[1])};
  std::vector<MS_ICON_PICTURE> pictures;
  std::string why;
  ASSERT_TRUE(fDecodeIcon(icon, 2, pictures, why)) << why;
  const std::vector<unsigned long> expected = {2, 1, 0xffff0000, 0x800000ff, 1, 2, 0x40102030, 0xff00ff00};
  EXPECT_EQ(fNetWmIcon(pictures), expected);
}

// A picture that cannot be read is left out, said by its place among the
// pictures; the others still make the icon.
TEST(ProgramIcon, APictureThatCannotBeReadIsLeftOutAndTheOthersKept) {
  const unsigned char dot[] = {0x00, 0x00, 0xff, 0xff};
  const std::string good = fEncodePng(1, 1, dot);
  const std::string cut = good.substr(0, good.size() / 2);
  const MS_ICON_FILE icon[] = {fFileOf(cut), fFileOf(good)};
  std::vector<MS_ICON_PICTURE> pictures;
  std::string why;
  EXPECT_FALSE(fDecodeIcon(icon, 2, pictures, why));
  EXPECT_NE(why.find("picture 1 of 2"), std::string::npos) << why;
  const std::vector<unsigned long> kept = {1, 1, 0xff0000ff};
  EXPECT_EQ(fNetWmIcon(pictures), kept);
}

}  // namespace
