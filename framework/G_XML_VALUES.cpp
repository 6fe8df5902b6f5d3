/*
 * Turns the attribute texts of the window and layout files into bools, integers, floats, points,
 * pixel pairs and ARGB colours. Each reader returns its fallback only when the attribute is
 * absent; a present attribute is always parsed, even when its text is empty. The bounded readers
 * pass the text to the engine's bounded-number parsers with a label built by fXmlField, so a
 * refused value names its element and attribute.
 */
#include "framework/G_XML_VALUES.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/core/MR_STRINGS.h"
#include "engine/core/MS_COLOR.h"

namespace MRV_GF {

bool fXmlBool(const pugi::xml_attribute& attribute, bool fallback) {
  if (!attribute) return fallback;
  // Only the first character decides, so "yes" and "true" give true and "no" gives false. A
  // present but empty attribute reads its terminating zero and gives false, not the fallback.
  switch (attribute.value()[0]) {
    case '1':
    case 't':
    case 'T':
    case 'y':
    case 'Y':
      return true;
    default:
      return false;
  }
}

int fXmlInt(const pugi::xml_attribute& attribute, int fallback) {
  if (!attribute) return fallback;
  // The files were written for a 32-bit long: saturate there rather than
  // letting a 64-bit value wrap when it is narrowed.
  const long long value = std::strtoll(attribute.value(), nullptr, 10);
  // For example "3000000000" gives INT_MAX. Text with no digits reaches here as 0.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::uint32_t fXmlUnsigned(const pugi::xml_attribute& attribute, std::uint32_t fallback) {
  if (!attribute) return fallback;
  const unsigned long long value = std::strtoull(attribute.value(), nullptr, 10);
  // strtoull negates a leading minus sign in unsigned arithmetic, so "-1" arrives as the largest
  // 64-bit value and saturates to 0xffffffff.
  return value > 0xffffffffull ? 0xffffffffu : static_cast<std::uint32_t>(value);
}

float fXmlFloat(const pugi::xml_attribute& attribute, float fallback) {
  return attribute ? MRV::fTextToFloat(attribute.value()) : fallback;
}

std::string fXmlField(const pugi::xml_node& element, const char* name) {
  return std::string(element.name()) + " " + name;
}

int fXmlBoundedInt(const pugi::xml_node& element, const char* name, int low, int high, int fallback,
                   std::string_view file) {
  const pugi::xml_attribute attribute = element.attribute(name);
  // An absent attribute returns before the bounded parser runs, so only a written value can be
  // refused and reported.
  if (!attribute) return fallback;
  return MRV::fBoundedInt(attribute.value(), low, high, fallback, file, fXmlField(element, name));
}

float fXmlBoundedFloat(const pugi::xml_node& element, const char* name, float low, float high, float fallback,
                       std::string_view file) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return fallback;
  return MRV::fBoundedFloat(attribute.value(), low, high, fallback, file, fXmlField(element, name));
}

MRV::MS_POINT2I fXmlBoundedPoint(const pugi::xml_node& element, const char* name, int low, int high,
                                 MRV::MS_POINT2I fallback, std::string_view file) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return fallback;
  return MRV::fBoundedPoint(attribute.value(), low, high, fallback, file, fXmlField(element, name));
}

MRV::MS_VECTOR2 fXmlPixelPair(const pugi::xml_node& element, const char* name, MRV::MS_VECTOR2 fallback,
                              std::string_view file) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return fallback;
  // The same pixel limit bounds both coordinates, from -far up to far.
  const float far = static_cast<float>(MRV::kLargestDataPixels);
  return MRV::fBoundedVector(attribute.value(), -far, far, fallback, file, fXmlField(element, name));
}

std::optional<std::uint32_t> fArgbFromText(const char* text) {
  // Counting the numbers first means text with fewer than four of them gives nothing, rather than
  // a partly read colour.
  if (MRV::fSplitText(text).size() < 4) return std::nullopt;
  MRV::MS_COLOR colour;
  colour.fFromText(text);
  return colour.fToARGB();
}

}  // namespace MRV_GF
