#pragma once

#include <string>
#include <vector>

// Text helpers used by every reader of the engine: splitting at a separator
// (the rule behind all blank-separated values in the data files), replacing,
// and conversions between wide and narrow text and between numbers and text.
namespace MRV {

// Appends the pieces of text to out and leaves text empty. Empty pieces are
// kept (two separators in a row), a trailing separator adds no empty piece.
// With dropSeparator false each piece keeps its closing separator.
void fSplitStringInto(std::string& text, char separator, std::vector<std::string>& out,
                      bool dropSeparator = true);
// The same, returning the pieces.
std::vector<std::string> fSplitString(std::string& text, char separator, bool dropSeparator = true);
// The pieces of a C text split at blanks, separators dropped; a null text has
// none. The caller's text is left alone.
std::vector<std::string> fSplitText(const char* text);

int fCountSpaces(const std::string& text);
// Replaces every occurrence of what by with, searching on after each inserted
// text; an empty what changes nothing. Returns -1.
int fReplaceAll(std::string& text, const char* what, const char* with);
// Every backslash becomes a slash.
void fNormalizeSlashes(std::string& path);

// Each wide character cut to its low 8 bits.
std::string fWideToNarrow(const std::wstring& text);
// One wide character per byte, bytes taken as unsigned.
std::wstring fNarrowToWide(const std::string& text);
// Reads hexadecimal digits (no prefix needed) up to the first other
// character, as an unsigned 32-bit value returned with its bits in an int.
int fHexStringToInt(const std::string& text);
// Default stream formatting: six significant digits, no trailing zeros.
std::wstring fFloatToWideString(float value);
std::wstring fIntToWideString(int value);
// The text without the spaces at its ends, no-break spaces counted: they
// look the same.
std::wstring fTrimSpaces(const std::wstring& text);

}  // namespace MRV
