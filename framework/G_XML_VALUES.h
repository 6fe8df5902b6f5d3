#pragma once

#include <cstdint>
#include <optional>

#include <pugixml.hpp>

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
// "a r g b" in decimal, each modulo 256; nothing with fewer than four numbers.
std::optional<std::uint32_t> fArgbFromText(const char* text);

}  // namespace MRV_GF
