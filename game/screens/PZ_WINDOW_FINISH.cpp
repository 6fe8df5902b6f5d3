#include "game/screens/PZ_WINDOW_FINISH.h"

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/objects/MC_BOT_BLOB.h"
#include "engine/objects/MC_BOT_SLEEP.h"
#include "engine/render/MC_TEXTURE.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "framework/G_PLAYER_LIST.h"
#include "framework/G_SAFE_FORMAT.h"
#include "engine/objects/G_TEXT_HELPERS.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PACK_DESCRIPTION.h"
#include "game/app/PZ_PACK_PROGRESS.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_LEVEL_RESULT.h"
#include "game/play/fPictureTextKey.h"
#include "game/screens/ScreenHandOver.h"
#include "framework/fMethodCallback.h"
#include "framework/G_XML_VALUES.h"

namespace game {

namespace {

constexpr const char* kRestartQuestion = "Confirm_Restart_Level";
constexpr int kLevelFormatCapacity = 512;
constexpr float kUnearnedPause = 1.0f;

PZ_PLAYER* fCurrentPlayer() { return fGetPlayerList()->fGetCurrent(); }

}  // namespace

PZ_WINDOW_FINISH::PZ_WINDOW_FINISH(const pugi::xml_node& node)
    : G_WINDOW(node), mStarDone(&PZ_WINDOW_FINISH::fOnStarDone, "", this) {
  fReadSettings(node.child("settings"));
}

PZ_WINDOW_FINISH::~PZ_WINDOW_FINISH() {
  mStarAnimators.fDeleteAll();
  for (MRV_GF::G_SPRITE* star : mPending) delete star;
  for (MRV_GF::G_SPRITE* star : mShown) delete star;
}

// Without "star_sprite" the window has no stars; an effect element replaces
// every default, a missing attribute reading 0.
void PZ_WINDOW_FINISH::fReadSettings(const pugi::xml_node& settings) {
  if (const pugi::xml_node sprite = settings.child("star_sprite")) {
    mStarTemplate.fReadXml(sprite);
    const float far = static_cast<float>(MRV::kLargestDataPixels);
    const MRV::MS_VECTOR2 shift =
        MRV::fBoundedVector(sprite.attribute("shift").value(), -far, far, MRV::MS_VECTOR2(0.0f, 0.0f),
                            fDataName(), "star_sprite shift");
    mStarShiftX = shift.x;
    mStarShiftY = shift.y;
    for (int i = 0; i < kStarCount; ++i) mPending.push_back(new MRV_GF::G_SPRITE(mStarTemplate));
  }
  if (const pugi::xml_node effect = settings.child("star_effect")) {
    const float fast = MRV::kFastestDataSpeed;
    mStarTime = MRV_GF::fXmlBoundedFloat(effect, "time", 0.0f, MRV::kLongestDataTime, 0.0f, fDataName());
    mStarAmplitude = MRV_GF::fXmlBoundedFloat(effect, "amplitude", -fast, fast, 0.0f, fDataName());
    mStarFrequency = MRV_GF::fXmlBoundedFloat(effect, "frequency", -fast, fast, 0.0f, fDataName());
    mStarDecay = MRV_GF::fXmlBoundedFloat(effect, "decay", -fast, fast, 0.0f, fDataName());
  }
}

int PZ_WINDOW_FINISH::fStarsEarned(int mistakes) {
  if (mistakes == 0) return 3;
  return mistakes == 1 ? 2 : 1;
}

int PZ_WINDOW_FINISH::fEarned() const { return mResult != nullptr ? fStarsEarned(mResult->mistakes) : 0; }

void PZ_WINDOW_FINISH::fSetLabel(int id, const std::wstring& text) {
  if (fGetGuiRoot() == nullptr) return;
  MRV::MC_GUI_OBJECT* control = fGetGuiRoot()->fFindById(id);
  if (control == nullptr || control->fGetKind() != MRV::GK_WLABEL) return;
  static_cast<MRV::MC_GUI_WLABEL*>(control)->fSetText(text);
}

// The figures are printed whole: a field narrower than its number must not
// turn 12 hints into "1". The level label names the picture by its text; a
// level without a picture name shows its number there instead.
void PZ_WINDOW_FINISH::fSetResult(const PZ_LEVEL_RESULT* result) {
  mResult = result;
  if (result == nullptr) return;
  fKeepLevelFormat();
  fSetLabel(ID_TIME, MRV_GF::fTimeToText(result->time));
  fSetLabel(ID_HINTS, std::to_wstring(result->hintsUsed));
  fSetLabel(ID_MISTAKES, std::to_wstring(result->mistakes));
  fSetLabel(ID_EARNED, std::to_wstring(result->earned));
  const PZ_PLAYER* player = fCurrentPlayer();
  if (player != nullptr) {
    fSetLabel(ID_SCORE, std::to_wstring(player->fGetStatistics().score));
    if (const PZ_LEVEL_PROGRESS* level = player->fFindLevel(result->packId, result->levelId))
      fSetLabel(ID_BEST_TIME, MRV_GF::fTimeToText(level->fGetBestTime()));
  }
  if (!result->picture.empty()) {
    fSetLabel(ID_LEVEL, fGetStringTable()->fGetWideText(fPictureTextKey(result->picture)));
  } else if (const PZ_LEVEL_PROGRESS* entry = fCatalogueEntry(*result)) {
    fSetLabel(ID_LEVEL, fLevelNumberText(entry->fGetIndex() + 1));
  }
}

// The level's place comes from the player template, the level catalogue;
// every player is made from it, so the current player's record has the same
// place when the template lacks the level.
const PZ_LEVEL_PROGRESS* PZ_WINDOW_FINISH::fCatalogueEntry(const PZ_LEVEL_RESULT& result) {
  for (const PZ_PLAYER* catalogue :
       {PZ_GAME_MANAGER::fGetGameManager()->fGetPlayerTemplate(), fCurrentPlayer()}) {
    if (catalogue == nullptr) continue;
    if (const PZ_LEVEL_PROGRESS* entry = catalogue->fFindLevel(result.packId, result.levelId)) return entry;
  }
  return nullptr;
}

// The label's first text is the sentence with the number's placeholder; it is
// kept before any result changes the label, so every later result prints into
// the sentence, not into the last printed number or picture name.
void PZ_WINDOW_FINISH::fKeepLevelFormat() {
  if (!mLevelFormat.empty() || fGetGuiRoot() == nullptr) return;
  MRV::MC_GUI_OBJECT* control = fGetGuiRoot()->fFindById(ID_LEVEL);
  if (control != nullptr && control->fGetKind() == MRV::GK_WLABEL)
    mLevelFormat = static_cast<MRV::MC_GUI_WLABEL*>(control)->fGetText();
}

std::wstring PZ_WINDOW_FINISH::fLevelNumberText(int levelNumber) const {
  return MRV_GF::fFormatIfMatching(mLevelFormat, "d", kLevelFormatCapacity, levelNumber);
}

// A star is one cell of the two-cell sheet: half the picture's width.
void PZ_WINDOW_FINISH::fSizeStar(MRV_GF::G_SPRITE* star) const {
  star->fSetSize(static_cast<float>(mStarTemplate.fTextureSize().x / 2), mStarTemplate.fGetHeight());
}

void PZ_WINDOW_FINISH::fOnResourcesLoaded() {
  if (mPending.empty() && mShown.empty()) return;
  mStarTemplate.fLoad();
  const MRV::MS_POINT2I size = mStarTemplate.fTextureSize();
  mStarTemplate.fSetSize(static_cast<float>(size.x / 2), static_cast<float>(size.y));
  for (MRV_GF::G_SPRITE* star : mPending) {
    star->fLoad();
    fSizeStar(star);
  }
  for (MRV_GF::G_SPRITE* star : mShown) {
    star->fLoad();
    fSizeStar(star);
  }
}

void PZ_WINDOW_FINISH::fOnResourcesUnloaded() {
  mStarTemplate.fUnload();
  for (MRV_GF::G_SPRITE* star : mPending) star->fUnload();
  for (MRV_GF::G_SPRITE* star : mShown) star->fUnload();
}

// The stars sit on the window's root, so they leave with the window when it
// closes rather than hang over the next level.
void PZ_WINDOW_FINISH::fOnShown() {
  mPending.insert(mPending.end(), mShown.begin(), mShown.end());
  mShown.clear();
  const int earned = fEarned();
  for (int i = 0; i < static_cast<int>(mPending.size()); ++i) {
    MRV_GF::G_SPRITE* star = mPending[static_cast<std::size_t>(i)];
    star->fSetFrame(2, 1, i < earned ? 1 : 0);
    star->fGetTransform()->parent = fRootTransform();
    star->fGetTransform()->fSetPosition(mStarShiftX + static_cast<float>(i) * mStarTemplate.fGetWidth(),
                                        mStarShiftY, 0.0f);
    star->fGetTransform()->fSetScale(1.0f, 1.0f, 1.0f);
  }
  fShowNextStar();
}

// An earned star pops in; the first star not earned appears at once with a
// pause, so the next one (if any) pops in a second later.
int PZ_WINDOW_FINISH::fShowNextStar() {
  if (mPending.empty()) return 0;
  MRV_GF::G_SPRITE* star = mPending.front();
  MRV::MC_BASE* animator = nullptr;
  if (static_cast<int>(mShown.size()) != fEarned()) {
    animator = MRV::fNewBotBlob(star->fGetTransform(), mStarTime, mStarAmplitude, mStarFrequency, mStarDecay,
                                1.0f, 1.0f, 0.0f, false);
    animator->fMessage(MRV::MSG_SET_DELEGATE, 0, 0, 0, &mStarDone);
  } else {
    animator = MRV::fNewBotSleep(nullptr, &mStarDone, kUnearnedPause, 0);
  }
  mStarAnimators.fAdd(animator);
  mPending.erase(mPending.begin());
  mShown.push_back(star);
  return 1;
}

int PZ_WINDOW_FINISH::fOnStarDone(void* window, void*) {
  return static_cast<PZ_WINDOW_FINISH*>(window)->fShowNextStar();
}

void PZ_WINDOW_FINISH::fOnDraw() {
  mStarAnimators.fUpdate();
  for (MRV_GF::G_SPRITE* star : mShown) star->fDraw();
}

// Buttons are handled outside the animators' update pass, so deleting them
// here never pulls one out from under a running pass.
void PZ_WINDOW_FINISH::fDropStarAnimators() { mStarAnimators.fDeleteAll(); }

void PZ_WINDOW_FINISH::fOnControl(int controlId) {
  switch (controlId) {
    case ID_NEXT:
      fOnNext();
      break;
    case ID_RESTART:
      fOnRestart();
      break;
    case ID_LEVELS:
      fOnBackToLevels();
      break;
    default:
      break;
  }
}

PZ_LEVEL_PROGRESS* PZ_WINDOW_FINISH::fNextLevel(const PZ_PACK_PROGRESS& pack,
                                                const PZ_LEVEL_PROGRESS* current) {
  for (int position = 0; position < pack.fGetLevelCount(); ++position) {
    if (pack.fGetLevel(position) == current) return pack.fGetLevel(position + 1);
  }
  return nullptr;
}

// After the pack's last level the packs screen follows. A level that cannot
// be found or cannot start leads back to the level list, never to an empty
// board.
void PZ_WINDOW_FINISH::fOnNext() {
  fDropStarAnimators();
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  const PZ_PLAYER* player = fCurrentPlayer();
  const PZ_PACK_DESCRIPTION* description = manager->fGetCurrentPack();
  const PZ_PACK_PROGRESS* pack =
      player != nullptr && description != nullptr ? player->fFindPack(description->fGetId()) : nullptr;
  const PZ_LEVEL_PROGRESS* current = pack != nullptr && manager->fGetCurrentLevel() != nullptr
                                         ? pack->fFindLevel(manager->fGetCurrentLevel()->fGetId())
                                         : nullptr;
  if (current != nullptr && pack->fIsLastLevel(current)) {
    fLeaveThrough(&MRV_GF::fMethodCallback<PZ_WINDOW_FINISH, &PZ_WINDOW_FINISH::fOnFadeToPacks>);
    return;
  }
  const PZ_LEVEL_PROGRESS* next = current != nullptr ? fNextLevel(*pack, current) : nullptr;
  if (next == nullptr) {
    fLeaveThrough(&MRV_GF::fMethodCallback<PZ_WINDOW_FINISH, &PZ_WINDOW_FINISH::fOnFadeToLevels>);
    return;
  }
  manager->fUnloadLevel();
  if (!manager->fStartLevel(next->fGetId(), static_cast<short>(pack->fGetId()))) {
    fLeaveThrough(&MRV_GF::fMethodCallback<PZ_WINDOW_FINISH, &PZ_WINDOW_FINISH::fOnFadeToLevels>);
    return;
  }
  fHideWindow(fGetName());
}

void PZ_WINDOW_FINISH::fOnRestart() {
  if (auto* question = fShowDialog<MRV_GF::G_WINDOW_CONFIRM>(kRestartQuestion))
    question->fSetBoolCallback(
        this, &MRV_GF::fMethodCallback<PZ_WINDOW_FINISH, &PZ_WINDOW_FINISH::fOnRestartAnswer>);
}

void PZ_WINDOW_FINISH::fOnRestartAnswer(bool yes) {
  if (!yes) return;
  fDropStarAnimators();
  PZ_GAME_MANAGER::fGetGameManager()->fRestartLevel();
  fHideWindow(fGetName());
}

void PZ_WINDOW_FINISH::fOnBackToLevels() {
  fDropStarAnimators();
  fLeaveThrough(&MRV_GF::fMethodCallback<PZ_WINDOW_FINISH, &PZ_WINDOW_FINISH::fOnFadeToLevels>);
}

void PZ_WINDOW_FINISH::fLeaveThrough(MRV_GF::G_WINDOW::MT_EVENT_FN member) { fStartHandOver(this, member); }

void PZ_WINDOW_FINISH::fCloseLevel() {
  fHideWindow(fGetName());
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  manager->fUnloadLevel();
  manager->fHideScene();
}

void PZ_WINDOW_FINISH::fOnFadeToLevels() {
  fCloseLevel();
  PZ_GAME_MANAGER* manager = PZ_GAME_MANAGER::fGetGameManager();
  const PZ_PACK_DESCRIPTION* pack = manager->fGetCurrentPack();
  if (pack != nullptr)
    manager->fOpenLevelsScreen(static_cast<short>(pack->fGetId()), true);
  else
    manager->fOpenPacksScreen();
  fEndHandOver();
}

void PZ_WINDOW_FINISH::fOnFadeToPacks() {
  fCloseLevel();
  PZ_GAME_MANAGER::fGetGameManager()->fOpenPacksScreen();
  fEndHandOver();
}

}  // namespace game
