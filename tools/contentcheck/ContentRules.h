#pragma once
#include <string>
#include <vector>

// What the game's code relies on by name: the data must provide each of these.
namespace contentkit::rules {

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
inline const std::vector<WindowRule> kWindows = {
    {"Fade_Transition", "", {}},
    {"Title", "PZ_WINDOW_TITLE", {1, 2, 3}},
    {"Title_Top", "PZ_WINDOW_TITLE_TOP", {1, 2}},
    {"Options", "PZ_WINDOW_OPTIONS", {3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"Help", "PZ_WINDOW_HELP", {2, 3, 4}},
    {"Credits", "", {1}},
    {"Players", "PZ_WINDOW_PLAYERS", {4, 5, 6, 8, 9}},
    {"Players_EditBox", "G_WINDOW_EDITBOX", {2, 3, 4, 5}},
    {"Players_Confirm_Del", "PZ_WINDOW_CONFIRM_EX", {2, 3, 4}},
    {"Confirm_Exit", "G_WINDOW_CONFIRM", {2, 3, 4}},
    {"Back", "", {}},
    {"Packs_Menu", "PZ_WINDOW_PACK_MENU", {2, 3, 4, 5, 6, 7}},
    {"Sumie", "", {2}},
    {"Stars", "", {1}},
    {"Heart", "PZ_WINDOW_HEALTH", {1, 2}},
    {"Pack_Title", "", {}},
    {"Packs", "PZ_WINDOW_PACK", {1, 2}},
    {"Level_Title", "", {}},
    {"Levels", "PZ_WINDOW_LEVEL", {1, 2}},
    {"Trophy_Title", "", {}},
    {"Trophy", "PZ_WINDOW_TROPHY", {1, 2}},
    {"Training", "", {}},
    {"Shop", "PZ_WINDOW_SHOP", {1, 2}},
    {"Trophy_Get", "PZ_WINDOW_TROPHY_GET", {1, 2, 3}},
    {"FeedBack_Heart", "", {}},
    {"Confirm_NoHealth", "G_WINDOW_CONFIRM", {2, 3, 4}},
    {"Confirm_Buy_Pack", "G_WINDOW_CONFIRM", {2, 3, 4}},
    {"Confirm_NoMoney", "G_WINDOW_CONFIRM", {2, 3}},
    {"Confirm_SaveFailed", "G_WINDOW_CONFIRM", {2, 3}},
    {"Confirm_PackLock", "G_WINDOW_CONFIRM", {2, 3}},
    {"GP_Menu", "PZ_WINDOW_GAME_MENU", {1, 2, 3, 4, 5}},
    {"Confirm_Restart_Level", "G_WINDOW_CONFIRM", {2, 3, 4}},
    {"Confirm_Close_Lvl", "G_WINDOW_CONFIRM", {2, 3, 4}},
    {"GP_Finish", "PZ_WINDOW_FINISH", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"Confirm_SecondChance", "G_WINDOW_CONFIRM", {2, 3, 5}},
    {"Confirm_Restart_Finish", "G_WINDOW_CONFIRM", {2, 3, 4}},
    {"Confirm_Restart_NoHealth", "G_WINDOW_CONFIRM", {2, 3}},
    {"Confirm_Skip_Tutorial", "G_WINDOW_CONFIRM", {2, 3, 4}},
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
    {"Confirm_Buy_Pack", 2, "", {"s"}},
    {"GP_Finish", 9, "", {"i"}},
    {"Trophy_Get", 3, "", {"i"}},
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
