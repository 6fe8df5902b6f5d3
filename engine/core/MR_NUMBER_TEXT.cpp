#include "engine/core/MR_NUMBER_TEXT.h"

#include <locale.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace MRV {

namespace {

// The "C" locale object, made once and kept for the life of the process.
locale_t fCLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Switches the calling thread to the "C" locale for one conversion; other
// threads and the process-wide locale are not touched.
class CLocaleScope {
 public:
  CLocaleScope() : previous(uselocale(fCLocale())) {}
  ~CLocaleScope() { uselocale(previous); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous;
};

}  // namespace

float fTextToFloat(const char* text) {
  if (text == nullptr) return 0.0f;
  return static_cast<float>(strtod_l(text, nullptr, fCLocale()));
}

std::optional<double> fLeadingNumber(const char* text) {
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  const double value = strtod_l(text, &end, fCLocale());
  if (end == text) return std::nullopt;
  return value;
}

int fTextToInt(const char* text) {
  if (text == nullptr) return 0;
  long value = strtol_l(text, nullptr, 10, fCLocale());
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int fFormatText(char* buffer, std::size_t size, const char* format, ...) {
  CLocaleScope scope;
  va_list args;
  va_start(args, format);
  int written = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  return written;
}

}  // namespace MRV
