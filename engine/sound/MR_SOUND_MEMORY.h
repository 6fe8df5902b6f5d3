#pragma once

#include <vorbis/vorbisfile.h>

#include <cstddef>

namespace MRV {

// The bytes of one Ogg Vorbis file as the decoder reads them. The bytes belong to
// the repository record that loaded the file; the decoder only reads them.
struct MS_SOUND_MEMORY {
  void* comment = nullptr;
  void* info = nullptr;
  const unsigned char* data = nullptr;
  long size = 0;
  long position = 0;
};

// Decoder callbacks over MS_SOUND_MEMORY: read, seek, close (does nothing), tell.
// A seek outside the data fails and a read at or past the end gives nothing, so a
// damaged stream can never make the decoder read outside the bytes.
size_t fSoundMemoryRead(void* destination, size_t size, size_t count, void* source);
int fSoundMemorySeek(void* source, ogg_int64_t offset, int origin);
int fSoundMemoryClose(void* source);
long fSoundMemoryTell(void* source);

// The four callbacks together, as ov_open_callbacks takes them.
ov_callbacks fSoundMemoryCallbacks();

}  // namespace MRV
