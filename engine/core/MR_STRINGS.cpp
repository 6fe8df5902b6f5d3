/*
 * Splits, searches and replaces in narrow strings, converts between wide and narrow text one
 * character per byte, and writes numbers in the classic locale so the decimal point is '.'. The
 * split functions consume their input; fSplitText copies its C string first and splits the copy on
 * spaces.
 */
#include "engine/core/MR_STRINGS.h"

#include <cstdint>
#include <cstring>
#include <locale>
#include <sstream>

namespace MRV {

void fSplitStringInto(std::string& text, char separator, std::vector<std::string>& out, bool dropSeparator) {
  std::size_t start = 0;
  // Empty text gives no pieces and a trailing separator adds no empty last piece, but two in a row
  // do: "a  b" split on ' ' gives "a", "", "b" with the separator dropped and "a ", " ", "b" with
  // it kept.
  while (start < text.size()) {
    std::size_t found = text.find(separator, start);
    if (found == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    std::size_t end = dropSeparator ? found : found + 1;
    out.push_back(text.substr(start, end - start));
    start = found + 1;
  }
  text.clear();
}

std::vector<std::string> fSplitString(std::string& text, char separator, bool dropSeparator) {
  std::vector<std::string> out;
  fSplitStringInto(text, separator, out, dropSeparator);
  return out;
}

std::vector<std::string> fSplitText(const char* text) {
  if (text == nullptr) return {};
  std::string copy(text);
  return fSplitString(copy, ' ', true);
}

int fCountSpaces(const std::string& text) {
  int count = 0;
  for (char c : text) count += c == ' ' ? 1 : 0;
  return count;
}

int fReplaceAll(std::string& text, const char* what, const char* with) {
  if (what == nullptr || *what == '\0') return -1;
  const std::size_t whatLength = std::strlen(what);
  const std::string replacement = with != nullptr ? with : "";
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + replacement.size())) {
    text.replace(at, whatLength, replacement);
  }
  return -1;
}

void fNormalizeSlashes(std::string& path) { fReplaceAll(path, "\\", "/"); }

std::string fWideToNarrow(const std::wstring& text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Keeps the low byte only, so a character above 0xFF loses its high bits.
    out[i] = static_cast<char>(static_cast<std::uint32_t>(text[i]) & 0xffu);
  }
  return out;
}

std::wstring fNarrowToWide(const std::string& text) {
  std::wstring out(text.size(), L'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Through unsigned char so bytes from 0x80 up give 0x80..0xFF rather than negative values.
    out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
  }
  return out;
}

int fHexStringToInt(const std::string& text) {
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  unsigned long long value = 0;
  stream >> std::hex >> value;
  // "ff" gives 255 and text with no hex digits gives 0; a value past 32 bits is held at
  // 0xffffffff, so "ffffffff" and anything longer give the same int.
  if (stream.fail() && value == 0) return 0;
  if (value > 0xffffffffull) value = 0xffffffffull;
  return static_cast<int>(static_cast<std::uint32_t>(value));
}

std::wstring fFloatToWideString(float value) {
  std::wostringstream stream;
  stream.imbue(std::locale::classic());
  // Default precision keeps six significant digits: 1.5f gives "1.5", 1234567.0f gives
  // "1.23457e+06".
  stream << value;
  return stream.str();
}

std::wstring fIntToWideString(int value) {
  std::wostringstream stream;
  stream.imbue(std::locale::classic());
  stream << value;
  return stream.str();
}

std::wstring fTrimSpaces(const std::wstring& text) {
  constexpr const wchar_t* kSpaces = L" \u00a0";
  const std::size_t first = text.find_first_not_of(kSpaces);
  // Only spaces and no-break spaces are trimmed; text of nothing else gives empty.
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

}  // namespace MRV
