#pragma once

#include <string>
#include <vector>

#include "engine/core/MR_WIDE_FORMAT.h"

// Texts from the text table are used as printf-style formats (a sentence with
// a price or a name filled in). A translation is data: it is used as a format
// only when its conversions take exactly the arguments the code gives, and
// is otherwise shown as it stands, so no text can make the formatter read an
// argument that is not there.
namespace MRV_GF {

// The letters of the conversions that take an argument, in order, as the
// engine's wide formatter reads them; 'i' is given as 'd'.
std::string fFormatArgumentKinds(const std::wstring& format);

// The format filled in (cut at capacity - 1 characters) when its argument
// kinds equal `kinds` ("s" for one wide text, "d" for one int, ...); the
// format unchanged otherwise.
template <class... A>
std::wstring fFormatIfMatching(const std::wstring& format, const char* kinds, int capacity,
                               const A&... args) {
  if (fFormatArgumentKinds(format) != kinds || capacity < 1) return format;
  std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity));
  const int written = MRV::fWideSprintf(buffer.data(), capacity, format.c_str(), args...);
  return std::wstring(buffer.data(), static_cast<std::size_t>(written));
}

}  // namespace MRV_GF
