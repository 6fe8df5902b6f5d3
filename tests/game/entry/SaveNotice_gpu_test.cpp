// A save that cannot be written is told to the player in the game window, not
// only on stderr: the real game, its data folder made full (a file size limit
// of this process, which holds for the super-user too, as a read-only folder
// would not), loses the focus, which saves.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/core/MR_GLOBALS.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/resources/MR_FILE_REPLACE.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "tests/support/FullDisk.h"
#include "tests/support/RealGameTest.h"
#include "tests/support/ServiceTestFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotice = "Confirm_SaveFailed";

// The error the sync of every new file whose name begins with gFailFor
// fails with while fFailSyncs is the file step hook ("" for every file).
int gFailWith = 0;
std::string gFailFor;
int fFailSyncs(MRV::eFileStep step, const std::string& name) {
  return step == MRV::eFileStep::SYNC_FILE && name.rfind(gFailFor, 0) == 0 ? gFailWith : 0;
}

class SaveNoticeTest : public RealGameTest {
 protected:
  void TearDown() override {
    fAllowWriting();
    RealGameTest::TearDown();
  }
  void fFillTheDisk() { ASSERT_TRUE(mDisk.fFill()); }
  void fAllowWriting() { mDisk.fEmpty(); }

  static std::wstring fMessage() {
    const MRV_GF::G_WINDOW* window = fWindows()->fFind(kNotice);
    const auto* label = window == nullptr
                            ? nullptr
                            : dynamic_cast<const MRV::MC_GUI_WLABEL*>(
                                  window->fGetGuiRoot()->fFindById(MRV_GF::G_WINDOW_CONFIRM::ID_MESSAGE));
    return label != nullptr ? label->fGetText() : std::wstring();
  }

  FullDisk mDisk;
};

TEST_F(SaveNoticeTest, AFailedSaveIsToldInTheGameWindowOnceUntilASaveSucceeds) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
  manager->fSelectPlayer(manager->fCreatePlayer(L"Ann"));
  manager->fSave();
  const fs::path saved = fUserFolder() / "players.save";
  const std::string before = fReadServiceTestFile(saved);
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(fWindows()->fIsShown(kNotice));

  ASSERT_NO_FATAL_FAILURE(fFillTheDisk());
  fLoseAndRegainFocus();
  fAllowWriting();
  ASSERT_NO_FATAL_FAILURE(fSettleOn(kNotice));
  fShot("save_failed_notice");
  EXPECT_EQ(fReadServiceTestFile(saved), before);  // the last good save is kept

  // Answered with OK, it closes; the next failure of the same spell says nothing new.
  fClickControl(kNotice, MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  ASSERT_TRUE(fRunUntil([] { return !fWindows()->fIsShown(kNotice) && fNothingMoves(); })) << fShownNames();
  ASSERT_NO_FATAL_FAILURE(fFillTheDisk());
  fLoseAndRegainFocus();
  fAllowWriting();
  fRunFrames(30);
  EXPECT_FALSE(fWindows()->fIsShown(kNotice));

  // Once a save has succeeded, a new failure is told again.
  fLoseAndRegainFocus();
  EXPECT_NE(fReadServiceTestFile(saved), std::string());
  ASSERT_NO_FATAL_FAILURE(fFillTheDisk());
  fLoseAndRegainFocus();
  fAllowWriting();
  EXPECT_TRUE(fRunUntil([] { return fIsIdleOn(kNotice); })) << fShownNames();
}

// What stopped a save is what the notice says: a full disk, a folder that
// cannot be written, or the system's own word for anything else (each made
// to happen here at the sync of the save's new file); a full disk in the
// same words when only the settings could not be saved.
TEST_F(SaveNoticeTest, TheNoticeSaysWhatStoppedTheSave) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
  manager->fSelectPlayer(manager->fCreatePlayer(L"Ann"));
  manager->fSave();
  const struct Case {
    int error;
    const char* failing;  // the files whose new copy fails: every one, or those beginning so
    const wchar_t* message;
  } cases[] = {
      {ENOSPC, "", L"Your progress could not be saved:\nthe disk is full."},
      {EDQUOT, "", L"Your progress could not be saved:\nthe disk is full."},
      {EROFS, "", L"Your progress cannot be saved:\nthe player folder cannot be written."},
      {EACCES, "", L"Your progress cannot be saved:\nthe player folder cannot be written."},
      {EIO, "", L"Your progress could not be saved:\nInput/output error."},
      {ENOSPC, "game.xml", L"Your settings could not be saved:\nthe disk is full."},
      {EDQUOT, "game.xml", L"Your settings could not be saved:\nthe disk is full."},
      {EIO, "game.xml", L"Your settings could not be saved:\nInput/output error."},
  };
  for (const Case& c : cases) {
    gFailWith = c.error;
    gFailFor = c.failing;
    MRV::fSetFileStepHook(fFailSyncs);
    fLoseAndRegainFocus();
    MRV::fSetFileStepHook(nullptr);
    ASSERT_NO_FATAL_FAILURE(fSettleOn(kNotice)) << c.error << c.failing;
    EXPECT_EQ(fMessage(), c.message) << c.error << c.failing;
    if (c.error == ENOSPC && *c.failing != '\0') fShot("save_failed_settings_full");
    fClickControl(kNotice, MRV_GF::G_WINDOW_CONFIRM::ID_YES);
    ASSERT_TRUE(fRunUntil([] { return !fWindows()->fIsShown(kNotice) && fNothingMoves(); })) << fShownNames();
    fLoseAndRegainFocus();  // a save that lands: the next failure is told again
  }
}

}  // namespace
