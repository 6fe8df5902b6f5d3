#pragma once

#include <string>
#include <vector>

#include "game/app/PZ_EDITION.h"

namespace MRV {
class MC_STRING_TABLE;
}  // namespace MRV

// The game's configuration, read once at start-up on the main thread:
// "game.xml" (company, product, edition, language, full screen), the selected
// edition, the user's own "game.xml" with the full-screen setting, and the
// resource groups of "resource_list.xml". Also the per-user folder that holds
// the user's "game.xml" and "players.save".
namespace game {

constexpr const char* kEditionsFile = "data/share/main/other editions.xml";
constexpr const char* kUserConfigFile = "game.xml";
// The text table, in the language folder.
constexpr const char* kStringsFile = "strings.xml";

// Reads the named "game.xml", selects the edition, loads the side bars, reads
// the user's "game.xml" (unless fReadUserConfig read it for this start) and
// sets the display up. False, and start-up fails,
// when the file or one of "company", "product", "edition" and "lang" is
// missing, when company, product or language is not one plain folder name,
// or when the edition or the side bars cannot be read.
bool fLoadGameConfig(const std::string& name);
// The first edition of "editions.xml" whose "type" is the configured name.
bool fSelectEdition();
// Registers every listed folder or archive the repository accepts, then the
// language folder "data/<lang>"; false when the list or that folder is missing.
bool fLoadResourceList(const std::string& name);
// Releases the side bars and unregisters the listed groups and the language
// folder (at exit).
void fUnloadResources();

// Says on standard error which data file stopped the start and why: the
// reason given, or else why the repository last refused a file. Returns
// false, for the failing step to return.
bool fStartStoppedBy(const std::string& file, const std::string& why = std::string());

// The application-data folder, company and product, ending in "/"; empty
// when the system names no application-data folder (then nothing of the
// user's is read or written) or before the configuration was read.
std::string fGetUserFolder();
// Reads the named "game.xml" once, before the engine starts: this reading is
// the whole start's (the next fLoadGameConfig of that name takes it rather
// than reading the file again, and fails when it could not be used), so the
// folder held and the folder saved to are one.
void fReadGameConfig(const std::string& name);
// Makes this process the one copy of the game that uses the per-user folder
// of the configuration fReadGameConfig read, for as long as it runs; called
// before the engine starts, so a second copy makes no window of its own.
// False when another copy uses the folder, or when the folder can be written
// but not locked, once a message box titled as the game's window has said
// so (a stop signal while it is up ends the program). True when nothing in
// the folder can be written (said on stderr), when there is no per-user
// folder, and when the configuration read cannot be used (its reading stops
// the start then).
bool fHoldUserFolder();
// Whether fHoldUserFolder found that nothing can be written in the per-user
// folder.
bool fIsUserFolderReadOnly();
// What the refused copy's box says.
constexpr const char* kRunningText = "The game is already running.";
constexpr const char* kCannotLockText = "The game cannot lock its player folder, so it does not start:";
// The game window's title: the text table's "window_title".
std::string fGetWindowTitle(const MRV::MC_STRING_TABLE& texts);
// The same title in the configured language, read before the engine's
// repository exists (the window is made titled); the product name when the
// text table cannot be read.
std::string fEarlyWindowTitle();
// Reads the user's "game.xml" once, before the engine starts, once the
// per-user folder is held: the window is made in the display mode it gives.
// The next fLoadGameConfig takes this reading rather than reading it again.
void fReadUserConfig();
// The full-screen setting from the named file in the per-user folder, read
// through the folder the game holds (a folder renamed since the start gives
// its own file). False, and the setting unchanged, when there is no such
// file; a file that does not parse or lacks the setting means windowed, and
// so does one that is not a regular file of at most 64 KiB (said on stderr).
bool fLoadUserConfig(const std::string& fileName);
// Writes the user's "game.xml" (UTF-8 with a byte-order mark, tab indented)
// into the per-user folder the game holds: a private file beside it renamed
// over the name, which replaces a regular file or a symbolic link of that
// name (never its target). Anything else of that name is left alone; that,
// a folder not held and a failed write are said on stderr, and the file
// saved before stays whole. 0 when saved (or when there is no per-user
// folder), else what stopped it, as G_PLAYERS_FILE::fReplaceFileOf gives it
// (EINVAL: something else has the name).
int fSaveUserConfig();

const PZ_EDITION& fGetEdition();
bool fIsFullscreen();
// The player's choice: takes effect at the next display set-up; saved with
// the players.
void fSetFullscreen(bool fullscreen);
// Full screen in this run only: what is saved stays the player's choice.
void fSetFullscreenForThisRun(bool fullscreen);
// Full screen as the player chose it: what is saved.
bool fIsFullscreenChosen();
std::string fGetCompanyName();
std::string fGetProductName();
std::string fGetLanguage();
// The folders and archives registered from the resource list, in order.
const std::vector<std::string>& fGetRegisteredGroups();

// 0 on the PC; mobile platforms are the codes other than 0 and 1.
int fGetPlatformCode();
bool fIsMobilePlatform();

// Back to the configuration before any "game.xml" was read: no edition, no
// groups, windowed. For a host that starts the game more than once in one
// process (the test programs do, case after case).
void fForgetGameConfig();

}  // namespace game
