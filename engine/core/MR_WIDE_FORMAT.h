#pragma once

#include <span>

#include "engine/core/MS_FORMAT_ARG.h"

// The engine's own printf for wide texts: puts numbers and names into texts
// from the text table and the bitmap font's formatted print.
//
// Conversions: '%', an optional '0' (zero padding), optional width digits, an
// optional '.' with precision digits (used by f only), an optional 'l'
// (ignored) and a letter:
//   d, i  integer, right-aligned in the width; a minus sign stands before zero
//         padding and after blank padding
//   u     integer as unsigned 32-bit decimal
//   s     wide text, right-aligned in the width with blanks; a null text ends
//         formatting with the result 0
//   f     real (an integer argument is taken as its value), as the standard
//         formatter prints it, always with '.' as the decimal point
//   other no argument taken: the '%' and what followed it are dropped and the
//         letter is copied ("%%" writes '%', "%-5d" writes "-5d")
// A conversion whose argument is missing or of another kind is copied as
// written (e.g. "%s"); its argument, if any, is used up. The output holds at
// most capacity - 1 characters and is always terminated: formatting stops
// where it is full, even inside a number. A format ending inside a conversion
// keeps the text before the '%'.
namespace MRV {

// Characters written (without the terminator); 0 with nothing written for a
// capacity below 1, a null buffer or a null format.
int fWideVsprintf(wchar_t* buffer, int capacity, const wchar_t* format, std::span<const MS_FORMAT_ARG> args);

template <class... A>
int fWideSprintf(wchar_t* buffer, int capacity, const wchar_t* format, const A&... args) {
  const MS_FORMAT_ARG list[] = {MS_FORMAT_ARG(args)..., MS_FORMAT_ARG(0)};
  return fWideVsprintf(buffer, capacity, format, std::span<const MS_FORMAT_ARG>(list, sizeof...(A)));
}

}  // namespace MRV
