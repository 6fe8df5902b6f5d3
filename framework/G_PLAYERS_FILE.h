#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace MRV_GF {

// How "players.save" reaches and leaves the disk, so that no crash, full disk,
// damaged file or second copy of the game can lose a player's progress: the
// file is read whole and capped in size; a save writes a temporary file of
// its own and renames it over the file, which is the moment the save counts;
// the file it replaces becomes "players.save.bak" when the caller's judge
// allows, and a damaged file is kept aside rather than saved over. One copy
// of the game at a time uses a folder: it holds a lock on the folder itself,
// and on the folder's "running.lock", for as long as it runs, and every file
// step of its saves and reads goes through the folder it holds (opened once),
// so it writes only where it holds the lock, even once the folder has been
// renamed. A process that holds no folder locks the folder for each save.
// Folders end in "/". Failures are reported as one line on standard error.
// Used by the player list, and by the game's start for the running lock.
class G_PLAYERS_FILE {
 public:
  enum eRead { READ_MISSING, READ_WHOLE, READ_FAILED };
  // What a save does with the file it replaces.
  enum eOld {
    OLD_TO_BACKUP,  // it becomes "players.save.bak"
    OLD_DROPPED,    // it is replaced; the backup stays as it is
    OLD_SET_ASIDE,  // it is damaged: kept aside (see fReplace)
  };
  // Judges the file a save is about to replace, given its bytes and those of
  // the backup (empty when there is none or it cannot be read); called with
  // the folder's saves held off.
  using MT_JUDGE = std::function<eOld(const std::string& old, const std::string& backup)>;

  static constexpr const char* kFileName = "players.save";
  // A file larger than this is not a players file: it counts as damaged.
  static constexpr std::uint64_t kMaxSize = 16u * 1024u * 1024u;
  // How long a save of a process that holds no folder waits for another's.
  static constexpr int kLockWaitMilliseconds = 5000;
  // Whether this process may use a folder (fHoldFolder).
  enum eHold {
    HOLD_HELD,         // this process holds the folder, and can write in it
    HOLD_TAKEN,        // another process holds it: another copy of the game runs on the folder
    HOLD_UNAVAILABLE,  // no lock could be taken, yet the folder can be written (said on stderr)
    HOLD_READ_ONLY,    // nothing can be written there (held when a lock could be taken)
  };

  static std::string fMainPath(const std::string& folder) { return folder + kFileName; }
  static std::string fBackupPath(const std::string& folder) { return fMainPath(folder) + ".bak"; }
  static std::string fRunningLockPath(const std::string& folder) { return folder + "running.lock"; }

  // The whole file into `bytes`: READ_MISSING when nothing is there,
  // READ_FAILED when it cannot be read or is not a plain file of at most
  // kMaxSize bytes.
  static eRead fRead(const std::string& path, std::string& bytes);
  // The folder's "players.save" and its backup as fRead reads them, through
  // the folder when this process holds it.
  static eRead fReadMain(const std::string& folder, std::string& bytes);
  static eRead fReadBackup(const std::string& folder, std::string& bytes);

  // Writes the bytes as the folder's "players.save" (creating the folder,
  // mode 0700, when missing and not held); the file it replaces is treated as
  // `judge` says (a file that cannot be read is set aside without asking). A
  // damaged file is kept as "players.save.damaged-YYYYMMDD-HHMMSS" (local
  // time; a number is appended when that name is taken) by a hard link or a
  // copy, leaving "players.save" in place until the rename; a file already
  // linked under such a name is not kept twice, and what can be neither
  // linked nor copied (a folder of that name) is moved there instead; its
  // path goes to `keptAside` (empty when nothing was kept aside). False when
  // anything failed; the old file is then as it was and no temporary file of
  // this save remains.
  static bool fReplace(const std::string& folder, const std::string& bytes, const MT_JUDGE& judge,
                       std::string* keptAside = nullptr);

  // Replaces another file of the folder (the user's settings) with the
  // bytes as a save replaces "players.save": a new file of its own renamed
  // over the name, so a crash or a full disk leaves the old file whole and a
  // symbolic link of that name is replaced, never written through; through
  // the folder when this process holds it. Leftovers of such a write killed
  // before its rename go first. Something else of that name (a pipe, a
  // folder) is left alone: EINVAL. 0, or the error.
  static int fReplaceFileOf(const std::string& folder, const std::string& name, const std::string& bytes);

  // Makes this process the one that uses the folder (making the folder, mode
  // 0700, when missing) until it ends: it locks the folder itself, opened as
  // a directory, and the folder's "running.lock", which it first makes a
  // regular file of its own when it is anything else (a link, a pipe, an
  // empty folder). Either lock is enough to hold the folder, and either
  // taken by another process means HOLD_TAKEN. A folder held that cannot be
  // written (a read-only disk) answers HOLD_READ_ONLY. Asked again in the
  // same process, gives the same answer at once. Never waits.
  static eHold fHoldFolder(const std::string& folder);

  // For crash tests: called before each step of a save that changes the
  // folder's names, once its temporary file is complete and synced: before
  // the old file is kept (aside or as the backup) and before the rename over
  // "players.save". Null (the default) calls nothing.
  static void fSetStepHook(void (*hook)());
};

}  // namespace MRV_GF
