#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "framework/G_BINARY_FILE.h"
#include "framework/G_PLAYERS_FILE.h"

namespace MRV_GF {

// Every player profile of the installation, in the order they were added,
// with unique names and at most one current player; the only owner of the
// profiles. T is the game's profile class (a gPlayer). The list is kept in
// "players.save" in a folder its caller names (ending in "/"):
//   has current (bool), [current name (string)], count N (u32), N records,
// and nothing after the last record. A file that is not whole (it parses only
// in part, or bytes follow its last record) is kept aside and, when the
// backup of the previous save is whole, the backup's players are taken
// instead, as they are when the file is missing beside a whole backup; the
// players recovered, from the backup or from what the damaged file held
// whole, are written back over it at once. A save makes the file it
// replaces the backup when that file is whole and is the one this list read
// or last wrote there (it holds every deletion the list made), or else holds
// no fewer players than the backup, but for those deleted in this run.
template <class T>
class G_PLAYER_LIST {
 public:
  // What one "players.save" holds: the players read whole, in file order,
  // and whether the file ends where its last announced record ends.
  struct sImage {
    std::wstring current;
    std::vector<std::unique_ptr<T>> players;
    bool whole = false;
    // The player count the file gives.
    std::uint32_t announced = 0;
  };

  G_PLAYER_LIST() = default;
  G_PLAYER_LIST(const G_PLAYER_LIST&) = delete;
  G_PLAYER_LIST& operator=(const G_PLAYER_LIST&) = delete;

  // False, and the caller keeps the player, when its name is taken. The
  // first player of an empty list becomes current.
  bool fAdd(T* player) {
    if (player == nullptr || fFind(player->fGetName()) != nullptr) return false;
    mPlayers.emplace_back(player);
    if (mPlayers.size() == 1) fSelect(player);
    return true;
  }

  // Deletes the player of that name; no player is current after removing
  // the current one.
  bool fRemove(const std::wstring& name) {
    const auto found = std::find_if(mPlayers.begin(), mPlayers.end(),
                                    [&name](const std::unique_ptr<T>& p) { return p->fGetName() == name; });
    if (found == mPlayers.end()) return false;
    if (found->get() == mCurrent) mCurrent = nullptr;
    mPlayers.erase(found);
    ++mRemoved;
    return true;
  }

  T* fGetCurrent() const { return mCurrent; }

  bool fSelect(const T* player) { return player != nullptr && fSelectByName(player->fGetName()); }

  bool fSelectByName(const std::wstring& name) {
    T* player = fFind(name);
    if (player == nullptr) return false;
    mCurrent = player;
    return true;
  }

  // Exact comparison: names differing only in case are different players.
  T* fFind(const std::wstring& name) const {
    for (const std::unique_ptr<T>& player : mPlayers)
      if (player->fGetName() == name) return player.get();
    return nullptr;
  }

  int fGetCount() const { return static_cast<int>(mPlayers.size()); }

  std::vector<std::wstring> fGetNames() const {
    std::vector<std::wstring> names;
    for (const std::unique_ptr<T>& player : mPlayers) names.push_back(player->fGetName());
    return names;
  }

  // Reads the folder's "players.save" into the list (which is not emptied
  // first; a name already held is dropped). False only when neither the file
  // nor a whole backup is there.
  bool fLoad(const std::string& folder) {
    std::string bytes;
    const G_PLAYERS_FILE::eRead read = G_PLAYERS_FILE::fReadMain(folder, bytes);
    sImage image;
    if (read == G_PLAYERS_FILE::READ_WHOLE) image = fParse(bytes);
    if (image.whole) {
      fTake(std::move(image));
      fKnow(folder, std::move(bytes));
      return true;
    }
    return fRecover(folder, read, std::move(image));
  }

  // After fLoad: the path of the damaged players file when it held players
  // that neither it nor the backup gave back (it could not be read, or it
  // ends inside a player the backup does not make up for); empty otherwise.
  // "players.save" itself when it could not be kept aside, until a later
  // save keeps it aside: from then on the name it is kept under.
  const std::string& fGetLostPlayersFile() const { return mLostPlayersFile; }
  // After fLoad, with a lost players file: how many players it held that
  // were not given back, as its count tells it; 0 when it does not (it could
  // not be read, or its count is more than any players file can hold).
  std::uint32_t fGetLostPlayerCount() const { return mLostPlayerCount; }
  // After fLoad: whether the players it recovered could not be written back.
  bool fIsRecoveryUnsaved() const { return mRecoveryUnsaved; }

  // Replaces the folder's "players.save" with the list; the folder must be
  // one this process holds (G_PLAYERS_FILE::fHoldFolder). False when it
  // could not be written (the old file then stays as it was), or when the
  // folder's file was found damaged and could not be kept aside.
  bool fSave(const std::string& folder) {
    std::string keptAside;
    const bool saved = fStore(folder, folder == mKnownFolder, &keptAside);
    fFollowLostPlayersFile(folder, keptAside);
    return saved;
  }
  // What stopped the last save (fSave, or the recovery of fLoad): 0 when it
  // landed, else G_PLAYERS_FILE::fReplace's error.
  int fGetSaveError() const { return mSaveError; }

  // The bytes of the list's "players.save".
  std::string fSerialize() const {
    G_BINARY_FILE file;
    file.fOpenMemory();
    file.fWriteBool(mCurrent != nullptr);
    if (mCurrent != nullptr) file.fWriteString(mCurrent->fGetNameUtf8());
    file.fWriteUInt(static_cast<std::uint32_t>(mPlayers.size()));
    for (const std::unique_ptr<T>& player : mPlayers) player->fWriteBinary(file);
    return file.fGetMemory();
  }

  // Parses a players file. It stops at the first record that is short or
  // whose counts the remaining bytes cannot hold. A player count larger than
  // the bytes can hold, or bytes after the last announced record (a file of
  // zeros reads as no players followed by zeros), mark the file damaged, yet
  // the records that are there are read.
  static sImage fParse(const std::string& bytes) {
    sImage image;
    G_BINARY_FILE file;
    file.fOpenMemory(bytes);
    bool hasCurrent = false;
    std::string current;
    file.fReadBool(hasCurrent);
    if (hasCurrent) file.fReadString(current);
    std::uint32_t count = 0;
    file.fReadUInt(count);
    const std::uint64_t fits = file.fGetRemaining() / T::kMinRecordSize;
    for (std::uint64_t i = 0; i < count && i < fits; ++i) {
      auto player = std::make_unique<T>();
      if (!player->fReadBinary(file) || !file.fIsGood()) break;
      image.players.push_back(std::move(player));
    }
    image.current = pugi::as_wide(current);
    image.whole = file.fIsGood() && image.players.size() == count && file.fGetRemaining() == 0;
    image.announced = count;
    return image;
  }

  // Adds the image's players in order (a name already held is dropped) and
  // selects its current player when one of that name is in the list.
  void fTake(sImage&& image) {
    for (std::unique_ptr<T>& player : image.players)
      if (fAdd(player.get())) player.release();
    if (!image.current.empty()) fSelectByName(image.current);
  }

 private:
  // A file that is missing, or not whole: the last good save's backup, when
  // whole, replaces it, and what could be read of a damaged file is taken
  // otherwise. Either way the players taken are written back at once, by a
  // save that keeps the damaged file aside before it replaces it; until that
  // save's rename "players.save" holds the damaged file, which a start after
  // a crash recovers again. False when there is neither file nor backup.
  bool fRecover(const std::string& folder, G_PLAYERS_FILE::eRead read, sImage&& damaged) {
    sImage backup = fReadBackup(folder);
    const std::size_t recovered = backup.whole ? backup.players.size() : damaged.players.size();
    const bool lost = read == G_PLAYERS_FILE::READ_FAILED ||
                      (read == G_PLAYERS_FILE::READ_WHOLE && recovered < damaged.announced);
    const bool counted = read == G_PLAYERS_FILE::READ_WHOLE && damaged.announced <= kMostPlayers;
    const std::uint32_t lostCount =
        lost && counted ? damaged.announced - static_cast<std::uint32_t>(recovered) : 0;
    if (backup.whole) {
      std::fprintf(stderr, "players file: %s %s; players taken from %s\n",
                   G_PLAYERS_FILE::fMainPath(folder).c_str(),
                   read == G_PLAYERS_FILE::READ_MISSING ? "is missing" : "was damaged",
                   G_PLAYERS_FILE::fBackupPath(folder).c_str());
      fTake(std::move(backup));
    } else if (read == G_PLAYERS_FILE::READ_MISSING) {
      return false;
    } else {
      fTake(std::move(damaged));
    }
    // At once, so that the file the next start reads holds them, whatever
    // becomes of the backup, and the damaged file is read no more.
    std::string keptAside;
    mRecoveryUnsaved = !fStore(folder, true, &keptAside);
    if (lost) {
      mLostPlayersFile = keptAside.empty() ? G_PLAYERS_FILE::fMainPath(folder) : keptAside;
      mLostPlayerCount = lostCount;
    }
    return true;
  }

  // Writes the list as the folder's file; once written, and when `known`,
  // it is the file this list knows there. Where a damaged file was kept
  // aside goes to `keptAside`.
  bool fStore(const std::string& folder, bool known, std::string* keptAside = nullptr) {
    std::string bytes = fSerialize();
    mSaveError = G_PLAYERS_FILE::fReplace(
        folder, bytes,
        [this, &folder](const std::string& old, const std::string& backup) {
          return fJudgeOld(folder, old, backup);
        },
        keptAside);
    const bool saved = mSaveError == 0;
    if (saved && known) fKnow(folder, std::move(bytes));
    return saved;
  }

  // The damaged file the load left in place, once a save has kept it aside
  // (space came back, say), is found under its new name.
  void fFollowLostPlayersFile(const std::string& folder, const std::string& keptAside) {
    if (!keptAside.empty() && mLostPlayersFile == G_PLAYERS_FILE::fMainPath(folder))
      mLostPlayersFile = keptAside;
  }

  void fKnow(const std::string& folder, std::string&& bytes) {
    mKnownFolder = folder;
    mKnownBytes = std::move(bytes);
  }

  // A file that did not parse whole is never kept as the backup (it is kept
  // aside). The file this list read or last wrote always is: whatever players
  // it lacks were deleted in a run that saw them. Any other file that lacks
  // players the backup holds, more than were deleted in this run, leaves the
  // backup as it is.
  G_PLAYERS_FILE::eOld fJudgeOld(const std::string& folder, const std::string& old,
                                 const std::string& backup) const {
    const sImage replaced = fParse(old);
    if (!replaced.whole) return G_PLAYERS_FILE::OLD_SET_ASIDE;
    if (folder == mKnownFolder && old == mKnownBytes) return G_PLAYERS_FILE::OLD_TO_BACKUP;
    const std::size_t kept = fParse(backup).players.size();
    if (replaced.players.size() + mRemoved >= kept) return G_PLAYERS_FILE::OLD_TO_BACKUP;
    std::fprintf(stderr, "players file: %s keeps its %zu players; the file replaced held %zu\n",
                 G_PLAYERS_FILE::fBackupPath(folder).c_str(), kept, replaced.players.size());
    return G_PLAYERS_FILE::OLD_DROPPED;
  }

  // The players of the last good save's backup; not whole when there is none.
  static sImage fReadBackup(const std::string& folder) {
    std::string bytes;
    if (G_PLAYERS_FILE::fReadBackup(folder, bytes) != G_PLAYERS_FILE::READ_WHOLE) return sImage();
    return fParse(bytes);
  }

  T* mCurrent = nullptr;
  std::vector<std::unique_ptr<T>> mPlayers;
  // Players deleted in this run.
  std::size_t mRemoved = 0;
  // The folder whose "players.save" this list read whole or wrote, and that
  // file's bytes; a file there of other bytes was written by someone else.
  std::string mKnownFolder;
  std::string mKnownBytes;
  // What the load's recovery could not do (see fGetLostPlayersFile).
  std::string mLostPlayersFile;
  std::uint32_t mLostPlayerCount = 0;
  bool mRecoveryUnsaved = false;
  int mSaveError = 0;
  // No players file holds more players than this.
  static constexpr std::uint64_t kMostPlayers = G_PLAYERS_FILE::kMaxSize / T::kMinRecordSize;
};

}  // namespace MRV_GF
