// libFuzzer target: any bytes as an Ogg Vorbis sound of the game, without a
// sound device: loaded as an effect (decoded whole) and as music (streamed),
// measured, sought and told, the sound is taken or refused without crashing,
// and an effect never holds more than its stream declares.
#include <cstdint>
#include <cstdlib>

#include "engine/core/MR_RESULTS.h"
#include "engine/sound/MC_SOUND.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const bool effect : {true, false}) {
    MRV::MC_SOUND sound;
    if (sound.fLoad(data, static_cast<long>(size), 1, effect) != MRV::RC_OK) continue;
    if (effect && sound.fGetDecodedBytes() > sound.fGetPcmSize()) std::abort();
    sound.fGetTotalTime();
    sound.fSeek(static_cast<long>(size % 4096));
    sound.fTell();
    sound.fSeek(0);
  }
  return 0;
}
