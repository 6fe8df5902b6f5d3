#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace MRV {

// One argument of the wide formatter, with its kind kept, so the formatter can
// see when a format (often a translated text from data files) asks for another
// kind than the caller passed, instead of reading garbage.
struct MS_FORMAT_ARG {
  enum KIND { INTEGER, REAL, TEXT };

  KIND kind = INTEGER;
  std::int64_t integer = 0;
  double real = 0.0;
  const wchar_t* text = nullptr;

  template <std::integral T>
  MS_FORMAT_ARG(T value) : kind(INTEGER), integer(static_cast<std::int64_t>(value)) {}
  template <std::floating_point T>
  MS_FORMAT_ARG(T value) : kind(REAL), real(static_cast<double>(value)) {}
  MS_FORMAT_ARG(const wchar_t* value) : kind(TEXT), text(value) {}
  // The string must outlive the formatting call (it does for a call's arguments).
  MS_FORMAT_ARG(const std::wstring& value) : kind(TEXT), text(value.c_str()) {}
};

}  // namespace MRV
