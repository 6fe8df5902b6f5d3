// libFuzzer target: any document as the player template, the record every new
// player is a copy of: the copy is made, its stars are summed per pack and in
// all, its packs are asked whether they are open or done, its hearts are spent,
// bought, added and counted down, and it is written out and read back, without
// undefined arithmetic on the template's numbers; every level's stars stay
// within 0..3 and the hearts never fall below none.
#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>

#include "game/app/PZ_PLAYER.h"

namespace {

void fCheck(const game::PZ_PLAYER& player) {
  if (player.fGetHeartTimer().fGetHearts() < 0) std::abort();
  for (const auto& pack : player.fGetPacks())
    for (int i = 0; i < pack->fGetLevelCount(); ++i) {
      const int stars = pack->fGetLevel(i)->fGetStars();
      if (stars < 0 || stars > game::PZ_LEVEL_PROGRESS::kMostStars) std::abort();
    }
}

void fPlay(game::PZ_PLAYER& player) {
  player.fGetTotalStars();
  player.fCountThreeStarLevels();
  player.fGetLastOpenedPack();
  for (const auto& pack : player.fGetPacks()) {
    pack->fGetStars();
    pack->fGetCompletedRatio();
    pack->fIsFinished();
    player.fIsPackOpen(pack->fGetId());
  }
  game::PZ_HEART_TIMER& hearts = player.fGetHeartTimer();
  for (int i = 0; i < 3; ++i) {
    hearts.fSpendHeart();
    hearts.fBuyHeart();
    hearts.fAddHeart();
    hearts.fTick(0.5f);
  }
  fCheck(player);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  game::PZ_PLAYER tmpl;
  tmpl.fReadXml(document.document_element());
  fCheck(tmpl);
  game::PZ_PLAYER player(tmpl);
  fPlay(player);
  pugi::xml_document written;
  player.fWriteXml(written.append_child("player"));
  game::PZ_PLAYER again(written.document_element());
  fPlay(again);
  return 0;
}
