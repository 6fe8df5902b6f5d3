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
// renamed. Only a folder this process holds is saved to. Folders end in "/".
// Failures are reported as one line on standard error. Used by the player
// list, by the game's start for the running lock and by the settings file.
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
  // Whether this process may use a folder (fHoldFolder).
  enum eHold {
    HOLD_HELD,         // this process holds the folder, and can write in it
    HOLD_TAKEN,        // another process holds it: another copy of the game runs on the folder
    HOLD_UNAVAILABLE,  // no lock could be taken, yet the folder can be written (said on stderr)
    HOLD_READ_ONLY,    // nothing can be written there (held when a lock could be taken)
  };
  // What stopped a save, besides the system's error numbers (which are positive).
  static constexpr int kFolderRemoved =
      -1;  // the held folder has no name left (removed, or moved to another disk)
  static constexpr int kFolderNotHeld = -2;  // this process does not hold the folder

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
  // Another file of the folder, a regular file of at most `maxSize` bytes,
  // read through the folder when this process holds it: 0, or the error
  // (G_FILE_SYSTEM::fReadRegularFileIn's).
  static int fReadFileOf(const std::string& folder, const std::string& name, std::uint64_t maxSize,
                         std::string& bytes);

  // Writes the bytes as the held folder's "players.save"; the file it
  // replaces is treated as `judge` says (a file that cannot be read is set
  // aside without asking). A damaged file is kept as
  // "players.save.damaged-YYYYMMDD-HHMMSS" (local time; a number is appended
  // when that name is taken) by a hard link or a copy, leaving
  // "players.save" in place until the rename; a file already linked under
  // such a name is not kept twice, and what is not a regular file (a folder
  // of that name) is moved there instead; its path goes to `keptAside`
  // (empty when nothing was kept aside). The damaged file's new name must be
  // on the disk before the file is replaced: when that cannot be done, or a
  // regular file can be neither linked nor copied (a full disk without hard
  // links), the file stays as it is (no copy of it is left), the save fails,
  // and the next start recovers again. 0 when saved; otherwise what stopped
  // it (an error number, kFolderRemoved or kFolderNotHeld), the old file is
  // as it was and no temporary file of this save remains. A folder found removed is said
  // once on stderr and no save is tried there again.
  static int fReplace(const std::string& folder, const std::string& bytes, const MT_JUDGE& judge,
                      std::string* keptAside = nullptr);

  // Replaces another file of the held folder (the user's settings) with the
  // bytes as a save replaces "players.save": a new file of its own renamed
  // over the name, so a crash or a full disk leaves the old file whole and a
  // symbolic link of that name is replaced, never written through.
  // Leftovers of such a write killed before its rename go first. Something
  // else of that name (a pipe, a folder) is left alone: EINVAL. 0, or what
  // stopped it, as for fReplace.
  static int fReplaceFileOf(const std::string& folder, const std::string& name, const std::string& bytes);

  // Words for what stopped a save, for a message.
  static std::string fDescribeError(int error);

  // Makes this process the one that uses the folder (making the folder, mode
  // 0700, when missing) until it ends: it locks the folder itself, opened as
  // a directory, and the folder's "running.lock", which it first makes a
  // regular file of its own when it is anything else (a link, a pipe, an
  // empty folder). Either lock is enough to hold the folder, and either
  // taken by another process means HOLD_TAKEN. A folder that cannot be
  // written, or cannot be opened to be listed, answers HOLD_READ_ONLY. A
  // folder held, or found read-only, gives the same answer at once when
  // asked again in the same process. Never waits.
  static eHold fHoldFolder(const std::string& folder);
};

}  // namespace MRV_GF
