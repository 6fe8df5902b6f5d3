// libFuzzer target: any bytes parse as a players file without crashing,
// hanging or allocating beyond them; the players read whole, written back out,
// parse whole again into the same list.
#include "framework/G_PLAYER_LIST.h"
#include "framework/gPlayer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using List = MRV_GF::G_PLAYER_LIST<MRV_GF::gPlayer>;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    List::sImage image = List::fParse(bytes);
    if (image.players.size() * MRV_GF::gPlayer::kMinRecordSize > size)
        std::abort();
    for (const auto& player : image.players)
    {
        const float volume = player->fGetSoundVolume();
        if (!std::isfinite(volume) || volume < 0.0f || volume > 100.0f)
            std::abort();
    }
    List list;
    list.fTake(std::move(image));
    const std::string again = list.fSerialize();
    List::sImage reread = List::fParse(again);
    if (!reread.whole)
        std::abort();
    List second;
    second.fTake(std::move(reread));
    if (second.fSerialize() != again)
        std::abort();
    return 0;
}
