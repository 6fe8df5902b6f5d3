#include "game/app/GameConfig.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>

#include "engine/platform/MR_SYSTEM.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_STRING_TABLE.h"
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"
#include "engine/SERVICE/MC_GAME.h"
#include "framework/G_PLAYERS_FILE.h"
#include "framework/G_XML_SIBLINGS.h"
#include "game/app/DisplaySetup.h"

namespace game {

namespace {

// The user's settings file holds one element; anything near this size is not one.
constexpr std::uint64_t kUserConfigMaxSize = 64 * 1024;

struct sGameConfig {
  std::string company;
  std::string product;
  std::string edition;
  std::string configuredLanguage;
  std::string activeLanguage;
  // Full screen in this run, and as the player chose it (what is saved):
  // they differ only while a desktop with no room for the window holds the
  // run in full screen.
  bool fullscreen = false;
  bool fullscreenChosen = false;
  std::vector<std::string> groups;
  // A mobile ad network's ids; kept, unused on the PC.
  std::string chartboostId;
  std::string chartboostSignature;
  PZ_EDITION selected;
  bool toldNoUserFolder = false;
  // The start found the per-user folder read-only (fHoldUserFolder).
  bool userFolderReadOnly = false;
  // The name of the "game.xml" that fReadGameConfig read for the start, and
  // why it cannot be used (empty when it can), until fLoadGameConfig takes
  // that reading in place of its own.
  std::string readAhead;
  std::string readAheadProblem;
  // The user's "game.xml" was read for the start (fReadUserConfig), before
  // the engine made its window, until fLoadGameConfig takes that reading.
  bool userConfigReadAhead = false;
};

sGameConfig gConfig;

// Names from "game.xml" become folder names: each must stay one folder.
bool fIsPlainFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

std::string fValue(pugi::xml_node root, const char* child) {
  return root.child(child).attribute("value").value();
}

// The application-data folder without a trailing "/"; empty when unknown.
std::string fDataFolder() {
  std::string folder = MRV::G_FILE_SYSTEM::fGetUserDataFolder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// Said once: the game runs on, but keeps nothing.
void fWarnWithoutUserFolder() {
  if (!fDataFolder().empty() || gConfig.toldNoUserFolder) return;
  gConfig.toldNoUserFolder = true;
  std::fprintf(stderr, "no user data folder (XDG_DATA_HOME/HOME unset): progress will not be saved\n");
}

// Why "game.xml" cannot be used: a required element is missing or a folder
// name is not plain. Empty when it can.
std::string fProblemOf(pugi::xml_node root) {
  for (const char* required : {"company", "product", "edition", "lang"})
    if (!root.child(required)) return std::string("no \"") + required + "\" element";
  for (const char* folder : {"company", "product", "lang"})
    if (!fIsPlainFolderName(fValue(root, folder)))
      return "company, product and lang must each be one plain folder name";
  return {};
}

// Copies the required and optional values of a "game.xml" that can be used.
void fCopyGameFile(pugi::xml_node root) {
  const std::string language = fValue(root, "lang");
  gConfig.company = fValue(root, "company");
  gConfig.product = fValue(root, "product");
  gConfig.edition = fValue(root, "edition");
  gConfig.configuredLanguage = language;
  gConfig.activeLanguage = language;
  fSetFullscreen(root.child("fullscreen").attribute("value").as_bool());
  if (const pugi::xml_node chartboost = root.child("chartboost")) {
    gConfig.chartboostId = chartboost.attribute("app_id").value();
    gConfig.chartboostSignature = chartboost.attribute("app_signature").value();
  }
}

// Copies the values; false, said on stderr, when "game.xml" cannot be used.
bool fReadGameFile(const std::string& name, pugi::xml_node root) {
  const std::string problem = fProblemOf(root);
  if (!problem.empty()) return fStartStoppedBy(name, problem);
  fCopyGameFile(root);
  return true;
}

std::string fLanguageFolderOf(const std::string& language) { return "data/" + language; }
std::string fLanguageFolder() { return fLanguageFolderOf(gConfig.activeLanguage); }

std::string fUserFolderOf(const std::string& company, const std::string& product) {
  const std::string data = fDataFolder();
  if (data.empty() || !fIsPlainFolderName(company) || !fIsPlainFolderName(product)) return {};
  return data + "/" + company + "/" + product + "/";
}

}  // namespace

std::string fEarlyWindowTitle() {
  MRV::MC_REPOSITORY files;
  files.fLoad(fLanguageFolder().c_str(), MRV::fGetArchivePassword());
  const MRV::MC_BORROWED_XML texts(&files, kStringsFile);
  if (!texts) return gConfig.product;
  MRV::MC_STRING_TABLE table;
  table.fLoad(*texts.fGet());
  return fGetWindowTitle(table);
}

// The engine's repository comes with its window, so the file is read here
// through one of this step's own, on the same start folder. What is wrong
// with it is said when the configuration's reading stops the start, after
// the engine has started as it always does.
void fReadGameConfig(const std::string& name) {
  gConfig.readAhead = name;
  MRV::MC_REPOSITORY files;
  files.fLoad("");
  const MRV::MC_BORROWED_XML document(&files, name);
  gConfig.readAheadProblem = document ? fProblemOf(document.fRoot()) : MRV::MC_REPOSITORY::fRefusalOf(name);
  if (gConfig.readAheadProblem.empty()) fCopyGameFile(document.fRoot());
}

bool fLoadGameConfig(const std::string& name) {
  // Full screen keeps the desktop's resolution and letterboxes the picture.
  if (MRV::mcGAME != nullptr) MRV::mcGAME->desktopResolution = true;
  if (MRV::mcREPOSITORY == nullptr) return false;
  const bool readAhead = gConfig.readAhead == name;
  const std::string problem = std::move(gConfig.readAheadProblem);
  gConfig.readAhead.clear();
  gConfig.readAheadProblem.clear();
  if (readAhead && !problem.empty()) return fStartStoppedBy(name, problem);
  if (!readAhead) {
    const MRV::MC_BORROWED_XML document(name);
    if (!document) return fStartStoppedBy(name);
    if (!fReadGameFile(name, document.fRoot())) return false;
  }
  fWarnWithoutUserFolder();
  if (!fSelectEdition()) return false;
  if (!fLoadEars()) return fStartStoppedBy(kEarsFile);
  if (!std::exchange(gConfig.userConfigReadAhead, false)) fLoadUserConfig(kUserConfigFile);
  fSetupDisplay();
  return true;
}

bool fSelectEdition() {
  if (MRV::mcREPOSITORY == nullptr) return false;
  bool found = false;
  bool selected = false;
  {
    const MRV::MC_BORROWED_XML document(kEditionsFile);
    if (!document) return fStartStoppedBy(kEditionsFile);
    for (pugi::xml_node edition = MRV_GF::fFirstElement(document.fRoot()); edition && !found;
         edition = MRV_GF::fNextElement(edition)) {
      found = gConfig.edition == edition.attribute("type").value();
      if (found) selected = gConfig.selected.fRead(edition);
    }
  }
  if (!found) return fStartStoppedBy(kEditionsFile, "no edition of type \"" + gConfig.edition + "\"");
  if (!selected) {
    return fStartStoppedBy(kEditionsFile, "the edition \"" + gConfig.edition +
                                              "\" is not an \"edition\" element with every required element");
  }
  return true;
}

bool fLoadResourceList(const std::string& name) {
  if (MRV::mcREPOSITORY == nullptr) return false;
  {
    const MRV::MC_BORROWED_XML document(name);
    if (!document) return fStartStoppedBy(name);
    if (!gConfig.groups.empty()) fUnloadResources();
    for (pugi::xml_node entry = document.fRoot().first_child(); entry; entry = entry.next_sibling()) {
      const pugi::xml_attribute value = entry.attribute("value");
      if (!value) continue;
      if (MRV::mcREPOSITORY->fLoad(value.value(), MRV::fGetArchivePassword()) != -1)
        gConfig.groups.emplace_back(value.value());
    }
  }
  if (MRV::G_FILE_SYSTEM::fGetPathKind(fLanguageFolder()) == 0)
    return fStartStoppedBy(fLanguageFolder(), "no such language folder");
  MRV::mcREPOSITORY->fLoad(fLanguageFolder().c_str(), MRV::fGetArchivePassword());
  return true;
}

void fUnloadResources() {
  fReleaseEars();
  if (MRV::mcREPOSITORY == nullptr) return;
  for (const std::string& group : gConfig.groups) MRV::mcREPOSITORY->fUnload(group.c_str());
  MRV::mcREPOSITORY->fUnload(fLanguageFolder().c_str());
  gConfig.groups.clear();
}

bool fStartStoppedBy(const std::string& file, const std::string& why) {
  const std::string reason = why.empty() ? MRV::MC_REPOSITORY::fRefusalOf(file) : why;
  std::fprintf(stderr, "start-up stopped by %s: %s\n", file.c_str(), reason.c_str());
  return false;
}

std::string fGetUserFolder() { return fUserFolderOf(gConfig.company, gConfig.product); }

bool fIsUserFolderReadOnly() { return gConfig.userFolderReadOnly; }

bool fHoldUserFolder() {
  // A "game.xml" that cannot be used stops the start at its reading, which says why.
  if (gConfig.readAhead.empty() || !gConfig.readAheadProblem.empty()) return true;
  const std::string folder = fGetUserFolder();
  if (folder.empty()) return true;
  switch (MRV_GF::G_PLAYERS_FILE::fHoldFolder(folder)) {
    case MRV_GF::G_PLAYERS_FILE::HOLD_HELD:
      return true;
    case MRV_GF::G_PLAYERS_FILE::HOLD_READ_ONLY:
      // Held or not, nothing can be written there: the game runs without
      // saving, and tells the player so as its title first shows.
      std::fprintf(stderr, "the player folder %s cannot be written: progress will not be saved\n",
                   folder.c_str());
      gConfig.userFolderReadOnly = true;
      return true;
    case MRV_GF::G_PLAYERS_FILE::HOLD_TAKEN:
      MRV::fShowClosingMessageBox(fEarlyWindowTitle(), kRunningText);
      return false;
    case MRV_GF::G_PLAYERS_FILE::HOLD_UNAVAILABLE:
      break;
  }
  // Unguarded, a second copy could save over this one's players.
  MRV::fShowClosingMessageBox(fEarlyWindowTitle(), kCannotLockText + ("\n" + folder));
  return false;
}

std::string fGetWindowTitle(const MRV::MC_STRING_TABLE& texts) { return texts.fGetText("window_title"); }

void fReadUserConfig() {
  fLoadUserConfig(kUserConfigFile);
  gConfig.userConfigReadAhead = true;
}

// Read through the folder the game holds, as the players are, so a folder
// renamed since the start still gives its own settings.
bool fLoadUserConfig(const std::string& fileName) {
  const std::string folder = fGetUserFolder();
  if (folder.empty()) return false;
  // Read as a regular file of a settings file's size, without blocking: a
  // pipe or a device of that name must not stall the start.
  std::string bytes;
  const int error = MRV_GF::G_PLAYERS_FILE::fReadFileOf(folder, fileName, kUserConfigMaxSize, bytes);
  if (error == ENOENT) return false;
  if (error != 0) {
    std::fprintf(stderr, "user settings %s not read (%s): the game starts in a window\n",
                 (folder + fileName).c_str(), MRV::G_FILE_SYSTEM::fDescribeReadError(error).c_str());
  }
  pugi::xml_document document;
  // pugixml keeps what it parsed before an error; a damaged file means windowed.
  const bool parsed = error == 0 && static_cast<bool>(document.load_buffer(bytes.data(), bytes.size()));
  fSetFullscreen(parsed && MRV_GF::fFirstElement(document).child("fullscreen").attribute("value").as_bool());
  return true;
}

// Written as the players are, into the folder the game holds.
int fSaveUserConfig() {
  const std::string folder = fGetUserFolder();
  if (folder.empty()) return 0;
  pugi::xml_document document;
  document.append_child("game")
      .append_child("fullscreen")
      .append_attribute("value")
      .set_value(gConfig.fullscreenChosen ? "true" : "false");
  std::ostringstream bytes;
  document.save(bytes, "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
  const int error = MRV_GF::G_PLAYERS_FILE::fReplaceFileOf(folder, kUserConfigFile, bytes.str());
  // A folder removed is said once by the players file, for the whole run.
  if (error != 0 && error != MRV_GF::G_PLAYERS_FILE::kFolderRemoved) {
    std::fprintf(
        stderr, "user settings %s not saved: %s\n", (folder + kUserConfigFile).c_str(),
        error == EINVAL ? "not a regular file" : MRV_GF::G_PLAYERS_FILE::fDescribeError(error).c_str());
  }
  return error;
}

const PZ_EDITION& fGetEdition() { return gConfig.selected; }
bool fIsFullscreen() { return gConfig.fullscreen; }
void fSetFullscreen(bool fullscreen) {
  gConfig.fullscreen = fullscreen;
  gConfig.fullscreenChosen = fullscreen;
}
void fSetFullscreenForThisRun(bool fullscreen) { gConfig.fullscreen = fullscreen; }
bool fIsFullscreenChosen() { return gConfig.fullscreenChosen; }
std::string fGetCompanyName() { return gConfig.company; }
std::string fGetProductName() { return gConfig.product; }
std::string fGetLanguage() { return gConfig.activeLanguage; }
const std::vector<std::string>& fGetRegisteredGroups() { return gConfig.groups; }

int fGetPlatformCode() { return MRV::fGetPlatform(); }
bool fIsMobilePlatform() {
  const int code = fGetPlatformCode();
  return code != 0 && code != 1;
}

void fForgetGameConfig() { gConfig = sGameConfig(); }

}  // namespace game
