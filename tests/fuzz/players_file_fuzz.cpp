// libFuzzer target: any bytes parse as a players file without crashing,
// hanging or allocating beyond them; the players read whole, written back out,
// parse whole again into the same list.
#include "framework/gPlayer.h"
#include "tests/fuzz/PlayersFileRoundTrip.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fFuzzPlayersFile<MRV_GF::gPlayer>(data, size, [](const MRV_GF::gPlayer& player) {
    const float volume = player.fGetSoundVolume();
    if (!std::isfinite(volume) || volume < 0.0f || volume > 100.0f) std::abort();
  });
  return 0;
}
