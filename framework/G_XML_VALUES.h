#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_VECTOR2.h"

// How the framework's readers turn attribute texts into values: the same rule
// for every window and layout file, so a number or colour reads alike
// wherever it is written. Absent attributes give the fallback.
namespace MRV_GF {

// True when the text begins with 1, t, T, y or Y.
bool fXmlBool(const pugi::xml_attribute& attribute, bool fallback = false);
// Decimal; unreadable text gives 0, values past 32 bits saturate.
int fXmlInt(const pugi::xml_attribute& attribute, int fallback = 0);
// Decimal, unsigned 32-bit; values past 32 bits saturate.
std::uint32_t fXmlUnsigned(const pugi::xml_attribute& attribute, std::uint32_t fallback = 0);
// Decimal point '.', whatever the process locale.
float fXmlFloat(const pugi::xml_attribute& attribute, float fallback = 0.0f);
// The number of the element's attribute `name` within low..high
// (MRV::fBoundedInt's rule); absent gives the fallback, and a refused one is
// named with the file, the element and the attribute.
int fXmlBoundedInt(const pugi::xml_node& element, const char* name, int low, int high, int fallback,
                   std::string_view file);
float fXmlBoundedFloat(const pugi::xml_node& element, const char* name, float low, float high, float fallback,
                       std::string_view file);
// The attribute's "x y" by MRV::fBoundedPoint; absent gives the fallback.
MRV::MS_POINT2I fXmlBoundedPoint(const pugi::xml_node& element, const char* name, int low, int high,
                                 MRV::MS_POINT2I fallback, std::string_view file);
// The attribute's "x y" in pixels, each no further from 0 than the data's
// pixel limit (MRV::fBoundedVector); absent gives the fallback.
MRV::MS_VECTOR2 fXmlPixelPair(const pugi::xml_node& element, const char* name, MRV::MS_VECTOR2 fallback,
                              std::string_view file);
// "a r g b" in decimal, each modulo 256; nothing with fewer than four numbers.
std::optional<std::uint32_t> fArgbFromText(const char* text);
// "element attribute", how a refusal names an attribute.
std::string fXmlField(const pugi::xml_node& element, const char* name);

}  // namespace MRV_GF
