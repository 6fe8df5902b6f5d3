/*
 * Formats wide text from a format and a span of typed arguments into a caller's buffer.
 * fWideVsprintf walks the format and copies plain characters through WideOutput. Each '%' goes to
 * fParseConversion, which fills a Conversion, and then to fConvert, which takes the next argument
 * by the shared index next and hands it to the integer, real, text or literal writer. Every writer
 * puts its characters through WideOutput, which refuses any character past capacity - 1, and a
 * refusal makes the writer return false so the loop stops. Reals are printed by swprintf in the
 * "C" locale into a scratch buffer and then padded the same way as integers.
 */
#include "engine/core/MR_WIDE_FORMAT.h"

#include <cstdint>
#include <cwchar>
#include <locale.h>

namespace MRV {

namespace {

// Beyond this many decimals a double's exact expansion has only zeros left, so
// deeper precision only appends zeros and never changes a rounding.
constexpr int kMaxRealDecimals = 1100;
// Enough for the longest double (309 integer digits) with kMaxRealDecimals.
constexpr int kRealScratch = kMaxRealDecimals + 340;
// Widths and precisions are read without bound, saturating here.
constexpr int kNumberCap = 1 << 28;

// Output into the caller's buffer, cut at capacity - 1 characters.
class WideOutput {
 public:
  // limit is capacity - 1 so the terminator that fFinish writes at out[count] always has a slot; a
  // capacity of 1 gives limit 0, so only the terminator is written.
  WideOutput(wchar_t* buffer, int capacity) : out(buffer), limit(capacity - 1) {}

  bool fFull() const { return count >= limit; }
  int fCount() const { return count; }
  int fFinish() {
    // count never exceeds limit, so out[count] is inside the buffer.
    out[count] = L'\0';
    return count;
  }

  bool fPut(wchar_t c) {
    if (fFull()) {
      return false;
    }
    out[count++] = c;
    return true;
  }
  // Stops at the first refused character; a count of zero or less writes nothing and succeeds.
  bool fPutRun(wchar_t c, std::int64_t times) {
    for (std::int64_t i = 0; i < times; ++i) {
      if (!fPut(c)) {
        return false;
      }
    }
    return true;
  }
  bool fPutText(const wchar_t* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
      if (!fPut(text[i])) {
        return false;
      }
    }
    return true;
  }

 private:
  wchar_t* out;
  int limit;
  int count = 0;
};

// One parsed conversion, from its '%' up to and including its letter.
struct Conversion {
  // begin points at the '%' and letter at the conversion letter; fPutLiteral copies the range
  // between them, both ends included.
  const wchar_t* begin = nullptr;
  const wchar_t* letter = nullptr;
  bool zeroPad = false;
  int width = 0;
  bool hasPrecision = false;
  int precision = 0;
};

// Reads decimal digits and leaves p on the first non-digit. Once the value reaches kNumberCap / 10
// it becomes kNumberCap and stays there, so a width of 999999999999 reads as 268435456 instead of
// overflowing int.
int fReadNumber(const wchar_t*& p) {
  int value = 0;
  while (*p >= L'0' && *p <= L'9') {
    const int digit = *p - L'0';
    value = value >= kNumberCap / 10 ? kNumberCap : value * 10 + digit;
    ++p;
  }
  return value;
}

// Reads a conversion starting at '%'; false when the format ends inside it.
bool fParseConversion(const wchar_t* percent, Conversion& conv) {
  // A '0' right after the '%' is the only flag read, so in "%-5d" the letter is '-': fConvert
  // writes only that, and the loop then copies "5d".
  const wchar_t* p = percent + 1;
  conv.begin = percent;
  if (*p == L'0') {
    conv.zeroPad = true;
    ++p;
  }
  conv.width = fReadNumber(p);
  if (*p == L'.') {
    ++p;
    conv.hasPrecision = true;
    conv.precision = fReadNumber(p);
  }
  if (*p == L'l') {
    ++p;
  }
  conv.letter = p;
  // False when the text ends before a letter: "abc%05" stops the caller with "abc" written.
  return *p != L'\0';
}

// Writes a sign and body right-aligned in the width: zero padding goes
// between sign and body, blank padding before the sign.
bool fPutPadded(WideOutput& out, const Conversion& conv, bool negative, const wchar_t* body,
                std::size_t bodyLength, std::int64_t trailingZeros, bool zeroAllowed) {
  // length counts the sign and the appended zeros. Example: -42 with width 6 needs three pads,
  // giving "   -42" with blanks or "-00042" with '0'.
  const std::int64_t length = static_cast<std::int64_t>(bodyLength) + trailingZeros + (negative ? 1 : 0);
  const std::int64_t padding = conv.width > length ? conv.width - length : 0;
  const bool zeros = conv.zeroPad && zeroAllowed;
  if (!zeros && !out.fPutRun(L' ', padding)) {
    return false;
  }
  if (negative && !out.fPut(L'-')) {
    return false;
  }
  if (zeros && !out.fPutRun(L'0', padding)) {
    return false;
  }
  return out.fPutText(body, bodyLength) && out.fPutRun(L'0', trailingZeros);
}

bool fPutDecimal(WideOutput& out, const Conversion& conv, bool negative, std::uint64_t magnitude) {
  // A 64-bit magnitude has at most 20 digits, within the 24 slots; they are made lowest first and
  // reversed into body, and the do-while writes "0" for zero.
  wchar_t digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  wchar_t body[24];
  for (int i = 0; i < n; ++i) {
    body[i] = digits[n - 1 - i];
  }
  return fPutPadded(out, conv, negative, body, static_cast<std::size_t>(n), 0, true);
}

bool fPutSigned(WideOutput& out, const Conversion& conv, std::int64_t value) {
  // Only the low 32 bits count, so 4294967295 prints as -1. The negation is done in 64 bits, so
  // -2147483648 gets its magnitude without overflow.
  const std::int32_t v = static_cast<std::int32_t>(value);
  const std::int64_t wide = v;
  return fPutDecimal(out, conv, wide < 0, static_cast<std::uint64_t>(wide < 0 ? -wide : wide));
}

bool fPutUnsigned(WideOutput& out, const Conversion& conv, std::int64_t value) {
  // Also the low 32 bits, read as unsigned: -1 prints as 4294967295.
  return fPutDecimal(out, conv, false, static_cast<std::uint32_t>(value));
}

// Prints with the standard formatter in the "C" locale, whatever locale the
// process runs in, so the decimal point is always '.'.
int fFormatRealC(wchar_t* scratch, int size, int decimals, double value) {
  // The "C" locale object is made once and kept for the process. uselocale switches only the
  // calling thread's locale, and the previous one is restored right after the call.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const locale_t previous = uselocale(cLocale);
  const int written = std::swprintf(scratch, static_cast<std::size_t>(size), L"%.*f", decimals, value);
  uselocale(previous);
  return written;
}

bool fPutReal(WideOutput& out, const Conversion& conv, double value) {
  // Precision defaults to 6, as in printf. At most kMaxRealDecimals decimals are asked of swprintf
  // and the rest are added as zeros: precision 1500 prints 1100 decimals and appends 400 zeros.
  const int decimals = conv.hasPrecision ? conv.precision : 6;
  const int printed = decimals < kMaxRealDecimals ? decimals : kMaxRealDecimals;
  wchar_t scratch[kRealScratch];
  const int written = fFormatRealC(scratch, kRealScratch, printed, value);
  // When swprintf reports nothing or an error, nothing is written for this conversion and
  // formatting goes on.
  if (written <= 0) {
    return true;
  }
  const bool negative = scratch[0] == L'-';
  const wchar_t* body = scratch + (negative ? 1 : 0);
  const std::size_t bodyLength = static_cast<std::size_t>(written) - (negative ? 1 : 0);
  // Only a body led by a digit is a number; "inf" and "nan" get no appended zeros and no zero
  // padding.
  const bool finite = *body >= L'0' && *body <= L'9';
  const std::int64_t trailingZeros = finite ? decimals - printed : 0;
  // Infinity and not-a-number are padded with blanks only, as printf does.
  return fPutPadded(out, conv, negative, body, bodyLength, trailingZeros, finite);
}

// A precision is not applied to text; only the width pads it, with blanks, on the left.
bool fPutString(WideOutput& out, const Conversion& conv, const wchar_t* text) {
  const std::size_t length = std::wcslen(text);
  const std::int64_t padding =
      conv.width > static_cast<std::int64_t>(length) ? conv.width - static_cast<std::int64_t>(length) : 0;
  return out.fPutRun(L' ', padding) && out.fPutText(text, length);
}

// Copies the conversion as it was written, from the '%' through its letter, e.g. "%08.2f".
bool fPutLiteral(WideOutput& out, const Conversion& conv) {
  return out.fPutText(conv.begin, static_cast<std::size_t>(conv.letter - conv.begin) + 1);
}

enum class Step { CONTINUE, STOP, ABORT };

// Handles one conversion; ABORT is the null-text end (result 0).
Step fConvert(WideOutput& out, const Conversion& conv, std::span<const MS_FORMAT_ARG> args,
              std::size_t& next) {
  // Letters other than d, i, u, f and s use no argument, so next does not move.
  const wchar_t letter = *conv.letter;
  const bool takesArgument =
      letter == L'd' || letter == L'i' || letter == L'u' || letter == L'f' || letter == L's';
  if (!takesArgument) {
    return out.fPut(letter) ? Step::CONTINUE : Step::STOP;
  }
  // With the arguments used up, the conversion is copied and next stays past the end.
  if (next >= args.size()) {
    return fPutLiteral(out, conv) ? Step::CONTINUE : Step::STOP;
  }
  // The argument is used up before its kind is checked, so after a mismatch later conversions
  // still meet later arguments.
  const MS_FORMAT_ARG& arg = args[next++];
  bool written = true;
  if (letter == L's') {
    if (arg.kind != MS_FORMAT_ARG::TEXT) {
      written = fPutLiteral(out, conv);
    } else if (arg.text == nullptr) {
      // The caller returns 0, yet the characters already written stay in the buffer, terminated.
      return Step::ABORT;
    } else {
      written = fPutString(out, conv, arg.text);
    }
  } else if (letter == L'f') {
    if (arg.kind == MS_FORMAT_ARG::TEXT) {
      written = fPutLiteral(out, conv);
    } else {
      // An integer argument is converted to double, so 3 with "%.1f" prints "3.0".
      written =
          fPutReal(out, conv, arg.kind == MS_FORMAT_ARG::REAL ? arg.real : static_cast<double>(arg.integer));
    }
  } else if (arg.kind != MS_FORMAT_ARG::INTEGER) {
    written = fPutLiteral(out, conv);
  } else {
    // d and i share fPutSigned.
    written = letter == L'u' ? fPutUnsigned(out, conv, arg.integer) : fPutSigned(out, conv, arg.integer);
  }
  return written ? Step::CONTINUE : Step::STOP;
}

}  // namespace

// The loop also ends once the output is full, so the rest of the format is never read.
int fWideVsprintf(wchar_t* buffer, int capacity, const wchar_t* format, std::span<const MS_FORMAT_ARG> args) {
  if (capacity < 1 || buffer == nullptr || format == nullptr) {
    return 0;
  }
  WideOutput out(buffer, capacity);
  std::size_t next = 0;
  for (const wchar_t* p = format; *p != L'\0' && !out.fFull(); ++p) {
    if (*p != L'%') {
      out.fPut(*p);
      continue;
    }
    Conversion conv;
    if (!fParseConversion(p, conv)) {
      break;
    }
    const Step step = fConvert(out, conv, args, next);
    if (step == Step::ABORT) {
      out.fFinish();
      return 0;
    }
    if (step == Step::STOP) {
      break;
    }
    // Resume after the letter: the loop's ++p steps past it.
    p = conv.letter;
  }
  return out.fFinish();
}

}  // namespace MRV
