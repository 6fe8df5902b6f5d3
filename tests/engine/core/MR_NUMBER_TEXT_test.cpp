#include "engine/core/MR_NUMBER_TEXT.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <sstream>
#include <string>

#include "engine/core/MR_STRINGS.h"
#include "engine/core/MS_COLOR.h"
#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/core/MS_VECTOR3.h"
#include "support/CommaLocale.h"

namespace MRV {
namespace {

TEST(MR_NUMBER_TEXT, ReadsLikeAtofAndAtoi) {
  struct Case {
    const char* text;
    float asFloat;
    int asInt;
  };
  const Case cases[] = {
      {"1.5", 1.5f, 1},    {"  -2.25x", -2.25f, -2}, {"", 0.0f, 0},
      {"abc", 0.0f, 0},    {"+7", 7.0f, 7},          {"1e3", 1000.0f, 1},
      {"\t42", 42.0f, 42}, {nullptr, 0.0f, 0},       {"-99999999999", -1e11f, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_FLOAT_EQ(fTextToFloat(c.text), c.asFloat);
    EXPECT_EQ(fTextToInt(c.text), c.asInt);
  }
  char buffer[8];
  EXPECT_EQ(fFormatText(buffer, sizeof buffer, "%.2f|%d", 3.14159, 12345), 10);
  EXPECT_STREQ(buffer, "3.14|12");
}

// A decimal comma and a thousands dot, as a German user's locale gives them.
template <typename Char>
class CommaPoint : public std::numpunct<Char> {
 protected:
  Char do_decimal_point() const override { return Char(','); }
  Char do_thousands_sep() const override { return Char('.'); }
  std::string do_grouping() const override { return "\3"; }
};

// The user's locale must not change how data files read or texts are written:
// neither the C runtime's locale...
TEST(MR_NUMBER_TEXT, TextFormsIgnoreACommaDecimalLocale) {
  const std::string name = fFindCommaLocale();
  if (name.empty() || std::setlocale(LC_ALL, name.c_str()) == nullptr) {
    GTEST_SKIP() << "no comma-decimal locale is installed or can be built here";
  }
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  EXPECT_FLOAT_EQ(fTextToFloat("1.5"), 1.5f);
  MS_VECTOR2 v2;
  v2.fFromText("1.5 -0.25");
  EXPECT_EQ(v2, MS_VECTOR2(1.5f, -0.25f));
  EXPECT_STREQ(v2.fToText(), "1.500 -0.250");
  MS_VECTOR3 v3;
  v3.fFromText("1.5 2.5 3.5");
  EXPECT_STREQ(v3.fToText(), "1.500 2.500 3.500");
  MS_TRANSFORM3 t("1.5 0 0 0 0 0 0 0 0.5 2 2 1");
  EXPECT_STREQ(t.fToText(), "1.500 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.500 2.000 2.000 1.000");
  MS_POINT2I p;
  p.fFromText("1.5 2");
  EXPECT_EQ(p, MS_POINT2I(1, 2));
  // The process locale itself is left as the test set it.
  EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
  std::setlocale(LC_ALL, "C");
}

// ...nor the C++ global locale that string streams start with.
TEST(MR_NUMBER_TEXT, StreamConversionsIgnoreACommaGlobalLocale) {
  std::locale comma(std::locale(std::locale::classic(), new CommaPoint<char>), new CommaPoint<wchar_t>);
  std::locale previous = std::locale::global(comma);
  std::wostringstream check;
  check << 1234.5f;
  EXPECT_EQ(check.str(), L"1.234,5");  // the facet is in force

  EXPECT_EQ(fFloatToWideString(1.5f), L"1.5");
  EXPECT_EQ(fFloatToWideString(1234567.0f), L"1.23457e+06");
  EXPECT_EQ(fIntToWideString(1234567), L"1234567");
  EXPECT_EQ(fHexStringToInt("1a2b"), 0x1a2b);
  std::locale::global(previous);
}

}  // namespace
}  // namespace MRV
