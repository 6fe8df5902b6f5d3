#pragma once

#include <cstddef>
#include <optional>

// Number <-> text conversions that always use the "C" locale, whatever locale
// the user's environment selects: data files and the text forms of the value
// types use '.' as decimal point and must read the same everywhere.
namespace MRV {

// atof in the "C" locale: leading white space skipped, reads the longest
// number prefix, 0 when there is none.
float fTextToFloat(const char* text);

// The number the text starts with (as fTextToFloat reads it, in double
// precision); nothing when it starts with none.
std::optional<double> fLeadingNumber(const char* text);

// atoi in the "C" locale; values outside the int range saturate.
int fTextToInt(const char* text);

// snprintf in the "C" locale; returns what snprintf returns.
int fFormatText(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace MRV
