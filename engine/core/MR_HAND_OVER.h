#pragma once

#include <cstddef>

#if defined(NONOGRAM_TSAN)
// The sanitizer runtime's check of a read; gcc ships no header that declares it.
extern "C" void __tsan_read_range(void* address, unsigned long size);
#endif

namespace MRV {

// Bytes our code hands to a library that reads them where ThreadSanitizer
// cannot see it: the GL driver is stripped and converts pixels in loops of
// its own, and what OpenAL does through the calls the sanitizer intercepts is
// ignored (scripts/tsan.supp). Read here, at the hand-over, a write on
// another thread that nothing orders before it is reported at our line. Does
// nothing outside a ThreadSanitizer build.
inline void fDeclareHandOver(const void* bytes, size_t size) {
#if defined(NONOGRAM_TSAN)
  if (bytes != nullptr && size > 0) __tsan_read_range(const_cast<void*>(bytes), size);
#else
  static_cast<void>(bytes);
  static_cast<void>(size);
#endif
}

}  // namespace MRV
