#pragma once

#include <cstddef>

#if defined(NONOGRAM_TSAN)
// The sanitizer runtime's checks of a read and of a write; gcc ships no
// header that declares them.
extern "C" void __tsan_read_range(void* address, unsigned long size);
extern "C" void __tsan_write_range(void* address, unsigned long size);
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

// The other way: bytes of ours a library writes (names it makes, states it
// answers with), declared written here, so that a read or write of them on
// another thread that nothing orders against the call is reported too.
inline void fDeclareHandBack(void* bytes, size_t size) {
#if defined(NONOGRAM_TSAN)
  if (bytes != nullptr && size > 0) __tsan_write_range(bytes, size);
#else
  static_cast<void>(bytes);
  static_cast<void>(size);
#endif
}

}  // namespace MRV
