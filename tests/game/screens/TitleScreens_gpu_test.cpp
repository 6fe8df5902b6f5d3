// The title screen's own windows played through SDL's event queue as a player
// plays them: the greeting's change-player line and the players window (a new
// name, a taken one refused, a profile picked, one deleted and the current one
// deleted), the options (the volume sliders heard at once, taken back or kept,
// full screen chosen for this and the next start) and the help pages. Every
// screen is saved as a picture in the build folder ("screens/").
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_CHECKBOX5.h"
#include "engine/gui/MC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/MC_GUI_LINEBOX.h"
#include "engine/gui/MC_GUI_IMAGE.h"
#include "engine/gui/MC_GUI_LISTBOX.h"
#include "engine/gui/MC_GUI_PANEL.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "framework/G_PAGES_DOTS.h"
#include "framework/G_PLAYERS_FILE.h"
#include "framework/G_PLAYER_LIST.h"
#include "framework/G_SOUND_GROUP.h"
#include "framework/G_SOUND_GROUPS.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/AppCallbacks.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/GameConfig.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/PZ_WINDOW_CONFIRM_EX.h"
#include "game/screens/PZ_WINDOW_HELP.h"
#include "game/screens/PZ_WINDOW_OPTIONS.h"
#include "game/screens/PZ_WINDOW_PLAYERS.h"
#include "game/screens/PZ_WINDOW_TITLE.h"
#include "tests/support/SdlEventPush.h"
#include "game/screens/PZ_WINDOW_TITLE_TOP.h"
#include "game/screens/gHelpItem.h"
#include "game/screens/gPages_Help.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/RealGameTest.h"
#include "tests/support/SdlEventPush.h"

namespace fs = std::filesystem;
using namespace MRV;

namespace {

using SavedPlayers = MRV_GF::G_PLAYER_LIST<game::PZ_PLAYER>;

// The greeting's two lines, over the title's logo.
constexpr int kGreetingLeft = 200;
constexpr int kGreetingTop = 30;
constexpr int kGreetingRight = 824;
constexpr int kGreetingBottom = 110;
// The picture of each help page, as the pages' layouts number it.
constexpr int kHelpPicture = 1;
// The change-player line's colour (Title_Top's font_med).
constexpr uint32_t kLineColour = 0xFF3A4E63;
// The text colour of the players list and of the panels' texts.
constexpr uint32_t kListText = 0xFF263545;
constexpr uint32_t kPanelText = 0xFF263545;

class TitleScreens : public RealGameTest {
 protected:
  static game::PZ_GAME_MANAGER* fManager() { return game::PZ_GAME_MANAGER::fGetGameManager(); }
  static game::PZ_PLAYER* fCurrent() { return fManager()->fGetCurrentPlayer(); }
  static std::wstring fText(const char* key) { return game::fGetStringTable()->fGetWideText(key); }
  static game::PZ_WINDOW_TITLE_TOP* fTop() {
    return dynamic_cast<game::PZ_WINDOW_TITLE_TOP*>(fWindows()->fFind("Title_Top"));
  }
  static MC_GUI_OBJECT* fControl(const char* window, int id) {
    const MRV_GF::G_WINDOW* shown = fWindows()->fFind(window);
    return shown != nullptr ? shown->fGetGuiRoot()->fFindById(id) : nullptr;
  }
  static bool fIsDisabled(const char* window, int id) {
    const auto* button = dynamic_cast<const MC_GUI_BUTTON5*>(fControl(window, id));
    return button != nullptr && button->fGetState() == BS_DISABLED;
  }
  static MRV_GF::G_WINDOW_EDITBOX* fEntry() {
    return dynamic_cast<MRV_GF::G_WINDOW_EDITBOX*>(fWindows()->fFind("Players_EditBox"));
  }
  static bool fIsTakenNameShown() {
    const MC_GUI_OBJECT* label = fControl("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_ERROR);
    return label != nullptr && label->fIsVisible();
  }
  static MC_GUI_LISTBOX* fList() {
    return dynamic_cast<MC_GUI_LISTBOX*>(fControl("Players", game::PZ_WINDOW_PLAYERS::ID_LIST));
  }
  static std::vector<std::wstring> fListed() {
    std::vector<std::wstring> names;
    for (int i = 0; i < fList()->fGetItemCount(); ++i) names.push_back(fList()->fGetItem(i));
    return names;
  }
  static std::wstring fListSelection() {
    const wchar_t* selected = fList()->fGetSelectedText();
    return selected != nullptr ? selected : L"";
  }
  static float fGain(const char* group) { return game::fGetSoundGroups()->fFindGroup(group)->fGetVolume(); }
  static MC_GUI_SIMPLE_SLIDER* fSlider(int id) {
    return dynamic_cast<MC_GUI_SIMPLE_SLIDER*>(fControl("Options", id));
  }
  static bool fIsTicked(int id) {
    const auto* box = dynamic_cast<const MC_GUI_CHECKBOX_INTERFACE*>(fControl("Options", id));
    return box != nullptr && box->fIsChecked();
  }

  // Waits until the window has closed and nothing else moves.
  static void fSettleOff(const char* name) {
    ASSERT_TRUE(fRunUntil([name] { return !fWindows()->fIsShown(name) && fNothingMoves(); }))
        << name << " stayed among " << fShownNames();
  }

  static GlPixels fScreen() {
    mcGAME->fFrame();
    return GlPixels::fRead(mcRENDERER->fGetDevice());
  }
  // How many pixels of a rectangle differ between two pictures of the screen.
  static int fChangedIn(const GlPixels& before, const GlPixels& after, int left, int top, int right,
                        int bottom) {
    int changed = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (!fNearRgb(before.fRgb(x, y), after.fRgb(x, y), 8)) ++changed;
    return changed;
  }

  // The first and last row, or column, of a rectangle holding pixels of about
  // that colour: {-1, -1} when none does.
  static std::pair<int, int> fSpan(const GlPixels& screen, uint32_t argb, int left, int top, int right,
                                   int bottom, bool rows) {
    std::pair<int, int> span{-1, -1};
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        if (!fNearRgb(screen.fRgb(x, y), argb & 0xffffff, 48)) continue;
        const int at = rows ? y : x;
        if (span.first < 0 || at < span.first) span.first = at;
        span.second = std::max(span.second, at);
      }
    return span;
  }

  // How many pixels of a rectangle show about that colour.
  static int fPixelsNear(const GlPixels& screen, uint32_t argb, int left, int top, int right, int bottom) {
    int near = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (fNearRgb(screen.fRgb(x, y), argb & 0xffffff, 48)) ++near;
    return near;
  }

  // The lower part of the greeting's hit box is the change-player line.
  static void fClickChangePlayer() {
    int rect[4];
    fTop()->fGetHitRect(rect);
    const int x = (rect[0] + rect[2]) / 2;
    const int y = rect[3] - (rect[3] - rect[1]) / 4;
    fMoveTo(x, y);
    EXPECT_TRUE(fTop()->fIsHighlighted()) << "the line lights up under the pointer";
    fClickAt(x, y);
  }

  // Names in the entry, then OK.
  static void fEnterName(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Players_EditBox"));
    fType(name);
    fClickControl("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_OK);
  }
  // The line clicked back into focus, then the characters taken back.
  static void fErase(std::size_t characters) {
    fClickControl("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_LINE);
    for (std::size_t i = 0; i < characters; ++i) fPressKey(SDL_SCANCODE_BACKSPACE);
  }

  // A click in the middle of a row of the players' list.
  static void fClickListRow(int row) {
    MC_GUI_LISTBOX* list = fList();
    const MS_TRANSFORM3 at = list->fGetTransform()->fGetWorld();
    const float top = at.position.y - list->fGetBackground()->fGetHeight() * 0.5f;
    const float rowHeight = static_cast<float>(list->fGetRowHeight());
    fClickAt(static_cast<int>(at.position.x),
             static_cast<int>(top + rowHeight * (static_cast<float>(row) + 0.5f)));
  }
  // Delete, then the question answered.
  static void fDeleteSelected(bool yes, const std::wstring& expectedName) {
    fClickControl("Players", game::PZ_WINDOW_PLAYERS::ID_DELETE);
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Players_Confirm_Del"));
    const auto* question =
        dynamic_cast<game::PZ_WINDOW_CONFIRM_EX*>(fWindows()->fFind("Players_Confirm_Del"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->fGetExtraText(), expectedName) << "the question names the profile";
    fClickControl("Players_Confirm_Del",
                  yes ? game::PZ_WINDOW_CONFIRM_EX::ID_YES : game::PZ_WINDOW_CONFIRM_EX::ID_NO);
    ASSERT_NO_FATAL_FAILURE(fSettleOff("Players_Confirm_Del"));
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Players"));
  }

  // The thumb dragged from where it stands to a value, checked on the way:
  // the group's gain follows the thumb before the button is let go.
  static void fDragSlider(int id, float to, const char* group) {
    MC_GUI_SIMPLE_SLIDER* slider = fSlider(id);
    ASSERT_NE(slider, nullptr);
    const MS_VECTOR2 centre = fControlCentre("Options", id);
    const float travel = slider->fGetTravel();
    const auto xFor = [&](float value) { return static_cast<int>(centre.x + travel * (value - 0.5f)); };
    const int y = static_cast<int>(centre.y);
    const float from = slider->fGetValue();
    fMoveTo(xFor(from), y);
    fPressButton(true, 1, xFor(from), y);
    const float halfway = (from + to) / 2.0f;
    fMoveTo(xFor(halfway), y);
    EXPECT_NEAR(slider->fGetValue(), halfway, 0.02f);
    EXPECT_NEAR(fGain(group), slider->fGetValue(), 0.001f) << group << " follows the thumb while it is held";
    // Past the track's end the thumb stops at the end.
    const int end = to <= 0.0f ? xFor(0.0f) - 60 : (to >= 1.0f ? xFor(1.0f) + 60 : xFor(to));
    fMoveTo(end, y);
    fPressButton(false, 1, end, y);
    EXPECT_NEAR(slider->fGetValue(), to, 0.01f);
    EXPECT_NEAR(fGain(group), slider->fGetValue(), 0.001f) << group;
  }

  // What "players.save" holds, read as it is written: a list taking it in
  // would make its first player current when the file names none.
  SavedPlayers::sImage fSaved() const {
    std::string bytes;
    const std::string path = MRV_GF::G_PLAYERS_FILE::fMainPath(fUserFolder().string() + "/");
    EXPECT_EQ(MRV_GF::G_PLAYERS_FILE::fRead(path, bytes), MRV_GF::G_PLAYERS_FILE::READ_WHOLE);
    SavedPlayers::sImage image = SavedPlayers::fParse(bytes);
    EXPECT_TRUE(image.whole);
    return image;
  }
  std::vector<std::wstring> fSavedNames(std::wstring* current = nullptr) const {
    const SavedPlayers::sImage image = fSaved();
    if (current != nullptr) *current = image.current;
    std::vector<std::wstring> names;
    for (const auto& player : image.players) names.push_back(player->fGetName());
    return names;
  }
  const game::PZ_PLAYER* fSavedPlayer(const SavedPlayers::sImage& image, const std::wstring& name) const {
    for (const auto& player : image.players)
      if (player->fGetName() == name) return player.get();
    ADD_FAILURE() << "no saved player of that name";
    return nullptr;
  }
  float fSavedMusic(const std::wstring& name) const {
    const SavedPlayers::sImage image = fSaved();
    const game::PZ_PLAYER* player = fSavedPlayer(image, name);
    return player != nullptr ? player->fGetMusicVolume() : -1.0f;
  }
  float fSavedSound(const std::wstring& name) const {
    const SavedPlayers::sImage image = fSaved();
    const game::PZ_PLAYER* player = fSavedPlayer(image, name);
    return player != nullptr ? player->fGetSoundVolume() : -1.0f;
  }
  // The full-screen setting of the user's "game.xml"; -1 without the file.
  int fSavedFullscreen() const {
    pugi::xml_document document;
    if (!document.load_file((fUserFolder() / game::kUserConfigFile).c_str())) return -1;
    return document.child("game").child("fullscreen").attribute("value").as_bool() ? 1 : 0;
  }

  static bool fWindowIsFullscreen() { return mcGAME->fullscreen && mcWINDOW->fIsFullscreen(); }

  void fChooseFullScreenAndKeepIt();
};

TEST_F(TitleScreens, PlayersAreMadeRefusedPickedAndDeletedFromTheGreetingsLine) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Title_Top"));
  fShot("title_no_player");
  EXPECT_EQ(fTop()->fGetGreetingFormat(), fText("label_hello_player"));
  EXPECT_EQ(fCurrent(), nullptr);
  const GlPixels nobody = fScreen();

  // With nobody to change from there is no second line: nothing is drawn
  // under the greeting and a click there opens nothing.
  int rect[4];
  fTop()->fGetHitRect(rect);
  EXPECT_EQ(rect[0], rect[2]) << "no line, no place to click";
  const int lineY = rect[3] - (rect[3] - rect[1]) / 4;
  EXPECT_EQ(fPixelsNear(nobody, kLineColour, 300, lineY - 10, 724, lineY + 10), 0)
      << "no change-player line without a player";
  fClickAt(512, lineY);
  fRunFrames(20);
  EXPECT_FALSE(fWindows()->fIsShown("Players_EditBox"));
  EXPECT_FALSE(fWindows()->fIsShown("Players"));
  // A name given through the options makes the first player; the line then
  // offers to change it and lists the players.
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fEnterName("Ann"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_KEEP);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Options"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Title_Top"));
  EXPECT_GT(fPixelsNear(fScreen(), kLineColour, 300, lineY - 10, 724, lineY + 10), 100)
      << "the change-player line under Ann's greeting";
  fClickChangePlayer();
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players"));
  ASSERT_NE(fCurrent(), nullptr);
  EXPECT_EQ(fCurrent()->fGetName(), L"Ann");
  EXPECT_EQ(fListed(), std::vector<std::wstring>{L"Ann"});
  EXPECT_EQ(fListSelection(), L"Ann");
  EXPECT_FALSE(fIsDisabled("Players", game::PZ_WINDOW_PLAYERS::ID_NEW));
  EXPECT_FALSE(fIsDisabled("Players", game::PZ_WINDOW_PLAYERS::ID_DELETE));
  std::wstring savedCurrent;
  EXPECT_EQ(fSavedNames(&savedCurrent), std::vector<std::wstring>{L"Ann"});
  EXPECT_EQ(savedCurrent, L"Ann");
  fShot("players_ann");
  // The name sits in the middle of its row: the ink of "Ann" centred on the
  // first row of the list (rows of 40 from the list's top).
  const MS_TRANSFORM3 list = fList()->fGetTransform()->fGetWorld();
  const int rowTop = static_cast<int>(list.position.y - fList()->fGetBackground()->fGetHeight() * 0.5f);
  const int listLeft = static_cast<int>(list.position.x - fList()->fGetBackground()->fGetWidth() * 0.5f);
  // Inside the list's border, which is drawn in about the text's colour.
  const std::pair<int, int> ink =
      fSpan(fScreen(), kListText, listLeft + 4, rowTop + 5, listLeft + 200, rowTop + 38, true);
  ASSERT_GE(ink.first, 0) << "the name is drawn in the first row";
  EXPECT_NEAR((ink.first + ink.second) / 2.0, rowTop + 20, 3.0) << "the name sits low in its row";

  // New: a name already taken is refused, the entry staying open with its warning.
  fClickControl("Players", game::PZ_WINDOW_PLAYERS::ID_NEW);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players_EditBox"));
  fType("Ann");
  fClickControl("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_OK);
  fRunFrames(30);
  EXPECT_TRUE(fIsIdleOn("Players_EditBox")) << "OK with a taken name does not close the entry";
  EXPECT_TRUE(fIsTakenNameShown());
  EXPECT_TRUE(fIsDisabled("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_OK));
  fShot("players_name_taken");
  fErase(3);
  EXPECT_EQ(fEntry()->fGetText(), L"");
  EXPECT_FALSE(fIsTakenNameShown()) << "no warning over an empty line";
  fType("Bob");
  EXPECT_FALSE(fIsTakenNameShown());
  fClickControl("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_OK);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Players_EditBox"));
  EXPECT_EQ(fListed(), (std::vector<std::wstring>{L"Ann", L"Bob"}));
  EXPECT_EQ(fListSelection(), L"Bob") << "the new profile is selected in the list";
  EXPECT_EQ(fCurrent()->fGetName(), L"Ann") << "but not made the player";
  EXPECT_EQ(fSavedNames(&savedCurrent), (std::vector<std::wstring>{L"Ann", L"Bob"}));
  EXPECT_EQ(savedCurrent, L"Ann");

  // A name typed here is held to fifteen characters.
  fClickControl("Players", game::PZ_WINDOW_PLAYERS::ID_NEW);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players_EditBox"));
  fType("Cassiopeiaxyzwv");
  fType("abc");
  EXPECT_EQ(fEntry()->fGetText(), L"Cassiopeiaxyzwv");
  fClickControl("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_OK);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Players_EditBox"));
  const std::wstring cass = L"Cassiopeiaxyzwv";
  EXPECT_EQ(fListed(), (std::vector<std::wstring>{L"Ann", L"Bob", cass}));

  // Bob picked in the list and deleted: No keeps him, Yes takes him away.
  fClickListRow(1);
  EXPECT_EQ(fListSelection(), L"Bob");
  ASSERT_NO_FATAL_FAILURE(fDeleteSelected(false, L"Bob"));
  EXPECT_EQ(fListed(), (std::vector<std::wstring>{L"Ann", L"Bob", cass}));
  fClickControl("Players", game::PZ_WINDOW_PLAYERS::ID_DELETE);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players_Confirm_Del"));
  fShot("players_delete_question");
  // The name under the question reads in the question's colour, whatever
  // colour other screens left on the shared font.
  const auto* message = dynamic_cast<const MC_GUI_WLABEL*>(
      fControl("Players_Confirm_Del", game::PZ_WINDOW_CONFIRM_EX::ID_MESSAGE));
  ASSERT_NE(message, nullptr);
  EXPECT_GT(fPixelsNear(fScreen(), message->fGetColor(), 472, 372, 552, 398), 40) << "the name shows";
  fClickControl("Players_Confirm_Del", game::PZ_WINDOW_CONFIRM_EX::ID_YES);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Players_Confirm_Del"));
  EXPECT_EQ(fListed(), (std::vector<std::wstring>{L"Ann", cass}));
  EXPECT_EQ(fCurrent()->fGetName(), L"Ann");
  EXPECT_EQ(fSavedNames(&savedCurrent), (std::vector<std::wstring>{L"Ann", cass}));
  EXPECT_EQ(savedCurrent, L"Ann");

  // The current player deleted: nobody is the player, and the greeting says so.
  fClickListRow(0);
  ASSERT_EQ(fListSelection(), L"Ann");
  ASSERT_NO_FATAL_FAILURE(fDeleteSelected(true, L"Ann"));
  EXPECT_EQ(fListed(), std::vector<std::wstring>{cass});
  EXPECT_EQ(fCurrent(), nullptr);
  EXPECT_EQ(game::fGetPlayerList()->fGetCurrent(), nullptr);
  EXPECT_EQ(fTop()->fGetGreetingFormat(), fText("label_hello_player"));
  EXPECT_EQ(fSavedNames(&savedCurrent), std::vector<std::wstring>{cass});
  EXPECT_EQ(savedCurrent, L"");
  EXPECT_EQ(fListSelection(), cass) << "the first profile left is selected";
  fShot("players_current_deleted");

  // Select: the window closes, the selected profile plays, the title greets it.
  fClickControl("Players", game::PZ_WINDOW_PLAYERS::ID_SELECT);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Players"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Title_Top"));
  ASSERT_NE(fCurrent(), nullptr);
  EXPECT_EQ(fCurrent()->fGetName(), cass);
  EXPECT_EQ(fTop()->fGetPlayerName(), cass);
  EXPECT_EQ(fTop()->fGetGreetingFormat(), fText("label_hello_player_with_name"));
  EXPECT_GT(fChangedIn(nobody, fScreen(), kGreetingLeft, kGreetingTop, kGreetingRight, kGreetingBottom), 100)
      << "the greeting names the player";
  fShot("title_greets_player");

  // The last profile deleted from the list: nothing to delete or select, and
  // the title greets nobody again.
  fClickChangePlayer();
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players"));
  ASSERT_NO_FATAL_FAILURE(fDeleteSelected(true, cass));
  EXPECT_TRUE(fListed().empty());
  EXPECT_TRUE(fIsDisabled("Players", game::PZ_WINDOW_PLAYERS::ID_DELETE));
  EXPECT_FALSE(fIsDisabled("Players", game::PZ_WINDOW_PLAYERS::ID_NEW));
  fShot("players_empty");
  fClickControl("Players", game::PZ_WINDOW_PLAYERS::ID_SELECT);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Players"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Title"));
  EXPECT_EQ(fCurrent(), nullptr);
  EXPECT_EQ(fTop()->fGetGreetingFormat(), fText("label_hello_player"));
  EXPECT_TRUE(fSavedNames().empty());
  EXPECT_LT(fChangedIn(nobody, fScreen(), kGreetingLeft, kGreetingTop, kGreetingRight, kGreetingBottom), 20)
      << "the greeting is the one without a name again";
}

// Names as people write them: blanks, a hyphen and an accented letter (this
// one composed, so it arrives as text without a key of its own) are taken,
// and Enter answers OK. A name at its fifteen characters refuses the next key
// and says so in the line's error colour until the line changes; Escape
// leaves without a profile.
TEST_F(TitleScreens, NamesTakeBlanksHyphensAndAccentsEnterAcceptsEscapeCancelsAndTheLimitShows) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Title_Top"));
  // Without a player the options ask a name first.
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players_EditBox"));
  fType("Jean");
  fPressKey(SDL_SCANCODE_MINUS, "-");
  fType("Luc");
  fPressKey(SDL_SCANCODE_SPACE, " ");
  fType("Zo");
  sdltest::fPushText("\xc3\xab");  // ë
  fDeliver();
  fPressKey(SDL_SCANCODE_SPACE, " ");
  fType("2");
  const std::wstring name = L"Jean-Luc Zo\u00eb 2";
  EXPECT_EQ(fEntry()->fGetText(), name);
  fShot("players_entry_accented_name");
  fPressKey(SDL_SCANCODE_RETURN);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  ASSERT_NE(fCurrent(), nullptr);
  EXPECT_EQ(fCurrent()->fGetName(), name);
  EXPECT_EQ(fSavedNames(), std::vector<std::wstring>{name});
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_KEEP);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Options"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Title_Top"));
  fClickChangePlayer();
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players"));
  EXPECT_EQ(fListed(), std::vector<std::wstring>{name});
  fShot("players_accented_name");

  fClickControl("Players", game::PZ_WINDOW_PLAYERS::ID_NEW);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players_EditBox"));
  auto* line = dynamic_cast<MC_GUI_LINEBOX*>(fControl("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_LINE));
  ASSERT_NE(line, nullptr);
  const MRV_GF::G_WINDOW_EDITBOX* entry = fEntry();
  fType("Abcdefghijklmno");
  EXPECT_EQ(line->textColor.fToARGB(), entry->fGetTextColor().fToARGB());
  fType("p");
  EXPECT_EQ(fEntry()->fGetText(), L"Abcdefghijklmno");
  EXPECT_EQ(line->textColor.fToARGB(), entry->fGetTextColorError().fToARGB()) << "the refused key shows";
  const MS_VECTOR2 at = fControlCentre("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_LINE);
  EXPECT_GT(
      fPixelsNear(fScreen(), entry->fGetTextColorError().fToARGB(), static_cast<int>(at.x) - 200,
                  static_cast<int>(at.y) - 20, static_cast<int>(at.x) + 200, static_cast<int>(at.y) + 20),
      40)
      << "the full name shows in the error colour";
  fShot("players_entry_full");
  fPressKey(SDL_SCANCODE_BACKSPACE);
  EXPECT_EQ(fEntry()->fGetText(), L"Abcdefghijklmn");
  EXPECT_EQ(line->textColor.fToARGB(), entry->fGetTextColor().fToARGB());
  fPressKey(SDL_SCANCODE_ESCAPE);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Players_EditBox"));
  EXPECT_EQ(fListed(), std::vector<std::wstring>{name});
  EXPECT_EQ(fSavedNames(), std::vector<std::wstring>{name});
}

// A name keeps no spaces at its ends: "Zoë " followed by a letter the
// fonts cannot draw (which does nothing) makes the player "Zoë", and then
// "Zoë" is taken, while "   Ana" makes "Ana".
TEST_F(TitleScreens, NamesAreKeptWithoutTheSpacesAtTheirEnds) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Title_Top"));
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players_EditBox"));
  fType("Zo");
  sdltest::fPushText("\xc3\xab");  // ë
  fDeliver();
  fPressKey(SDL_SCANCODE_SPACE, " ");
  sdltest::fPushText("\xe6\x9d\x8e");  // a CJK letter, in none of the fonts
  fDeliver();
  EXPECT_EQ(fEntry()->fGetText(), L"Zo\u00eb ");
  fPressKey(SDL_SCANCODE_RETURN);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  ASSERT_NE(fCurrent(), nullptr);
  EXPECT_EQ(fCurrent()->fGetName(), L"Zo\u00eb");
  EXPECT_EQ(fSavedNames(), std::vector<std::wstring>{L"Zo\u00eb"});
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_KEEP);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Options"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Title_Top"));
  fClickChangePlayer();
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players"));

  fClickControl("Players", game::PZ_WINDOW_PLAYERS::ID_NEW);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players_EditBox"));
  fType("Zo");
  sdltest::fPushText("\xc3\xab");
  fDeliver();
  fClickControl("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_OK);
  fRunFrames(30);
  EXPECT_TRUE(fIsIdleOn("Players_EditBox")) << "the same name as Zo\u00eb's refused";
  EXPECT_TRUE(fIsTakenNameShown());
  fErase(3);
  for (int i = 0; i < 3; ++i) fPressKey(SDL_SCANCODE_SPACE, " ");
  fType("Ana");
  fClickControl("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_OK);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Players_EditBox"));
  EXPECT_EQ(fListed(), (std::vector<std::wstring>{L"Zo\u00eb", L"Ana"}));
  EXPECT_EQ(fSavedNames(), (std::vector<std::wstring>{L"Zo\u00eb", L"Ana"}));
}

// The studio splash stays long enough to be read; a key skips it at once,
// and the title follows.
TEST_F(TitleScreens, TheStudioSplashStaysASecondAndAKeySkipsIt) {
  ASSERT_NO_FATAL_FAILURE(fLaunch());
  game::G_LOADER_SCREEN* loader = game::fGetLoaderScreen();
  ASSERT_NE(loader, nullptr);
  ASSERT_EQ(loader->fGetSplashCount(), 1u);
  EXPECT_GE(loader->fGetTimePerSplash(), 1.0f);
  fRunSeconds(0.9f);
  ASSERT_EQ(game::fGetLoaderScreen(), loader);
  EXPECT_EQ(loader->fGetCurrentSplash(), 0u) << "the splash went before it could be read";
  fShot("studio_splash");
  fPressKey(SDL_SCANCODE_SPACE);
  EXPECT_TRUE(game::fGetLoaderScreen() == nullptr || loader->fGetCurrentSplash() == 1u)
      << "a key skips the splash";
  ASSERT_TRUE(fRunUntilLoaded()) << "the game never finished loading";
  ASSERT_TRUE(fRunUntil([] { return fIsIdleOn("Title"); }, 1500)) << "the title never came";
}

TEST_F(TitleScreens, PlayersWindowMakesNoMoreProfilesThanItsListHoldsRows) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  // One profile short of the list's rows, made before the player comes.
  for (const wchar_t* name : {L"Ann", L"Bob", L"Cy", L"Dee", L"Eve", L"Fay"})
    ASSERT_NE(fManager()->fCreatePlayer(name), nullptr);
  fManager()->fSelectPlayer(game::fGetPlayerList()->fFind(L"Cy"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Title_Top"));
  fClickChangePlayer();
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players"));
  ASSERT_EQ(fList()->maxItems, 7u);
  EXPECT_EQ(fListSelection(), L"Cy") << "the current player is the one selected";
  EXPECT_FALSE(fIsDisabled("Players", game::PZ_WINDOW_PLAYERS::ID_NEW));

  fClickControl("Players", game::PZ_WINDOW_PLAYERS::ID_NEW);
  ASSERT_NO_FATAL_FAILURE(fEnterName("Gus"));
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Players_EditBox"));
  EXPECT_EQ(fList()->fGetItemCount(), 7);
  EXPECT_TRUE(fIsDisabled("Players", game::PZ_WINDOW_PLAYERS::ID_NEW)) << "a full list takes no new profile";
  fShot("players_full");
  fClickControl("Players", game::PZ_WINDOW_PLAYERS::ID_NEW);
  fRunFrames(20);
  EXPECT_FALSE(fWindows()->fIsShown("Players_EditBox"));

  fClickListRow(6);
  ASSERT_NO_FATAL_FAILURE(fDeleteSelected(true, L"Gus"));
  EXPECT_EQ(fList()->fGetItemCount(), 6);
  EXPECT_FALSE(fIsDisabled("Players", game::PZ_WINDOW_PLAYERS::ID_NEW));
  EXPECT_EQ(fCurrent()->fGetName(), L"Cy");
}

TEST_F(TitleScreens, OptionsVolumesAreHeardAtOnceTakenBackOrKeptAndTheHelpPagesTurn) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  // Without a player the options ask for a name first; Cancel there opens nothing.
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Players_EditBox"));
  fType("Cy");
  fClickControl("Players_EditBox", MRV_GF::G_WINDOW_EDITBOX::ID_CANCEL);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Players_EditBox"));
  EXPECT_FALSE(fWindows()->fIsShown("Options"));
  EXPECT_EQ(fCurrent(), nullptr);
  EXPECT_EQ(game::fGetPlayerList()->fGetCount(), 0);
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fEnterName("Cy"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  game::PZ_PLAYER* cy = fCurrent();
  ASSERT_NE(cy, nullptr);
  EXPECT_EQ(cy->fGetName(), L"Cy");
  const float music = cy->fGetMusicVolume();
  const float sound = cy->fGetSoundVolume();
  EXPECT_NEAR(fSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC)->fGetValue(), music / 100.0f, 0.01f);
  EXPECT_NEAR(fSlider(game::PZ_WINDOW_OPTIONS::ID_SOUND)->fGetValue(), sound / 100.0f, 0.01f);
  EXPECT_FLOAT_EQ(fGain("music"), music / 100.0f);
  EXPECT_FLOAT_EQ(fGain("sounds"), sound / 100.0f);
  fShot("options");

  // Music down to silence, sound up to full, heard while the thumbs move.
  ASSERT_NO_FATAL_FAILURE(fDragSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC, 0.0f, "music"));
  ASSERT_NO_FATAL_FAILURE(fDragSlider(game::PZ_WINDOW_OPTIONS::ID_SOUND, 1.0f, "sounds"));
  EXPECT_FLOAT_EQ(cy->fGetMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(cy->fGetSoundVolume(), 100.0f);
  // The game's own pointer off: the system's shows instead.
  ASSERT_TRUE(fIsTicked(game::PZ_WINDOW_OPTIONS::ID_CURSOR));
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR);
  EXPECT_FALSE(fIsTicked(game::PZ_WINDOW_OPTIONS::ID_CURSOR));
  EXPECT_FALSE(cy->fGetGameCursor());
  EXPECT_FALSE(fManager()->fIsEnabled());
  EXPECT_TRUE(mcWINDOW->fIsCursorShown());
  fShot("options_volumes_moved");

  // Cancel: the volumes of the opening come back, and nothing is written.
  const fs::file_time_type savedAt = fs::last_write_time(fUserFolder() / "players.save");
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_RESTORE);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Options"));
  EXPECT_FLOAT_EQ(cy->fGetMusicVolume(), music);
  EXPECT_FLOAT_EQ(cy->fGetSoundVolume(), sound);
  EXPECT_FLOAT_EQ(fGain("music"), music / 100.0f);
  EXPECT_FLOAT_EQ(fGain("sounds"), sound / 100.0f);
  EXPECT_TRUE(cy->fGetGameCursor());
  EXPECT_TRUE(fManager()->fIsEnabled());
  EXPECT_FALSE(mcWINDOW->fIsCursorShown());
  EXPECT_EQ(fs::last_write_time(fUserFolder() / "players.save"), savedAt);
  EXPECT_FLOAT_EQ(fSavedMusic(L"Cy"), music);

  // OK: the new volumes stay, are saved, and the next opening shows them.
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  EXPECT_NEAR(fSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC)->fGetValue(), music / 100.0f, 0.01f);
  ASSERT_NO_FATAL_FAILURE(fDragSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC, 0.25f, "music"));
  ASSERT_NO_FATAL_FAILURE(fDragSlider(game::PZ_WINDOW_OPTIONS::ID_SOUND, 0.75f, "sounds"));
  const float keptMusic = cy->fGetMusicVolume();
  const float keptSound = cy->fGetSoundVolume();
  EXPECT_NEAR(keptMusic, 25.0f, 1.0f);
  EXPECT_NEAR(keptSound, 75.0f, 1.0f);
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_KEEP);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Options"));
  EXPECT_FLOAT_EQ(fGain("music"), keptMusic / 100.0f);
  EXPECT_FLOAT_EQ(fGain("sounds"), keptSound / 100.0f);
  EXPECT_FLOAT_EQ(fSavedMusic(L"Cy"), keptMusic);
  EXPECT_FLOAT_EQ(fSavedSound(L"Cy"), keptSound);
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  EXPECT_NEAR(fSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC)->fGetValue(), keptMusic / 100.0f, 0.01f);
  EXPECT_NEAR(fSlider(game::PZ_WINDOW_OPTIONS::ID_SOUND)->fGetValue(), keptSound / 100.0f, 0.01f);

  // Help over the options: four pages, turned one at a time with their dots.
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_HELP);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Help"));
  auto* help = dynamic_cast<game::PZ_WINDOW_HELP*>(fWindows()->fFind("Help"));
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->fGetPages(), nullptr);
  ASSERT_NE(help->fGetDots(), nullptr);
  const int pages = help->fGetPages()->fGetPageCount();
  ASSERT_EQ(pages, 4);
  EXPECT_EQ(help->fGetPages()->fGetCurrentPage(), 0);
  EXPECT_TRUE(fIsDisabled("Help", game::PZ_WINDOW_HELP::ID_PREV));
  EXPECT_FALSE(fIsDisabled("Help", game::PZ_WINDOW_HELP::ID_NEXT));
  // Each page shows its own example board, never a pack's picture.
  for (int page = 0; page < pages; ++page) {
    const auto* item = static_cast<const game::gHelpItem*>(help->fGetPages()->fGetItem(page));
    const auto* picture = dynamic_cast<const MC_GUI_IMAGE*>(item->fGetGui()->fFindById(kHelpPicture));
    ASSERT_NE(picture, nullptr) << page;
    EXPECT_EQ(picture->fGetTextureName(), "data/share/image/gui help_" + std::to_string(page + 1) + ".png");
  }
  fShot("help_page_1");
  GlPixels last = fScreen();
  for (int page = 1; page < pages; ++page) {
    fClickControl("Help", game::PZ_WINDOW_HELP::ID_NEXT);
    fRunFrames(5);
    EXPECT_EQ(help->fGetPages()->fGetCurrentPage(), page);
    EXPECT_EQ(help->fGetDots()->fGetCurrent(), page);
    EXPECT_FALSE(fIsDisabled("Help", game::PZ_WINDOW_HELP::ID_PREV));
    const GlPixels now = fScreen();
    EXPECT_GT(fChangedIn(last, now, 262, 214, 762, 500), 1000)
        << "page " << page + 1 << " shows something else";
    last = now;
    fShot("help_page_" + std::to_string(page + 1));
  }
  EXPECT_TRUE(fIsDisabled("Help", game::PZ_WINDOW_HELP::ID_NEXT)) << "no page after the last";
  fClickControl("Help", game::PZ_WINDOW_HELP::ID_NEXT);
  fRunFrames(5);
  EXPECT_EQ(help->fGetPages()->fGetCurrentPage(), pages - 1);
  fClickControl("Help", game::PZ_WINDOW_HELP::ID_PREV);
  fRunFrames(5);
  EXPECT_EQ(help->fGetPages()->fGetCurrentPage(), pages - 2);
  EXPECT_EQ(help->fGetDots()->fGetCurrent(), pages - 2);
  EXPECT_FALSE(fIsDisabled("Help", game::PZ_WINDOW_HELP::ID_NEXT));

  // Closed: back on the options, which still hold the kept volumes.
  fClickControl("Help", game::PZ_WINDOW_HELP::ID_CLOSE);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Help"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  // The credits, closed by their own button.
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_CREDITS);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Credits"));
  fShot("credits");
  // The text keeps clear of the panel's border, whose inner lines stand at
  // x 240 and 784.
  const std::pair<int, int> text = fSpan(fScreen(), kPanelText, 242, 300, 782, 420, false);
  ASSERT_GE(text.first, 0);
  EXPECT_GE(text.first, 240 + 24) << "the credits touch the panel's left border";
  EXPECT_LE(text.second, 784 - 24) << "the credits touch the panel's right border";
  fClickControl("Credits", game::PZ_WINDOW_OPTIONS::ID_CREDITS_CLOSE);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Credits"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_RESTORE);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Options"));
  EXPECT_FLOAT_EQ(fGain("music"), keptMusic / 100.0f);
}

// The music thumb is held when the window is minimised, and the button goes
// up while the window is away. Back, the pointer passing over the slider with
// no button down leaves the thumb and the volume where the drag left them;
// the next press and drag move it again.
TEST_F(TitleScreens, AVolumeDragCutByAFocusLossStaysWhereItWasUntilTheNextDrag) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fEnterName("Di"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  MC_GUI_SIMPLE_SLIDER* slider = fSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC);
  ASSERT_NE(slider, nullptr);
  const MS_VECTOR2 centre = fControlCentre("Options", game::PZ_WINDOW_OPTIONS::ID_MUSIC);
  const auto xFor = [&](float value) {
    return static_cast<int>(centre.x + slider->fGetTravel() * (value - 0.5f));
  };
  const int y = static_cast<int>(centre.y);
  fMoveTo(xFor(slider->fGetValue()), y);
  fPressButton(true, 1, xFor(slider->fGetValue()), y);
  fMoveTo(xFor(0.25f), y);
  ASSERT_NEAR(slider->fGetValue(), 0.25f, 0.02f);

  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  fDeliver();
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  sdltest::fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  fDeliver();
  const float kept = slider->fGetValue();
  const float keptGain = fGain("music");
  for (const float over : {0.5f, 0.9f}) fMoveTo(xFor(over), y);
  EXPECT_FALSE(slider->fIsDragging());
  EXPECT_FLOAT_EQ(slider->fGetValue(), kept) << "the thumb follows a pointer with no button down";
  EXPECT_FLOAT_EQ(fGain("music"), keptGain);
  fShot("options_music_after_focus_loss");

  ASSERT_NO_FATAL_FAILURE(fDragSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC, 0.75f, "music"));
}

// A press held on a check box when the focus goes, or when the window is
// hidden or minimised with no word of the focus, is ended with it: the pointer
// leaving the box and coming back with no button down finds it unpressed, a
// release that reaches the game after the window comes back does not tick
// it, and the next click is a whole click of its own.
class TitleScreensGoneAway : public TitleScreens, public ::testing::WithParamInterface<int> {};

TEST_P(TitleScreensGoneAway, APressCutByTheWindowGoingAwayIsNotCompletedByALaterRelease) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fEnterName("Di"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  const bool ticked = fIsTicked(game::PZ_WINDOW_OPTIONS::ID_CURSOR);
  const auto* box =
      dynamic_cast<const MC_GUI_CHECKBOX5*>(fControl("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR));
  ASSERT_NE(box, nullptr);
  const MS_VECTOR2 centre = fControlCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR);
  const int x = static_cast<int>(centre.x);
  const int y = static_cast<int>(centre.y);
  fMoveTo(x, y);
  fPressButton(true, 1, x, y);
  ASSERT_TRUE(box->fIsPressed());

  ASSERT_NO_FATAL_FAILURE(fGoAwayAndBack(GetParam()));
  EXPECT_FALSE(box->fIsPressed()) << "the press outlived the window going away";
  fMoveTo(x, y + 32);  // between the two check boxes
  fMoveTo(x, y);
  EXPECT_FALSE(box->fIsPressed());
  EXPECT_NE(box->fGetState(), CS_PRESSED) << "back over the box with no button down, it shows pressed";
  fPressButton(false, 1, x, y);
  EXPECT_EQ(fIsTicked(game::PZ_WINDOW_OPTIONS::ID_CURSOR), ticked) << "a release alone ticked the box";

  fPressButton(true, 1, x, y);
  fPressButton(false, 1, x, y);
  EXPECT_NE(fIsTicked(game::PZ_WINDOW_OPTIONS::ID_CURSOR), ticked) << "a fresh click did not tick the box";
}

INSTANTIATE_TEST_SUITE_P(WaysAway, TitleScreensGoneAway,
                         ::testing::Values(SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN,
                                           SDL_WINDOWEVENT_MINIMIZED),
                         [](const ::testing::TestParamInfo<int>& way) { return fWayAwayName(way.param); });

// The engine's services live as long as their process: the first session
// runs in a process of its own, the next start in this one on the same
// per-user folder.
TEST_F(TitleScreens, FullScreenTickedIsAppliedAtOnceTakenBackOrKeptForTheNextStart) {
  fInFreshProgram([&] {
    ASSERT_EQ(fRunInChild([this] { fChooseFullScreenAndKeepIt(); }), 0) << "the first session failed";
    EXPECT_EQ(fSavedFullscreen(), 1);

    // Started again, the game opens full screen and the options show it ticked.
    ASSERT_NO_FATAL_FAILURE(fStart());
    EXPECT_TRUE(game::fIsFullscreen());
    EXPECT_TRUE(fWindowIsFullscreen());
    fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
    EXPECT_TRUE(fIsTicked(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN));
    fShot("options_fullscreen_next_start");
    // Unticked and kept: a window again, and stored so.
    fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN);
    EXPECT_FALSE(fWindowIsFullscreen());
    fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_KEEP);
    ASSERT_NO_FATAL_FAILURE(fSettleOff("Options"));
    EXPECT_FALSE(game::fIsFullscreen());
    EXPECT_EQ(fSavedFullscreen(), 0);
  });
}

void TitleScreens::fChooseFullScreenAndKeepIt() {
  ASSERT_NO_FATAL_FAILURE(fStart());
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fEnterName("Dee"));
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  // The offscreen desktop is large enough for the choice to be offered.
  ASSERT_TRUE(fControl("Options", game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN)->fIsVisible());
  EXPECT_TRUE(fControl("Options", game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN_CAPTION)->fIsVisible());
  EXPECT_FALSE(fIsTicked(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN));
  EXPECT_FALSE(fWindowIsFullscreen());
  EXPECT_EQ(fSavedFullscreen(), 0) << "the new player's save wrote the setting";

  // Ticked: the window goes full screen at once; Cancel takes it back.
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN);
  EXPECT_TRUE(fIsTicked(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN));
  EXPECT_TRUE(game::fIsFullscreen());
  EXPECT_TRUE(fWindowIsFullscreen());
  fShot("options_fullscreen_on");
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_RESTORE);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Options"));
  EXPECT_FALSE(game::fIsFullscreen());
  EXPECT_FALSE(fWindowIsFullscreen());
  EXPECT_EQ(fSavedFullscreen(), 0) << "Cancel writes nothing";

  // Ticked again and kept: stored in the user's settings.
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
  EXPECT_FALSE(fIsTicked(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN));
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN);
  fClickControl("Options", game::PZ_WINDOW_OPTIONS::ID_KEEP);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Options"));
  EXPECT_TRUE(game::fIsFullscreen());
  EXPECT_TRUE(fWindowIsFullscreen());
  EXPECT_EQ(fSavedFullscreen(), 1);
  fShot("title_fullscreen");
}

// The windows reached from the title hold no pictures while the title is up:
// each takes them when it is first shown, and the first frame that shows the
// window is the very frame a later opening shows (it waits for no picture).
TEST_F(TitleScreens, WindowsReachedFromTheTitleTakeTheirPicturesWhenFirstShownWithNoBlankFrame) {
  ASSERT_NO_FATAL_FAILURE(fStart());
  for (const char* name : {"Options", "Confirm_Exit", "Players", "Packs", "Packs_Menu", "Trophy", "Levels"}) {
    const MRV_GF::G_WINDOW* window = fWindows()->fFind(name);
    ASSERT_NE(window, nullptr) << name;
    EXPECT_FALSE(window->fIsLoaded()) << name << " holds its pictures before it was ever shown";
  }
  // The exit question opened from a still title with the pointer parked in a
  // corner: how many frames until the screen first changes, and that frame.
  struct sFirstSight {
    size_t frames = 0;
    GlPixels screen;
  };
  const auto opening = [] {
    fMoveTo(4, 4);
    fRunFrames(30);
    const GlPixels still = fScreen();
    fClickControl("Title", game::PZ_WINDOW_TITLE::ID_EXIT);
    sFirstSight sight;
    for (sight.frames = 1; sight.frames <= 60; ++sight.frames) {
      sight.screen = fScreen();
      if (sight.screen.argb != still.argb) break;
    }
    return sight;
  };
  const sFirstSight first = opening();
  ASSERT_LE(first.frames, 60u) << "the exit question never showed";
  EXPECT_TRUE(fWindows()->fFind("Confirm_Exit")->fIsLoaded());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Confirm_Exit"));
  fShot("exit_question_first_opening");
  fRunFrames(5);
  fClickControl("Confirm_Exit", MRV_GF::G_WINDOW_CONFIRM::ID_NO);
  ASSERT_NO_FATAL_FAILURE(fSettleOff("Confirm_Exit"));
  const sFirstSight again = opening();
  EXPECT_EQ(first.frames, again.frames);
  EXPECT_TRUE(first.screen.argb == again.screen.argb)
      << "the first opening's first frame differs from a later one's";
}

}  // namespace
