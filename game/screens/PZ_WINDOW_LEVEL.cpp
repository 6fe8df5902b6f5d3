#include "game/screens/PZ_WINDOW_LEVEL.h"

#include "engine/gui/MC_GUI_WLABEL.h"
#include "game/screens/FrameLabels.h"
#include "game/screens/PZ_PAGED_SCREEN.h"

namespace game {

namespace {

constexpr const char* kTitle = "Level_Title";

}  // namespace

PZ_WINDOW_LEVEL::PZ_WINDOW_LEVEL(const pugi::xml_node& node) : PZ_PAGED_WINDOW(node, kTitle) {}

// Whatever page the list was left on, it opens where the pack goes on.
void PZ_WINDOW_LEVEL::fSetPack(PZ_PACK_PROGRESS* pack) {
  if (!mPages) return;
  mPages->fFill(pack);
  fShowPage(mPages->fPageOf(mPages->fGetNextToPlay()));
}

// The title's own text is kept the first time a pack is named, for a pack
// without a name.
void PZ_WINDOW_LEVEL::fNamePack(const std::wstring& name) {
  MRV_GF::G_WINDOW* title = fGetWindowManager()->fFind(kTitle);
  MRV::MC_GUI_WLABEL* label =
      title != nullptr ? fFindWideLabel(title->fGetGuiRoot(), ID_TITLE_NAME) : nullptr;
  if (label == nullptr) return;
  if (!mTitleText) mTitleText = label->fGetText();
  label->fSetText(name.empty() ? *mTitleText : name);
}

void PZ_WINDOW_LEVEL::fUpdatePageButtons() { fShowPageArrows(fGetGuiRoot(), mPages.get(), PAGE_ARROWS); }

}  // namespace game
