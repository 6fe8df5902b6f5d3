#pragma once

#include <cstdint>
#include <string>

namespace MRV_GF {

// How "players.save" reaches and leaves the disk, so that no crash, full disk
// or damaged file can lose a player's progress: the file is read whole and
// capped in size; it is replaced only by renaming a complete, synced temporary
// file over it, keeping the previous file as "players.save.bak"; a damaged
// file is moved aside rather than saved over. Folders end in "/". Failures are
// reported as one line on standard error. Stateless; used by the player list.
class G_PLAYERS_FILE {
 public:
  enum eRead { READ_MISSING, READ_WHOLE, READ_FAILED };

  static constexpr const char* kFileName = "players.save";
  // A file larger than this is not a players file: it counts as damaged.
  static constexpr std::uint64_t kMaxSize = 16u * 1024u * 1024u;

  static std::string fMainPath(const std::string& folder) { return folder + kFileName; }
  static std::string fBackupPath(const std::string& folder) { return fMainPath(folder) + ".bak"; }
  static std::string fTemporaryPath(const std::string& folder) { return fMainPath(folder) + ".tmp"; }

  // The whole file into `bytes`: READ_MISSING when nothing is there,
  // READ_FAILED when it cannot be read or is not a plain file of at most
  // kMaxSize bytes.
  static eRead fRead(const std::string& path, std::string& bytes);

  // Writes the bytes as the folder's "players.save" (creating the folder,
  // mode 0700, when missing). False when anything failed; the old file is
  // then as it was and no temporary file remains.
  static bool fReplace(const std::string& folder, const std::string& bytes);

  // Renames the folder's "players.save" to "players.save.damaged-YYYYMMDD-HHMMSS"
  // (local time; a number is appended when that name is taken). False when
  // it could not be moved.
  static bool fSetAside(const std::string& folder);

  // For crash tests: called after the temporary file is complete and synced,
  // before anything is renamed. Null (the default) calls nothing.
  static void fSetBeforeRenameHook(void (*hook)());
};

}  // namespace MRV_GF
