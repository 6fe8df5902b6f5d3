#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/resources/MR_FILE_REPLACE.h"

namespace MRV_GF {

// How "players.save" reaches and leaves the disk, so that no crash, full disk,
// damaged file or second copy of the game can lose a player's progress: the
// file is read whole and capped in size; a save holds an advisory lock on the
// folder's "players.save.lock" (so copies of the game save one after
// another), writes a temporary file of its own and renames it over the file,
// which is the moment the save counts; the file it replaces becomes
// "players.save.bak" when the caller's judge allows, and a damaged file is
// kept aside rather than saved over. One copy of the game at a time uses a
// folder: it holds a lock on the folder itself, and on the folder's
// "running.lock", for as long as it runs.
// Folders end in "/". Failures are reported as one line on standard error.
// Used by the player list, and by the game's start for the running lock.
class G_PLAYERS_FILE {
 public:
  enum eRead { READ_MISSING, READ_WHOLE, READ_FAILED };
  // What a save does with the file it replaces.
  enum eOld {
    OLD_TO_BACKUP,  // it becomes "players.save.bak"
    OLD_DROPPED,    // it is replaced; the backup stays as it is
    OLD_SET_ASIDE,  // it is damaged: kept aside, as fSetAside does
  };
  // Judges the file a save is about to replace, given its bytes and those of
  // the backup (empty when there is none or it cannot be read); called with
  // the folder locked.
  using MT_JUDGE = std::function<eOld(const std::string& old, const std::string& backup)>;

  static constexpr const char* kFileName = "players.save";
  // A file larger than this is not a players file: it counts as damaged.
  static constexpr std::uint64_t kMaxSize = 16u * 1024u * 1024u;
  // How long a save waits for another copy of the game to finish its own.
  static constexpr int kLockWaitMilliseconds = 5000;
  // Whether this process may use a folder (fHoldFolder).
  enum eHold {
    HOLD_HELD,         // this process holds the folder
    HOLD_TAKEN,        // another process holds it: another copy of the game runs on the folder
    HOLD_UNAVAILABLE,  // no lock could be taken, yet the folder can be written (said on stderr)
    HOLD_READ_ONLY,    // no lock could be taken, and nothing can be written there either
  };

  static std::string fMainPath(const std::string& folder) { return folder + kFileName; }
  static std::string fBackupPath(const std::string& folder) { return fMainPath(folder) + ".bak"; }
  static std::string fLockPath(const std::string& folder) { return fMainPath(folder) + ".lock"; }
  // Every save's temporary file is this followed by a unique suffix.
  static std::string fTemporaryPrefix(const std::string& folder) {
    return MRV::fReplacePrefix(fMainPath(folder));
  }
  static std::string fRunningLockPath(const std::string& folder) { return folder + "running.lock"; }

  // The whole file into `bytes`: READ_MISSING when nothing is there,
  // READ_FAILED when it cannot be read or is not a plain file of at most
  // kMaxSize bytes.
  static eRead fRead(const std::string& path, std::string& bytes);

  // Writes the bytes as the folder's "players.save" (creating the folder,
  // mode 0700, when missing); the file it replaces is treated as `judge`
  // says (a file that cannot be read is set aside without asking). False
  // when anything failed; the old file is then as it was and no temporary
  // file of this save remains.
  static bool fReplace(const std::string& folder, const std::string& bytes, const MT_JUDGE& judge);

  // Keeps the folder's "players.save" as "players.save.damaged-YYYYMMDD-HHMMSS"
  // (local time; a number is appended when that name is taken) by a hard
  // link or a copy, leaving "players.save" in place for the save that
  // replaces it; a file already linked under such a name is not kept twice.
  // What can be neither linked nor copied (a folder of that name) is moved
  // there instead. False when it could not be kept.
  static bool fSetAside(const std::string& folder);

  // Makes this process the one that uses the folder (making the folder, mode
  // 0700, when missing) until it ends: it locks the folder itself, opened as
  // a directory, and the folder's "running.lock", which it first makes a
  // regular file of its own when it is anything else (a link, a pipe, an
  // empty folder). Either lock is enough to hold the folder, and either
  // taken by another process means HOLD_TAKEN. Asked again in the same
  // process, answers HOLD_HELD at once. Never waits.
  static eHold fHoldFolder(const std::string& folder);

  // For crash tests: called before each step of a save that changes the
  // folder's names, once its temporary file is complete and synced: before
  // the old file is kept (aside or as the backup) and before the rename over
  // "players.save". Null (the default) calls nothing.
  static void fSetStepHook(void (*hook)());
};

}  // namespace MRV_GF
