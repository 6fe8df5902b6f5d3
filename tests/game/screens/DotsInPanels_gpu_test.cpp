// The page dots and arrows of the shop and the dots of the lists it opens
// over, in the real game: the shop's row of dots and its two arrows lie
// inside its panel, so neither arrow (the disabled one drawn see-through)
// sits over the dimmed window beneath and reads as one of its controls; and
// with the shop opened over the packs, the levels or the trophies, the panel
// covers the dots of the list beneath, so none of them shows beside the
// shop's own or at its edge.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_PAGES_DOTS.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/screens/PZ_WINDOW_LEVEL.h"
#include "game/screens/PZ_WINDOW_PACK.h"
#include "game/screens/PZ_WINDOW_PACK_MENU.h"
#include "game/screens/PZ_WINDOW_SHOP.h"
#include "game/screens/PZ_WINDOW_TITLE.h"
#include "game/screens/PZ_WINDOW_TROPHY.h"
#include "game/screens/gPackItem.h"
#include "tests/support/RealGamePlay.h"

namespace {

struct Box {
  float left, top, right, bottom;
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.left << ", " << box.top << ") - (" << box.right << ", " << box.bottom << ")";
}

// A panel's picture is drawn with a rim: a dot on it, or nearer the
// picture's edge, sits on the panel's border rather than inside it.
constexpr float kPanelRim = 16.0f;
// The shop window's panel picture, as its window file numbers it.
constexpr int kShopPanel = 10;

class DotsInPanels : public RealGamePlayTest {
 protected:
  // Where the row of dots is drawn on the screen: one dot a page, centred as
  // the indicator centres them.
  static Box fDotsBox(const MRV_GF::G_PAGES_DOTS& dots) {
    const MRV::MS_TRANSFORM3 at = dots.fGetTransform().fGetWorld(false, false, false);
    const float w = dots.fGetDot().fGetWidth();
    const float h = dots.fGetDot().fGetHeight();
    const float left = at.position.x - w * static_cast<float>(dots.fGetCount() / 2);
    return {left, at.position.y - h / 2.0f, left + w * static_cast<float>(dots.fGetCount()),
            at.position.y + h / 2.0f};
  }
  // Where a control of the shop is drawn: its picture's box around its centre.
  static Box fShopControlBox(int id) {
    const MRV::MS_VECTOR2 centre = fControlCentre("Shop", id);
    const MRV::MC_GUI_OBJECT* control = fWindows()->fFind("Shop")->fGetGuiRoot()->fFindById(id);
    const float w = control->fGetWidth() / 2.0f;
    const float h = control->fGetHeight() / 2.0f;
    return {centre.x - w, centre.y - h, centre.x + w, centre.y + h};
  }
  // The inside of the shop's panel: its picture's box less the rim.
  static Box fInsideTheShopsPanel() {
    const Box box = fShopControlBox(kShopPanel);
    return {box.left + kPanelRim, box.top + kPanelRim, box.right - kPanelRim, box.bottom - kPanelRim};
  }
  static bool fWithin(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
  }
  // The shop opened from the menu bar over the list `beneath`, whose dots
  // its panel must cover, and closed again; both pictures saved for review.
  static void fShopOver(const char* beneath, const MRV_GF::G_PAGES_DOTS* dots, const std::string& shot) {
    ASSERT_NE(dots, nullptr) << beneath;
    fShot("dots_" + shot);
    fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_SHOP);
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Shop"));
    fShot("dots_shop_over_" + shot);
    auto* shop = dynamic_cast<game::PZ_WINDOW_SHOP*>(fWindows()->fFind("Shop"));
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->fGetDots(), nullptr);
    EXPECT_GE(shop->fGetDots()->fGetCount(), 2u) << "the shop shows its dots";
    const Box panel = fInsideTheShopsPanel();
    const Box own = fDotsBox(*shop->fGetDots());
    EXPECT_TRUE(fWithin(own, panel)) << "the shop's dots " << own << " inside its panel " << panel;
    for (const int arrow : {game::PZ_WINDOW_SHOP::ID_PREV, game::PZ_WINDOW_SHOP::ID_NEXT}) {
      const Box box = fShopControlBox(arrow);
      EXPECT_GT(box.right - box.left, 0.0f) << "arrow " << arrow << " has its picture";
      EXPECT_TRUE(fWithin(box, panel))
          << "the shop's arrow " << arrow << " " << box << " inside its panel " << panel;
    }
    const Box under = fDotsBox(*dots);
    EXPECT_TRUE(fWithin(under, panel))
        << beneath << "'s dots " << under << " under the shop's panel " << panel;
    fClickControl("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE);
    ASSERT_NO_FATAL_FAILURE(fSettleOn(beneath));
  }
};

TEST_F(DotsInPanels, TheShopsDotsAndArrowsLieInsideItsPanelWhichCoversTheDotsOfTheListBeneath) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  ASSERT_NE(fNewPlayer(L"Ann", true, 100, 1), nullptr);
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_PLAY);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs", 600));
  auto* packs = dynamic_cast<game::PZ_WINDOW_PACK*>(fWindows()->fFind("Packs"));
  ASSERT_NE(packs, nullptr);
  ASSERT_NO_FATAL_FAILURE(fShopOver("Packs", packs->fGetDots(), "packs"));

  fClickTile(*static_cast<game::gPackItem*>(packs->fGetPages()->fGetItem(0))->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels"));
  auto* levels = dynamic_cast<game::PZ_WINDOW_LEVEL*>(fWindows()->fFind("Levels"));
  ASSERT_NE(levels, nullptr);
  ASSERT_NO_FATAL_FAILURE(fShopOver("Levels", levels->fGetDots(), "levels"));

  fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_TROPHIES);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Trophy"));
  auto* trophies = dynamic_cast<game::PZ_WINDOW_TROPHY*>(fWindows()->fFind("Trophy"));
  ASSERT_NE(trophies, nullptr);
  ASSERT_NO_FATAL_FAILURE(fShopOver("Trophy", trophies->fGetDots(), "trophies"));
}

}  // namespace
