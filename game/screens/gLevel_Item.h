#pragma once

#include <cstdint>
#include <memory>

#include "engine/objects/G_SPRITE.h"
#include "game/screens/PZ_PAGE_ITEM.h"

namespace game {

// One level tile of the level list: the level number (index + 1) and up to
// three stars over the base tile; a locked tile shows only its lock. The
// star picture holds two frames: a missing star, then an earned one. Owned
// by the level list.
class gLevel_Item : public PZ_PAGE_ITEM {
 public:
  static constexpr int kMaxStars = 3;

  gLevel_Item(const pugi::xml_node& element, int index);
  ~gLevel_Item() override;

  void fDraw() override;
  void fLoadResources() override;
  void fUnloadResources() override;

  void fSetStars(std::uint8_t stars) { mStars = stars; }
  std::uint8_t fGetStars() const { return mStars; }
  MRV_GF::G_SPRITE* fGetStar() const { return mStar.get(); }

 private:
  void fDrawNumber();
  void fDrawStars();

  std::unique_ptr<MRV_GF::G_SPRITE> mStar;
  std::uint8_t mStars = 0;
  int mStarShiftX = 0;
  int mStarShiftY = 0;
};

}  // namespace game
