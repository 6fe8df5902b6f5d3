// libFuzzer target: any bytes parse as a players file of the game's profiles
// (hearts, statistics, packs and levels) without crashing, hanging or
// allocating beyond them; every value read is in its range (the pack opened
// last is a pack or none), and the players read whole, written back out,
// parse whole again into the same bytes.
#include "game/app/PZ_PLAYER.h"
#include "tests/fuzz/PlayersFileRoundTrip.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void fCheck(const game::PZ_PLAYER& player) {
  const game::PZ_HEART_TIMER& timer = player.fGetHeartTimer();
  const float time = player.fGetStatistics().min_level_time;
  if (timer.fGetHearts() < 0 || !std::isfinite(timer.fGetCountdown()) || timer.fGetCountdown() < 0.0 ||
      !std::isfinite(time) || time < 0.0f || player.fGetLastOpenedPack() < -1)
    std::abort();
  for (const auto& pack : player.fGetPacks())
    for (int i = 0; i < pack->fGetLevelCount(); ++i) {
      const game::PZ_LEVEL_PROGRESS* level = pack->fGetLevel(i);
      const float best = level->fGetBestTime();
      if (level->fGetStars() < 0 || level->fGetStars() > 3 || !std::isfinite(best) || best < 0.0f)
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fFuzzPlayersFile<game::PZ_PLAYER>(data, size, fCheck);
  return 0;
}
