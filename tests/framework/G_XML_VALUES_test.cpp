#include "framework/G_XML_VALUES.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "support/HostileNumbers.h"

using namespace MRV_GF;

namespace {

pugi::xml_node fParse(pugi::xml_document& document, const std::string& text) {
  EXPECT_TRUE(document.load_string(text.c_str())) << text;
  return document.document_element();
}

// A pair of pixels a look file gives that no screen can hold is refused,
// each axis named with the file, element and attribute, and the reader's
// value kept; a pair in range is read as written, and an absent one says nothing.
TEST(XmlPixelPair, HostileAxesAreRefusedNamedAndTheFallbackKept) {
  const MRV::MS_VECTOR2 fallback(3.0f, 4.0f);
  for (const std::string& v : test::fHostileNumbers()) {
    for (const bool first : {true, false}) {
      const std::string pair = first ? v + " 7" : "7 " + v;
      SCOPED_TRACE(pair);
      pugi::xml_document document;
      const pugi::xml_node element = fParse(document, "<look shift=\"" + pair + "\"/>");
      testing::internal::CaptureStderr();
      const MRV::MS_VECTOR2 read = fXmlPixelPair(element, "shift", fallback, "look file");
      const std::string said = testing::internal::GetCapturedStderr();
      const std::string field =
          std::string("look file: look shift ") + (first ? "x" : "y") + " \"" + v + "\"";
      EXPECT_NE(said.find(field), std::string::npos) << said;
      EXPECT_EQ(read.x, first ? fallback.x : 7.0f);
      EXPECT_EQ(read.y, first ? 7.0f : fallback.y);
    }
  }
  pugi::xml_document document;
  const pugi::xml_node element = fParse(document, "<look shift=\"-65536 65536\" one=\"5\"/>");
  testing::internal::CaptureStderr();
  EXPECT_EQ(fXmlPixelPair(element, "shift", fallback, "look file"), MRV::MS_VECTOR2(-65536.0f, 65536.0f));
  EXPECT_EQ(fXmlPixelPair(element, "absent", fallback, "look file"), fallback);
  EXPECT_EQ(fXmlPixelPair(element, "one", fallback, "look file"), fallback);  // fewer than two numbers
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
