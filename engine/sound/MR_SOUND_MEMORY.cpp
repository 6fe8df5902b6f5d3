/*
 * Implements the vorbisfile callbacks over one MS_SOUND_MEMORY by moving its position within data
 * and size. Close does nothing because the bytes stay with their owner.
 */
#include "engine/sound/MR_SOUND_MEMORY.h"

#include <cstdio>
#include <cstring>

namespace MRV {

size_t fSoundMemoryRead(void* destination, size_t size, size_t count, void* source) {
  auto* memory = static_cast<MS_SOUND_MEMORY*>(source);
  // A position outside the data or an element size of zero reads nothing, which the decoder takes
  // as the end.
  if (memory->position < 0 || memory->position >= memory->size || size == 0) return 0;
  const size_t left = static_cast<size_t>(memory->size - memory->position);
  size_t wanted = size * count;
  if (count != 0 && wanted / count != size) wanted = left;  // the product overflowed
  // Example: 4096 bytes wanted with 100 left copies 100 bytes and leaves position equal to size.
  if (wanted > left) wanted = left;
  std::memcpy(destination, memory->data + memory->position, wanted);
  memory->position += static_cast<long>(wanted);
  return wanted;
}

int fSoundMemorySeek(void* source, ogg_int64_t offset, int origin) {
  auto* memory = static_cast<MS_SOUND_MEMORY*>(source);
  ogg_int64_t target = 0;
  switch (origin) {
    case SEEK_SET:
      target = offset;
      break;
    case SEEK_CUR:
      target = memory->position + offset;
      break;
    case SEEK_END:
      target = memory->size - offset;
      break;
    default:
      return -1;
  }
  // A target equal to size is accepted, so a seek to the end succeeds and the next read returns 0.
  if (target < 0 || target > memory->size) return -1;
  memory->position = static_cast<long>(target);
  return 0;
}

int fSoundMemoryClose(void*) { return 0; }

long fSoundMemoryTell(void* source) { return static_cast<MS_SOUND_MEMORY*>(source)->position; }

ov_callbacks fSoundMemoryCallbacks() {
  ov_callbacks callbacks;
  callbacks.read_func = fSoundMemoryRead;
  callbacks.seek_func = fSoundMemorySeek;
  callbacks.close_func = fSoundMemoryClose;
  callbacks.tell_func = fSoundMemoryTell;
  return callbacks;
}

}  // namespace MRV
