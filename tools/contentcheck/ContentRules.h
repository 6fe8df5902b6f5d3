#pragma once
#include <string>
#include <vector>

#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "game/screens/PZ_WINDOW_FINISH.h"
#include "game/screens/PZ_WINDOW_GAME_MENU.h"
#include "game/screens/PZ_WINDOW_HEALTH.h"
#include "game/screens/PZ_WINDOW_HELP.h"
#include "game/screens/PZ_WINDOW_LEVEL.h"
#include "game/screens/PZ_WINDOW_OPTIONS.h"
#include "game/screens/PZ_WINDOW_PACK.h"
#include "game/screens/PZ_WINDOW_PACK_MENU.h"
#include "game/screens/PZ_WINDOW_PLAYERS.h"
#include "game/screens/PZ_WINDOW_SHOP.h"
#include "game/screens/PZ_WINDOW_SUNIME.h"
#include "game/screens/PZ_WINDOW_TITLE.h"
#include "game/screens/PZ_WINDOW_TITLE_TOP.h"
#include "game/screens/PZ_WINDOW_TROPHY.h"
#include "game/screens/PZ_WINDOW_TROPHY_GET.h"

// What the game's code relies on by name: the data must provide each of these.
namespace contentkit::rules {

using game::PZ_WINDOW_FINISH;
using game::PZ_WINDOW_GAME_MENU;
using game::PZ_WINDOW_HEALTH;
using game::PZ_WINDOW_HELP;
using game::PZ_WINDOW_LEVEL;
using game::PZ_WINDOW_OPTIONS;
using game::PZ_WINDOW_PACK;
using game::PZ_WINDOW_PACK_MENU;
using game::PZ_WINDOW_PLAYERS;
using game::PZ_WINDOW_SHOP;
using game::PZ_WINDOW_SUNIME;
using game::PZ_WINDOW_TITLE;
using game::PZ_WINDOW_TITLE_TOP;
using game::PZ_WINDOW_TROPHY;
using game::PZ_WINDOW_TROPHY_GET;
using MRV_GF::G_WINDOW_CONFIRM;
using MRV_GF::G_WINDOW_EDITBOX;

// Files the game opens by name, with or without the edition's help.
inline const std::vector<std::string> kNamedFiles = {
    "game.xml",
    "data data.xml",
    "strings.xml",
    "data/share/main/other editions.xml",
    "data/share/main/other resource_list.xml",
    "data/share/main/other screen_loading.xml",
    "data/share/main/other sound.xml",
    "data/share/main/other packs_description.xml",
    "data/share/main/other gCursor.xml",
    "data/share/font fonts.xml",
    "data/share/main/GameProcess settings.xml",
    "data/share/main/GameProcess effects.xml",
    "data/share/main/GameProcess ambient.xml",
    "data/share/main/GameProcess numbers.xml",
    "data/share/main/GameProcess hint_button.xml",
    "data/share/main/GameProcess pause.xml",
    "data/share/main/GameProcess store_button.xml",
    "data/share/main/GameProcess store_button_empty.xml",
    "data/share/main/GameProcess reset_selection.xml",
};

// Groups registered before "data data.xml" is read: the side-bar textures must be in one.
inline const std::vector<std::string> kEarlyGroups = {"", "data", "data/share/main/other",
                                                      "data/share/image/gui"};

// Children every edition needs, with the attribute each carries.
inline const std::vector<std::pair<std::string, std::string>> kEditionChildren = {
    {"scenes", "file"},
    {"store", "file"},
    {"tutorial", "file"},
    {"trophies", "file"},
    {"ad", "file"},
    {"platform", "type"},
    {"heart", "param"},
    {"pack_logic_stars", "param"},
    {"store_button", "param"},
    {"player", "file"},
    {"free", "param"},
    {"default_player", "param"},
    {"url_file", "param"},
    {"exe_file", "param"},
};

// Window classes the window factory makes.
inline const std::vector<std::string> kWindowClasses = {
    "PZ_WINDOW_TITLE_TOP", "PZ_WINDOW_TITLE",     "PZ_WINDOW_OPTIONS",    "PZ_WINDOW_PACK",
    "PZ_WINDOW_PACK_MENU", "PZ_WINDOW_PLAYERS",   "G_WINDOW_CONFIRM",     "G_WINDOW_EDITBOX",
    "PZ_WINDOW_LEVEL",     "PZ_WINDOW_GAME_MENU", "PZ_WINDOW_CONFIRM_EX", "PZ_WINDOW_HELP",
    "PZ_WINDOW_TROPHY",    "G_WINDOW_SIMPLE",     "PZ_WINDOW_FINISH",     "PZ_WINDOW_TROPHY_GET",
    "PZ_WINDOW_SUNIME",    "PZ_WINDOW_SHOP",      "PZ_WINDOW_HEALTH",
};

// A window the code opens, hides or tests by name: the class it needs ("" for any) and the
// control ids it reacts to or fills. The data must hold every one of them; a test scans the
// game's sources so that no name the code uses is missing here.
struct WindowRule {
  std::string name;
  std::string windowClass;
  std::vector<int> ids;
};

// The controls of a question (the message, yes and no) and of a notice (the message and one button).
inline const std::vector<int> kQuestionIds = {G_WINDOW_CONFIRM::ID_MESSAGE, G_WINDOW_CONFIRM::ID_YES,
                                              G_WINDOW_CONFIRM::ID_NO};
inline const std::vector<int> kNoticeIds = {G_WINDOW_CONFIRM::ID_MESSAGE, G_WINDOW_CONFIRM::ID_YES};
// Controls the windows may go without: the menu bar's training button, the shop's page
// arrows and the level title's pack name (nothing there to show or to turn to).
inline const std::vector<WindowRule> kWindows = {
    {"Fade_Transition", "", {}},
    {"Title",
     "PZ_WINDOW_TITLE",
     {PZ_WINDOW_TITLE::ID_PLAY, PZ_WINDOW_TITLE::ID_OPTIONS, PZ_WINDOW_TITLE::ID_EXIT}},
    {"Title_Top",
     "PZ_WINDOW_TITLE_TOP",
     {PZ_WINDOW_TITLE_TOP::ID_ANCHOR, PZ_WINDOW_TITLE_TOP::ID_CHANGE_PLAYER}},
    {"Options",
     "PZ_WINDOW_OPTIONS",
     {PZ_WINDOW_OPTIONS::ID_KEEP, PZ_WINDOW_OPTIONS::ID_RESTORE, PZ_WINDOW_OPTIONS::ID_HELP,
      PZ_WINDOW_OPTIONS::ID_CREDITS, PZ_WINDOW_OPTIONS::ID_FULLSCREEN, PZ_WINDOW_OPTIONS::ID_CURSOR,
      PZ_WINDOW_OPTIONS::ID_SOUND, PZ_WINDOW_OPTIONS::ID_MUSIC, PZ_WINDOW_OPTIONS::ID_FULLSCREEN_CAPTION}},
    {"Help", "PZ_WINDOW_HELP", {PZ_WINDOW_HELP::ID_CLOSE, PZ_WINDOW_HELP::ID_PREV, PZ_WINDOW_HELP::ID_NEXT}},
    {"Credits", "", {PZ_WINDOW_OPTIONS::ID_CREDITS_CLOSE}},
    {"Players",
     "PZ_WINDOW_PLAYERS",
     {PZ_WINDOW_PLAYERS::ID_LIST, PZ_WINDOW_PLAYERS::ID_NEW, PZ_WINDOW_PLAYERS::ID_DELETE,
      PZ_WINDOW_PLAYERS::ID_SELECT, PZ_WINDOW_PLAYERS::ID_CLOSE}},
    {"Players_EditBox",
     "G_WINDOW_EDITBOX",
     {G_WINDOW_EDITBOX::ID_LINE, G_WINDOW_EDITBOX::ID_OK, G_WINDOW_EDITBOX::ID_CANCEL,
      G_WINDOW_EDITBOX::ID_ERROR}},
    {"Players_Confirm_Del", "PZ_WINDOW_CONFIRM_EX", kQuestionIds},
    {"Confirm_Exit", "G_WINDOW_CONFIRM", kQuestionIds},
    {"Back", "", {}},
    {"Packs_Menu",
     "PZ_WINDOW_PACK_MENU",
     {PZ_WINDOW_PACK_MENU::ID_PACKS, PZ_WINDOW_PACK_MENU::ID_TROPHIES, PZ_WINDOW_PACK_MENU::ID_OPTIONS,
      PZ_WINDOW_PACK_MENU::ID_BACK, PZ_WINDOW_PACK_MENU::ID_SHOP, PZ_WINDOW_PACK_MENU::ID_HELP}},
    {"Sumie", "", {PZ_WINDOW_SUNIME::ID_CURRENCY}},
    {"Stars", "", {PZ_WINDOW_SUNIME::ID_STARS}},
    {"Heart", "PZ_WINDOW_HEALTH", {PZ_WINDOW_HEALTH::ID_HEARTS, PZ_WINDOW_HEALTH::ID_COUNTDOWN}},
    {"Pack_Title", "", {}},
    {"Packs", "PZ_WINDOW_PACK", {PZ_WINDOW_PACK::ID_PREV, PZ_WINDOW_PACK::ID_NEXT}},
    {"Level_Title", "", {}},
    {"Levels", "PZ_WINDOW_LEVEL", {PZ_WINDOW_LEVEL::ID_PREV, PZ_WINDOW_LEVEL::ID_NEXT}},
    {"Trophy_Title", "", {}},
    {"Trophy", "PZ_WINDOW_TROPHY", {PZ_WINDOW_TROPHY::ID_PREV, PZ_WINDOW_TROPHY::ID_NEXT}},
    {"Training", "", {}},
    {"Shop", "PZ_WINDOW_SHOP", {PZ_WINDOW_SHOP::ID_CLOSE, PZ_WINDOW_SHOP::ID_COINS}},
    {"Trophy_Get",
     "PZ_WINDOW_TROPHY_GET",
     {PZ_WINDOW_TROPHY_GET::ID_CLOSE, PZ_WINDOW_TROPHY_GET::ID_ICON, PZ_WINDOW_TROPHY_GET::ID_REWARD}},
    {"FeedBack_Heart", "", {}},
    {"Confirm_NoHealth", "G_WINDOW_CONFIRM", kQuestionIds},
    {"Confirm_Buy_Pack", "G_WINDOW_CONFIRM", kQuestionIds},
    {"Confirm_NoMoney", "G_WINDOW_CONFIRM", kNoticeIds},
    {"Confirm_SaveFailed", "G_WINDOW_CONFIRM", kNoticeIds},
    {"Confirm_PlayersLost", "G_WINDOW_CONFIRM", kNoticeIds},
    {"Confirm_PackLock", "G_WINDOW_CONFIRM", kNoticeIds},
    {"GP_Menu",
     "PZ_WINDOW_GAME_MENU",
     {PZ_WINDOW_GAME_MENU::ID_RESUME, PZ_WINDOW_GAME_MENU::ID_RESTART, PZ_WINDOW_GAME_MENU::ID_LEAVE,
      PZ_WINDOW_GAME_MENU::ID_OPTIONS, PZ_WINDOW_GAME_MENU::ID_SHOP}},
    {"Confirm_Restart_Level", "G_WINDOW_CONFIRM", kQuestionIds},
    {"Confirm_Close_Lvl", "G_WINDOW_CONFIRM", kQuestionIds},
    {"GP_Finish",
     "PZ_WINDOW_FINISH",
     {PZ_WINDOW_FINISH::ID_NEXT, PZ_WINDOW_FINISH::ID_RESTART, PZ_WINDOW_FINISH::ID_LEVELS,
      PZ_WINDOW_FINISH::ID_TIME, PZ_WINDOW_FINISH::ID_HINTS, PZ_WINDOW_FINISH::ID_MISTAKES,
      PZ_WINDOW_FINISH::ID_EARNED, PZ_WINDOW_FINISH::ID_BEST_TIME, PZ_WINDOW_FINISH::ID_LEVEL,
      PZ_WINDOW_FINISH::ID_SCORE}},
    {"Confirm_SecondChance",
     "G_WINDOW_CONFIRM",
     {G_WINDOW_CONFIRM::ID_MESSAGE, G_WINDOW_CONFIRM::ID_YES, G_WINDOW_CONFIRM::ID_CANCEL}},
    {"Confirm_Restart_Finish", "G_WINDOW_CONFIRM", kQuestionIds},
    {"Confirm_Restart_NoHealth", "G_WINDOW_CONFIRM", kNoticeIds},
    {"Confirm_Skip_Tutorial", "G_WINDOW_CONFIRM", kQuestionIds},
    {"GP_FeedBack_Reset", "", {}},
};

// Windows of that list the data leaves out on purpose, as the game runs well without them:
// with "Confirm_SecondChance" present, every loss would ask it instead of the restart questions.
inline const std::vector<std::string> kWindowsLeftOut = {"Confirm_SecondChance"};

// Text keys the code reads itself.
inline const std::vector<std::string> kCodeKeys = {
    "window_title",
    "m_notification_health",
    "label_change_player",
    "label_hello_player_with_name",
    "label_hello_player",
    "label_choose_player",
    "shop_reason_price",
    "shop_reason_limit",
    "shop_reason_in_level",
    "shop_reason_hints_left",
    "shop_reason_hearts_full",
    "shop_owned",
};

// Texts printed as formats: where the key comes from and the directives its text must hold.
struct FormatRule {
  std::string window;  // "" for a key named directly
  int labelId;
  std::string key;                      // for keys named directly
  std::vector<std::string> directives;  // each alternative, e.g. "s" or "" (no directive)
};
inline const std::vector<FormatRule> kFormats = {
    {"", 0, "label_hello_player_with_name", {"s"}},
    {"", 0, "label_hello_player", {"", "s"}},
    {"Confirm_Buy_Pack", G_WINDOW_CONFIRM::ID_MESSAGE, "", {"s"}},
    {"GP_Finish", PZ_WINDOW_FINISH::ID_LEVEL, "", {"i"}},
    {"Trophy_Get", PZ_WINDOW_TROPHY_GET::ID_REWARD, "", {"i"}},
    {"", 0, "shop_owned", {"i"}},
};

// Sounds the code plays by name from the group "sounds".
inline const std::vector<std::string> kCodeSounds = {
    "levelshow", "levelwin", "levelloose", "fulltileclick", "emptytileclick", "errorclick",
};

// Parts of the game screen's look files that the game reads all-or-nothing: the element
// (a path from the root, "" for the root itself) and the attributes it must carry.
struct LookPart {
  std::string file;
  std::string element;
  std::vector<std::string> attributes;
};
inline const std::vector<LookPart> kLookParts = {
    {"settings.xml", "", {"sunime_one", "sunime_bonus", "max_hints"}},
    {"numbers.xml", "numbersLeft", {"font", "font_color", "font_cross", "interval", "shift_first"}},
    {"numbers.xml", "numbersUp", {"font", "font_color", "font_cross", "interval", "shift_first"}},
    {"ambient.xml", "border", {"ul", "up", "ur", "lt", "rt", "dl", "dn", "dr"}},
    {"ambient.xml", "highlight", {"vertical", "horisontal", "font", "font_color", "shift"}},
    {"ambient.xml", "error_panel", {"pos", "grid", "interval", "ping"}},
    {"ambient.xml", "sunime", {"fntName", "fntColor", "fntHotSpot", "pos"}},
    {"effects.xml", "effect_open_cell/yes", {}},
    {"effects.xml", "effect_open_cell/no", {}},
    {"effects.xml", "effect_open_cell/locked", {}},
    {"ambient.xml", "check_mode/CHECKBOX", {"ID", "TEXTURE"}},
    {"pause.xml", "BUTTON5", {"ID", "TEXTURE"}},
    {"store_button.xml", "BUTTON5", {"ID", "TEXTURE"}},
    {"hint_button.xml", "button_sprite", {}},
    {"reset_selection.xml", "sprite", {}},
};

// The shortest time a splash stays on screen, in seconds: long enough to read it.
inline constexpr double kShortestSplash = 1.0;

// Player items the shop may sell: buying these changes the game.
inline const std::vector<std::string> kSellableItems = {"start_hint", "errors", "health", "refill_hint",
                                                        "refill_health"};

// Trophy names the game reports, with the type of the value it reports ("tr_pack_" + n
// for every pack n = 1..N is reported as float).
inline const std::vector<std::pair<std::string, std::string>> kTrophies = {
    {"pc_tr_without_hint", "uint"}, {"tr_without_error", "uint"}, {"m_tr_without_error", "uint"},
    {"tr_hint_use", "uint"},        {"m_tr_time", "float"},       {"m_tr_lifes", "int"},
    {"tr_stars_1", "int"},          {"tr_stars_2", "int"},        {"tr_stars_3", "int"},
    {"tr_bronze_coin", "uint"},     {"tr_silver_coin", "uint"},   {"tr_gold_coin", "uint"},
    {"tr_all_trophy", "bool"},
};

// GUI control elements (compared without case) that answer the pointer.
inline const std::vector<std::string> kClickable = {
    "BUTTON5", "BUTTON2", "CHECKBOX", "CHECKBOX_IOS", "SIMPLESLIDER",
    "LINEBOX", "LISTBOX", "SLIDER12", "SLIDER13",
};
// Controls drawn as decoration that still take pointer input unless disabled.
inline const std::vector<std::string> kDecorative = {"IMAGE", "PANEL", "PANEL9"};

}  // namespace contentkit::rules
