#pragma once

#include <string>
#include <vector>

#include "engine/core/MS_DELEGATE.h"
#include "engine/objects/MC_BASE_LIST.h"
#include "engine/objects/G_SPRITE.h"
#include "framework/G_WINDOW.h"
#include "game/play/cLevelResultView.h"

namespace game {

struct PZ_LEVEL_RESULT;
class PZ_LEVEL_PROGRESS;
class PZ_PACK_PROGRESS;

// "GP_Finish": the result of a won level. Fills its labels from the scene's
// result record, pops in one to three stars once it is fully shown, and leads
// on to the next level (the packs after a pack's last), a restart or the
// level list. Made by the window factory, owned by the window manager; owns
// its stars and their animators, never the record.
class PZ_WINDOW_FINISH : public MRV_GF::G_WINDOW, public cLevelResultView {
 public:
  static constexpr int kStarCount = 3;

  static constexpr int ID_NEXT = 1;
  static constexpr int ID_RESTART = 2;
  static constexpr int ID_LEVELS = 3;
  // Labels filled from the result.
  static constexpr int ID_TIME = 4;
  static constexpr int ID_HINTS = 5;
  static constexpr int ID_MISTAKES = 6;
  static constexpr int ID_EARNED = 7;
  static constexpr int ID_BEST_TIME = 8;
  static constexpr int ID_LEVEL = 9;
  static constexpr int ID_SCORE = 10;

  explicit PZ_WINDOW_FINISH(const pugi::xml_node& node);
  ~PZ_WINDOW_FINISH() override;

  // Keeps the record (it lives in the scene) and fills the labels; does not
  // show the window.
  void fSetResult(const PZ_LEVEL_RESULT* result) override;
  // One step of the star chain; 0 once no star is left to show.
  int fShowNextStar();
  void fOnRestartAnswer(bool yes);
  void fOnFadeToLevels();
  void fOnFadeToPacks();

  // 3 without a mistake, 2 with one, else 1.
  static int fStarsEarned(int mistakes);
  // The level after `current` by its place in the pack; null after the last
  // one or when `current` is not in the pack.
  static PZ_LEVEL_PROGRESS* fNextLevel(const PZ_PACK_PROGRESS& pack, const PZ_LEVEL_PROGRESS* current);

  const std::vector<MRV_GF::G_SPRITE*>& fGetPendingStars() const { return mPending; }
  const std::vector<MRV_GF::G_SPRITE*>& fGetShownStars() const { return mShown; }
  MRV::MC_BASE_LIST& fGetStarAnimators() { return mStarAnimators; }
  const std::wstring& fGetLevelFormat() const { return mLevelFormat; }
  float fGetStarTime() const { return mStarTime; }
  float fGetStarAmplitude() const { return mStarAmplitude; }
  float fGetStarFrequency() const { return mStarFrequency; }
  float fGetStarDecay() const { return mStarDecay; }

 protected:
  void fOnShown() override;
  void fOnResourcesLoaded() override;
  void fOnResourcesUnloaded() override;
  void fOnDraw() override;
  void fOnControl(int controlId) override;

 private:
  void fReadSettings(const pugi::xml_node& settings);
  void fSetLabel(int id, const std::wstring& text);
  void fKeepLevelFormat();
  std::wstring fLevelNumberText(int levelNumber) const;
  static const PZ_LEVEL_PROGRESS* fCatalogueEntry(const PZ_LEVEL_RESULT& result);
  int fEarned() const;
  void fOnNext();
  void fOnRestart();
  void fOnBackToLevels();
  void fLeaveThrough(MRV_GF::G_WINDOW::MT_EVENT_FN member);
  void fCloseLevel();
  void fDropStarAnimators();
  void fSizeStar(MRV_GF::G_SPRITE* star) const;
  static int fOnStarDone(void* window, void* argument);

  MRV::MC_BASE_LIST mStarAnimators;
  std::wstring mLevelFormat;
  MRV_GF::G_SPRITE mStarTemplate;
  float mStarShiftX = 0.0f;
  float mStarShiftY = 0.0f;
  const PZ_LEVEL_RESULT* mResult = nullptr;
  std::vector<MRV_GF::G_SPRITE*> mPending;
  std::vector<MRV_GF::G_SPRITE*> mShown;
  MRV::MS_DELEGATE mStarDone;
  float mStarTime = 1.0f;
  float mStarAmplitude = 2.0f;
  float mStarFrequency = 4.0f;
  float mStarDecay = 1.0f;
};

}  // namespace game
