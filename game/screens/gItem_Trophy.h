#pragma once

#include <string>

#include "engine/core/MS_VECTOR2.h"
#include "engine/objects/G_SPRITE.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/G_TEXT_STYLE.h"

namespace MRV_GF {
class gTrophy;
}

namespace game {

// One tile of the trophy list, bound by name to a trophy of the game's
// trophy list: the locked or unlocked picture, and while locked a currency
// icon with the reward; title and description always. It is drawn in three
// passes that layer its page (pictures, icons, texts), so that a page's
// pictures lie under every icon and every text, which run past the
// pictures. Owned by the trophy list.
class gItem_Trophy : public MRV_GF::G_PAGES_ITEM {
 public:
  // The tile's draw passes, in order.
  enum ePass : int { PASS_PICTURE = 0, PASS_ICON = 1, PASS_TEXTS = 2, PASS_COUNT = 3 };

  gItem_Trophy(const pugi::xml_node& element, int index);
  ~gItem_Trophy() override;

  // The larger of the two pictures.
  int fGetWidth() const override;
  int fGetHeight() const override;
  // Texts, reward and picture files from the trophy, then the textures.
  void fLoadResources() override;
  void fUnloadResources() override;
  // The three passes of the tile alone.
  void fDraw() override;
  int fGetDrawPasses() const override { return PASS_COUNT; }
  void fDrawPass(int pass) override;
  bool fLayersThePage() const override { return true; }
  // Takes the trophy's unlocked flag.
  void fRefresh() override;

  void fDrawImage();
  void fDrawCurrencyIcon();
  void fDrawTexts();

  bool fIsUnlocked() const { return mUnlocked; }
  int fGetReward() const { return mReward; }
  const std::wstring& fGetTitle() const { return mTitle; }
  const std::wstring& fGetDescription() const { return mDescription; }
  const std::string& fGetTrophyName() const { return mTrophyName; }
  const MRV_GF::G_SPRITE& fGetLockedImage() const { return mLockedImage; }
  const MRV_GF::G_SPRITE& fGetUnlockedImage() const { return mUnlockedImage; }
  const MRV_GF::G_SPRITE& fGetCurrencyIcon() const { return mCurrencyIcon; }

 private:
  MRV_GF::gTrophy* fFindTrophy() const;
  // Reads a style element with its "shift".
  static void fReadStyle(const pugi::xml_node& element, MRV_GF::G_TEXT_STYLE& style, MRV::MS_VECTOR2& shift);
  // Colour and anchor of the style on its font; false without a font.
  static bool fApplyStyle(const MRV_GF::G_TEXT_STYLE& style);

  bool mUnlocked = false;
  std::string mTrophyName;
  std::wstring mTitle;
  std::wstring mDescription;
  MRV_GF::G_TEXT_STYLE mTitleStyle;
  MRV_GF::G_TEXT_STYLE mDescriptionStyle;
  MRV_GF::G_TEXT_STYLE mRewardStyle;
  int mReward = 0;
  MRV::MS_VECTOR2 mTitleShift;
  MRV::MS_VECTOR2 mDescriptionShift;
  MRV::MS_VECTOR2 mRewardShift;
  MRV_GF::G_SPRITE mLockedImage;
  MRV_GF::G_SPRITE mUnlockedImage;
  MRV_GF::G_SPRITE mCurrencyIcon;
};

}  // namespace game
