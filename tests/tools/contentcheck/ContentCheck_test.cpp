// The content check over the staged game data: the real tree passes, and breaking one
// reference or rule of each kind in a copy of it makes the check fail with a message that
// names the file and the fault.
#include "tools/contentcheck/ContentCheck.h"

#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_RESOURCE.h"
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using contentkit::ResourceTree;

namespace {

// Loads the staged resources once, with the game's password, into a function-local static that all
// tests share; a test that changes the tree works on a copy. A load problem is charged to
// whichever test calls first, and problems.front() is only evaluated when the expectation fails,
// that is when the list is not empty.
const ResourceTree& fStagedTree() {
  static const ResourceTree tree = [] {
    std::vector<std::string> problems;
    ResourceTree loaded =
        ResourceTree::fLoad(NONOGRAM_BINARY_DIR "/Resources", MRV::fGetArchivePassword(), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return loaded;
  }();
  return tree;
}

// One problem per line, each ending in a newline; the same form is compared exactly in
// FindsNamesByTheGamesLookupRules.
std::string fJoin(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// The unaltered tree must give no problem at all; on failure every problem is printed.
TEST(ContentCheck, TheStagedTreePasses) {
  const contentkit::CheckReport report = contentkit::fCheckContent(fStagedTree());
  EXPECT_TRUE(report.problems.empty()) << fJoin(report.problems);
}

// One fault: in the file `file` of `group`, the first `from` becomes `to` (an empty `to`
// with `remove` drops the file); the check must report a line holding every `expect`.
struct Fault {
  // Label of the fault and also the source of its test name, so it must stay unique once its
  // non-alphanumeric characters become underscores.
  const char* kind;
  // Group and file name that locate the edited file in the tree.
  const char* group;
  const char* file;
  // Null removes the file; an empty text makes to the file's whole content; any other text is
  // searched for and only its first occurrence becomes to.
  const char* from;
  const char* to;
  // Every part must occur in one and the same problem line; parts spread over several lines do not
  // count.
  std::vector<std::string> expect;
};

// Groups that most of the faults edit.
const char* kOther = "data/share/main/other";
const char* kLook = "data/share/main/GameProcess";

// One parameterized test per entry. For example "picture missing" turns the first "gui white.png"
// in w_fade.xml into "gui black.png" and needs a line holding w_fade.xml, black.png and "has no
// file"; "curtain missing" has a null from and so deletes w_fade.xml. The level entries turn
// position=" into a new position plus was=", so the old value moves to another attribute and the
// element keeps a single position.
const Fault kFaults[] = {
    {"picture missing",
     kOther,
     "w_fade.xml",
     "gui white.png",
     "gui black.png",
     {"w_fade.xml", "black.png", "has no file"}},
    {"two blanks in a name",
     kOther,
     "w_c_exit.xml",
     "gui panel_dialog.png",
     "gui panel dialog.png",
     {"w_c_exit.xml", "exactly one blank"}},
    {"group not registered",
     kOther,
     "sound.xml",
     "data/share/sound click.ogg",
     "data/sound click.ogg",
     {"sound.xml", "\"data/sound\" is not registered"}},
    {"text key missing",
     kOther,
     "w_c_exit.xml",
     "TEXT=\"msg_exit\"",
     "TEXT=\"msg_quit\"",
     {"w_c_exit.xml", "msg_quit", "etwas"}},
    {"format lacks its placeholder",
     "data/en",
     "strings.xml",
     "for %s coins",
     "for %d coins",
     {"msg_buy_pack", "one %s"}},
    {"stray percent sign in a format",
     "data/en",
     "strings.xml",
     "Hello, %s!",
     "Hello, %s! 100%!",
     {"label_hello_player_with_name", "%%"}},
    {"window name twice",
     kOther,
     "w_c_nomoney.xml",
     "_name=\"Confirm_NoMoney\"",
     "_name=\"Confirm_Exit\"",
     {"Confirm_Exit", "appears twice"}},
    {"window of the wrong class",
     kOther,
     "w_c_exit.xml",
     "\"G_WINDOW_CONFIRM\"",
     "\"G_WINDOW_SIMPLE\"",
     {"Confirm_Exit", "must be of class G_WINDOW_CONFIRM"}},
    {"unknown window class",
     kOther,
     "w_fade.xml",
     "\"G_WINDOW_SIMPLE\"",
     "\"G_WINDOW_PLAIN\"",
     {"w_fade.xml", "G_WINDOW_PLAIN", "skipped"}},
    {"curtain missing", kOther, "w_fade.xml", nullptr, nullptr, {"Fade_Transition"}},
    {"frame backdrop missing",
     kOther,
     "w_back.xml",
     "_name=\"Back\"",
     "_name=\"Backdrop\"",
     {"no window \"Back\""}},
    {"window the code only looks for missing",
     kOther,
     "w_stars.xml",
     "_name=\"Stars\"",
     "_name=\"Star_Count\"",
     {"no window \"Stars\""}},
    {"font lacks a character",
     "data/en",
     "strings.xml",
     "Pixel Cross",
     "Pixel Cross \xE2\x98\x83",
     {"fonts.xml", "lacks characters", "\xE2\x98\x83"}},
    {"animation grid of zero",
     kLook,
     "effects.xml",
     "grid=\"8 1\" frames=\"8\" fps=\"24\"",
     "grid=\"0 1\" frames=\"8\" fps=\"24\"",
     {"effects.xml", "sprite_anim", "at least 1"}},
    {"animation grid that does not fit",
     kLook,
     "numbers.xml",
     "grid=\"6 1\"",
     "grid=\"7 1\"",
     {"numbers.xml", "does not split"}},
    {"level board over a control",
     "data/levels/pack1",
     "01.xml",
     "position=\"",
     "position=\"100 400\" was=\"",
     {"pack1 01.xml", "the board with its frame", "lies over the tool switch"}},
    {"level board out of the play area",
     "data/levels/pack1",
     "02.xml",
     "position=\"",
     "position=\"600 1400\" was=\"",
     {"pack1 02.xml", "reaches out of the play area"}},
    {"level under the tutorial panel",
     "data/levels/pack1",
     "01.xml",
     "position=\"",
     "position=\"600 320\" was=\"",
     {"pack1 01.xml", "the column clue panel", "lies over the tutorial's IMAGE 1"}},
    {"level clue numbers touch",
     "data/levels/pack4",
     "01.xml",
     "elSize=\"",
     "elSize=\"20 20\" was=\"",
     {"pack4 01.xml", "the clue numbers", "side by side", "they need 4"}},
    {"stroke count off its mark",
     kLook,
     "ambient.xml",
     "shift=\"0 0\"",
     "shift=\"0 9\"",
     {"pack", "<selection_yes>: the stroke's count", "out of its mark's inside", "within the mark's ring"}},
    {"stroke count too large for the smallest cells",
     kLook,
     "ambient.xml",
     "font=\"sans_14\"",
     "font=\"bold_32\"",
     {"pack4", "the stroke's count 1", "26-pixel cells"}},
    {"control picture missing",
     kLook,
     "pause.xml",
     "game pause_btn.png",
     "game no_such_button.png",
     {"the game screen", "the pause button", "not measured"}},
    {"clue numbers of a row touch",
     kLook,
     "numbers.xml",
     "interval=\"22\"",
     "interval=\"14\"",
     {"levels/pack", "the clue numbers", "in one row"}},
    {"level breaks the level rules",
     "data/levels/pack1",
     "02.xml",
     "bonuses=\"1\"",
     "bonuses=\"99\"",
     {"02.xml", "bonuses"}},
    {"level file missing",
     "data/levels/pack2",
     "05.xml",
     nullptr,
     nullptr,
     {"data/levels/pack2 05.xml", "missing"}},
    {"decoration before a button",
     kOther,
     "w_c_exit.xml",
     "panel_dialog.png\" ENABLE=\"false\"",
     "panel_dialog.png\"",
     {"w_c_exit.xml", "IMAGE 1", "BUTTON5 3", "ENABLE"}},
    {"sliding page list without a turn time",
     kOther,
     "pl_test.xml",
     "",
     "<list turn_type=\"SLIDE_HORIZONTAL\"/>",
     {"pl_test.xml", "turn_time"}},
    {"notice that cannot close",
     kOther,
     "w_c_nomoney.xml",
     "<BUTTON5 ID=\"3\"",
     "<BUTTON5 ID=\"7\"",
     {"Confirm_NoMoney", "can never be closed"}},
    {"broken XML", kOther, "w_c_packlock.xml", "</window>", "", {"w_c_packlock.xml", "does not parse"}},
    {"named file missing", kOther, "gCursor.xml", nullptr, nullptr, {"gCursor.xml", "missing"}},
    {"sound the code plays missing",
     kOther,
     "sound.xml",
     "name=\"errorclick\"",
     "name=\"error_click\"",
     {"sound.xml", "errorclick"}},
    {"one music track",
     kOther,
     "sound.xml",
     "<s name=\"m02\" path=\"data/share/sound music_bright.ogg\" streamed=\"true\" cnt_buffers=\"2\"/>",
     "",
     {"sound.xml", "two tracks"}},
    {"sound that does not decode",
     "data/share/sound",
     "cell_fill.ogg",
     "vorbis",
     "garbge",
     {"sound.xml", "cell_fill.ogg", "does not decode"}},
    {"window sound missing",
     kOther,
     "w_c_exit.xml",
     "sound=\"click\"",
     "sound=\"clack\"",
     {"w_c_exit.xml", "clack"}},
    {"trophy with two conditions",
     kOther,
     "trophies.xml",
     "<condition value_type=\"uint\" operator=\"&gt;=\" value=\"5\"/>",
     "<condition value_type=\"uint\" operator=\"&gt;=\" value=\"5\"/><condition value_type=\"uint\" "
     "operator=\"&gt;=\" value=\"6\"/>",
     {"tr_hint_use", "exactly one condition"}},
    {"trophy threshold of zero",
     kOther,
     "trophies.xml",
     "operator=\"&gt;=\" value=\"5\"",
     "operator=\"&gt;=\" value=\"0\"",
     {"tr_hint_use", "divides by zero"}},
    {"trophy of the wrong type",
     kOther,
     "trophies.xml",
     "value_type=\"int\"",
     "value_type=\"uint\"",
     {"tr_stars_1", "must be int"}},
    {"shop sells what gives nothing",
     kOther,
     "store.xml",
     "name=\"refill_hint\"",
     "name=\"second_chance\"",
     {"store.xml", "second_chance", "nothing"}},
    {"side bar in a late group",
     "data",
     "data.xml",
     "gui ear_tile.png",
     "game cell_yes.png",
     {"data.xml", "ear_tile", "registered only after"}},
    {"cursor picture given once",
     kOther,
     "gCursor.xml",
     "<file>data/share/image/gui cursor.png</file>",
     "",
     {"gCursor.xml", "both"}},
    {"pack ids with a gap",
     kOther,
     "packs_description.xml",
     "id=\"2\"",
     "id=\"5\"",
     {"packs_description.xml", "0, 1, 2"}},
    {"pack without its trophy",
     kOther,
     "trophies.xml",
     "name=\"tr_pack_2\"",
     "name=\"tr_pack_two\"",
     {"trophies.xml", "pack 1", "tr_pack_2", "tr_all_trophy"}},
    {"pack without a tile",
     kOther,
     "pl_packs.xml",
     "",
     "<list cols=\"2\" rows=\"1\"><pack size=\"260 250\"><GUI/></pack></list>",
     {"pl_packs.xml", "1 pack tiles"}},
    {"first level locked", kOther, "player.xml", "lock=\"false\"", "lock=\"true\"", {"player.xml", "lock"}},
    {"no heart to start with",
     kOther,
     "player.xml",
     "<health increment=\"false\" count=\"5\"",
     "<health increment=\"false\" count=\"0\"",
     {"player.xml", "heart"}},
    {"record time that never drops",
     kOther,
     "player.xml",
     "min_level_time=\"99999\"",
     "min_level_time=\"0\"",
     {"player.xml", "min_level_time"}},
    {"edition lacks a child", kOther, "editions.xml", "<ad file=\"\"/>", "", {"editions.xml", "<ad file"}},
    {"tutorial for an unknown level",
     kOther,
     "tutorial.xml",
     "<level id=\"1\">",
     "<level id=\"999\">",
     {"tutorial.xml", "999", "not in the catalogue"}},
    {"label hot spot as a name",
     kOther,
     "w_c_exit.xml",
     "TEXT=\"msg_exit\"",
     "TEXT=\"msg_exit\" HOT_SPOT=\"HS_MID\"",
     {"w_c_exit.xml", "HOT_SPOT"}},
    {"look file names an unknown font",
     kLook,
     "numbers.xml",
     "font=\"clue_18\"",
     "font=\"clue\"",
     {"numbers.xml", "\"clue\""}},
    {"look file lacks an attribute",
     kLook,
     "ambient.xml",
     "horisontal=",
     "horizontal=",
     {"ambient.xml", "<highlight> lacks horisontal"}},
    {"level folder not registered",
     kOther,
     "resource_list.xml",
     "<r value=\"data/levels/pack3\"/>",
     "",
     {"resource_list.xml", "\"data/levels/pack3\" holds files but is not registered"}},
    {"leaderboard without its id",
     kOther,
     "leaderboard.xml",
     "leaderboard_id=\"pixelcross.stars\"",
     "",
     {"leaderboard.xml", "leaderboard_id"}},
    {"wide label colour in decimals",
     kOther,
     "w_c_exit.xml",
     "FONT_COLOR=\"FF263545\"",
     "FONT_COLOR=\"255 38 53 69\"",
     {"w_c_exit.xml", "WLABEL 2", "hex"}},
    {"window fade colour in hex",
     kOther,
     "w_fade.xml",
     "END_COLOR=\"255 0 0 0\"",
     "END_COLOR=\"FF000000\"",
     {"w_fade.xml", "END_COLOR", "four decimals"}},
    {"hot spot misspelt",
     kOther,
     "screen_loading.xml",
     "<HOT_SPOT>HS_MID</HOT_SPOT>",
     "<HOT_SPOT>HS_MIDDLE</HOT_SPOT>",
     {"screen_loading.xml", "HS_MIDDLE"}},
    {"picture name without its text",
     "data/en",
     "strings.xml",
     "\">pic_heart<",
     "\">pic_hearts<",
     {"pack1 02.xml", "pic_heart", "etwas"}},
    {"level without a picture name",
     "data/levels/pack1",
     "03.xml",
     "name=\"arrow\"",
     "",
     {"pack1 03.xml", "no name"}},
    {"help page text empty",
     "data/en",
     "strings.xml",
     "Cross out the cells that must stay empty: switch to the\ncross tool with the button left of the board, "
     "or use\nthe right mouse button, which always does the other tool.",
     "",
     {"pl_help.xml", "help_3", "empty"}},
    {"tutorial text empty",
     "data/en",
     "strings.xml",
     "The middle row says 5: all of its cells are filled.\nDraw across the row to fill it.",
     "",
     {"tutorial.xml", "tut_2", "empty"}},
    {"splash too short to read",
     kOther,
     "screen_loading.xml",
     "time_per_splash=\"1.5\"",
     "time_per_splash=\"0.25\"",
     {"screen_loading.xml", "time_per_splash", "too short"}},
    {"effect speed missing",
     kLook,
     "effects.xml",
     "<end_level_effect speed=\"360\">",
     "<end_level_effect>",
     {"effects.xml", "end_level_effect", "speed"}},
};

// gtest prints a parameter through this overload, so failure output names the fault by its kind
// instead of dumping the struct's bytes.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.kind; }

class ContentFault : public testing::TestWithParam<Fault> {};

// Edits a copy of the shared tree, so no fault reaches another test; the check then runs on that
// copy.
TEST_P(ContentFault, IsReportedByName) {
  const Fault& fault = GetParam();
  ResourceTree tree = fStagedTree();
  if (!fault.from) {
    // fRemove must succeed, so a file missing from the data stops the test instead of the check
    // running on an unchanged tree.
    ASSERT_TRUE(tree.fRemove(fault.group, fault.file)) << fault.file;
  } else if (!*fault.from) {
    // The file's whole content becomes to.
    ASSERT_TRUE(tree.fReplace(fault.group, fault.file, fault.to));
  } else {
    // fBytes points into the copy's own storage, so the replace below changes what the check
    // reads; null means the group has no such file.
    std::string* bytes = tree.fBytes(fault.group, fault.file);
    ASSERT_NE(bytes, nullptr) << fault.file;
    const size_t at = bytes->find(fault.from);
    // A from text no longer in the data stops the test rather than letting the unchanged tree pass
    // as reported.
    ASSERT_NE(at, std::string::npos) << fault.from;
    bytes->replace(at, std::strlen(fault.from), fault.to);
  }
  const std::vector<std::string> problems = contentkit::fCheckContent(tree).problems;
  // Passes when at least one problem line holds all of the expected parts.
  const bool reported = std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
    return std::all_of(fault.expect.begin(), fault.expect.end(),
                       [&](const std::string& part) { return line.find(part) != std::string::npos; });
  });
  EXPECT_TRUE(reported) << "got:\n" << fJoin(problems);
}

// Test names come from kind with each character that is not a letter or digit turned into '_', so
// "two blanks in a name" runs as EachKind/ContentFault.IsReportedByName/two_blanks_in_a_name. The
// cast to unsigned char keeps bytes above 127 valid input for std::isalnum.
INSTANTIATE_TEST_SUITE_P(EachKind, ContentFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) {
                           std::string name;
                           for (const char* c = info.param.kind; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// Takes the splash out of the tree's plain files; the check must then report its path as not a
// plain file.
TEST(ContentCheck, ASplashInsideNoPlainFileIsReported) {
  ResourceTree tree = fStagedTree();
  ASSERT_TRUE(tree.fRemovePlainFile("data/splash/splash_team.png"));
  const std::string problems = fJoin(contentkit::fCheckContent(tree).problems);
  EXPECT_NE(problems.find("splash \"data/splash/splash_team.png\" is not a plain file"), std::string::npos)
      << problems;
}

// Only the problems of a load with the wrong password matter; the tree itself is dropped. An entry
// that does not read with that password, here editions.xml of the other group, must be reported.
TEST(ContentCheck, ArchivesReadWithAnotherPasswordAreReported) {
  std::vector<std::string> problems;
  ResourceTree::fLoad(NONOGRAM_BINARY_DIR "/Resources", "not the password", problems);
  const std::string text = fJoin(problems);
  EXPECT_NE(text.find("data/share/main/other editions.xml: the entry does not read"), std::string::npos)
      << text;
}

// The check resolves names as the engine's repository does: registered in the game's order
// over the staged tree, the repository finds every reference in the same group.
TEST(ContentCheck, ResolvesEveryReferenceWhereTheEnginesRepositoryDoes) {
  // The repository is given relative group paths, so the working folder becomes the binary folder
  // for the test and is restored at the end.
  const fs::path previous = fs::current_path();
  fs::current_path(NONOGRAM_BINARY_DIR);
  {
    // mcFILESYSTEM points at this local object; the inner braces end its life and the repository's
    // before the pointer is cleared below.
    MRV::G_FILE_SYSTEM files;
    MRV::mcFILESYSTEM = &files;
    MRV::MC_REPOSITORY repository{MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker()};
    repository.fSetTextureMaker(nullptr);
    repository.fSetSoundMaker(nullptr);
    const std::string password = MRV::fGetArchivePassword();
    // Registration order: the root group, then data, other and gui with the password, then each
    // group listed in resource_list.xml, and data/en last without a password; each fLoad must
    // return 1.
    EXPECT_EQ(repository.fLoad(""), 1);
    for (const char* group : {"data", "data/share/main/other", "data/share/image/gui"})
      EXPECT_EQ(repository.fLoad(group, password.c_str()), 1) << group;
    // The list comes from the repository itself and is handed back with fReleaseXml once it has
    // been read.
    pugi::xml_document* list = repository.fGetXml("data/share/main/other resource_list.xml");
    ASSERT_NE(list, nullptr);
    for (pugi::xml_node entry : list->document_element().children())
      EXPECT_EQ(repository.fLoad(entry.attribute("value").value(), password.c_str()), 1)
          << entry.attribute("value").value();
    repository.fReleaseXml(list);
    EXPECT_EQ(repository.fLoad("data/en"), 1);

    const contentkit::CheckReport report = contentkit::fCheckContent(fStagedTree());
    // A lower bound, so an empty or near-empty resolved map cannot pass the loop below without
    // checking anything.
    ASSERT_GT(report.resolved.size(), 100u);
    // Each name the check resolved must be found by the repository in the very group the check
    // chose for it.
    for (const auto& [name, group] : report.resolved) {
      MRV::MC_RESOURCE* found = repository.fFind(name);
      ASSERT_NE(found, nullptr) << name;
      EXPECT_EQ(found->container, group) << name;
    }
  }
  MRV::mcFILESYSTEM = nullptr;
  fs::current_path(previous);
}

// The lookup rules on a small tree: registration is not recursive, names hold one blank,
// bare names are searched root first, case counts, archives may be folders.
TEST(ResourceTree, FindsNamesByTheGamesLookupRules) {
  // The process id keeps this folder apart from the folder of another run at the same time.
  const fs::path root = fs::temp_directory_path() / ("content-tree-" + std::to_string(::getpid()));
  auto write = [&](const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  };
  write("game.xml", "<config><lang value=\"en\"/></config>");
  write("same.txt", "root");
  write("data/en/strings.xml", "<Workbook/>");
  // Registers extra; the second entry has no value, and the exact problem list below shows it adds
  // no complaint.
  write("data/share/main/other/resource_list.xml", "<r><e value=\"extra\"/><e/></r>");
  write("extra/same.txt", "extra");
  write("extra/Pic.png", "p");
  write("extra/two words.txt", "blank");
  write("extra/sub/deep.png", "d");
  std::vector<std::string> problems;
  const ResourceTree tree = ResourceTree::fLoad(root.string(), "", problems);
  // The only problem expected: data/share/image/gui is registered although the small tree has no
  // such folder.
  EXPECT_EQ(fJoin(problems), "data/share/image/gui: the group is registered but nothing is there\n");
  // same.txt is in the root and in extra, and the bare name gives the root's copy; Pic.png, only
  // in extra, is still found bare. Lower-case pic.png, a file in extra/sub, a doubled blank, the
  // unregistered groups extra/sub and nogroup, and the empty name all miss. "two words.txt" is
  // found although its first word is no group.
  const struct {
    const char* name;
    const char* bytes;  // null: not found
  } cases[] = {
      {"same.txt", "root"},
      {"extra same.txt", "extra"},
      {"Pic.png", "p"},
      {"extra Pic.png", "p"},
      {"extra pic.png", nullptr},
      {"extra sub/deep.png", nullptr},
      {"deep.png", nullptr},
      {"extra  Pic.png", nullptr},
      {"extra/sub deep.png", nullptr},
      {"two words.txt", "blank"},
      {"nogroup same.txt", nullptr},
      {"data/en strings.xml", "<Workbook/>"},
      {"data/share/main/other resource_list.xml", "<r><e value=\"extra\"/><e/></r>"},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const contentkit::Lookup found = tree.fFind(c.name);
    if (c.bytes) {
      // An unexpected miss prints the reason the tree gives.
      ASSERT_NE(found.bytes, nullptr) << c.name << ": " << found.reason;
      EXPECT_EQ(*found.bytes, c.bytes) << c.name;
    } else {
      EXPECT_EQ(found.bytes, nullptr) << c.name;
      // Every miss must carry a reason.
      EXPECT_FALSE(found.reason.empty()) << c.name;
    }
  }
  fs::remove_all(root);
}

}  // namespace
