#include "framework/G_SAFE_FORMAT.h"

namespace MRV_GF {

namespace {

const wchar_t* fSkipDigits(const wchar_t* p) {
  while (*p >= L'0' && *p <= L'9') ++p;
  return p;
}

}  // namespace

// Mirrors the formatter's reading of a conversion: '%', an optional '0',
// width digits, an optional '.' with digits, an optional 'l', then the letter.
std::string fFormatArgumentKinds(const std::wstring& format) {
  std::string kinds;
  for (const wchar_t* p = format.c_str(); *p != L'\0'; ++p) {
    if (*p != L'%') continue;
    const wchar_t* q = p + 1;
    if (*q == L'0') ++q;
    q = fSkipDigits(q);
    if (*q == L'.') q = fSkipDigits(q + 1);
    if (*q == L'l') ++q;
    if (*q == L'\0') break;  // the formatter stops inside an unfinished conversion
    switch (*q) {
      case L'd':
      case L'i':
        kinds += 'd';
        break;
      case L'u':
        kinds += 'u';
        break;
      case L's':
        kinds += 's';
        break;
      case L'f':
        kinds += 'f';
        break;
      default:
        break;  // "%%" and unknown letters take no argument
    }
    p = q;
  }
  return kinds;
}

}  // namespace MRV_GF
