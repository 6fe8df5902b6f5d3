#pragma once

#include <functional>
#include <string>

// Replacing a user's file inside a folder opened once (a directory
// descriptor), so that no crash, full disk or symbolic link can leave the
// file cut short or send its bytes elsewhere: the bytes go into a new file of
// the writer's own beside the name, private to the user and on the disk
// before it is renamed over the name, which is the moment the file changes;
// then the folder's names are put on the disk. Every step goes through the
// folder's descriptor, so a folder renamed meanwhile still gets the file and
// nothing is written at its old name. Used by the players file (for
// "players.save", its backup and a damaged file kept aside) and for the
// user's settings file.
namespace MRV {

// The steps whose order decides what a crash or a failing disk leaves.
enum class eFileStep {
  SYNC_FILE,    // a new file's bytes put on the disk
  LINK,         // a second name given to a file
  RENAME,       // a name moved over another
  SYNC_FOLDER,  // a folder's names put on the disk
};

// Sees each step before it is taken, with the name it makes (a link, a
// rename) or syncs (a file; "." for the folder). A result other than 0 makes
// the step fail with that error without taking it. For tests: the order of
// the steps, a step that fails, a process killed at a step. Null (the
// default) sees nothing.
using MT_FILE_STEP_HOOK = int (*)(eFileStep step, const std::string& name);
void fSetFileStepHook(MT_FILE_STEP_HOOK hook);

// What a failed sync of a folder's names means.
enum class eFolderSync {
  // The change guards the only copy of something (a damaged file kept
  // aside before the file is replaced): it has not happened until it is on
  // the disk, so a failed sync fails.
  REQUIRED,
  // The change is whole once made (a file renamed over its name): a failed
  // sync is said on standard error, once for each folder, and counts as done.
  BEST_EFFORT,
};

// Puts the folder's names on the disk under the rule: 0, or the error. A
// file system that cannot sync a folder at all (EINVAL) counts as done.
// `path` names the folder in the message.
int fSyncFolder(int folder, const std::string& path, eFolderSync rule);

// A second name for a file of the folder (it fails when `to` exists), and a
// name moved over another; neither follows a link. 0 or the error.
int fLinkIn(int folder, const std::string& from, const std::string& to);
int fRenameIn(int folder, const std::string& from, const std::string& to);

// Writes the bytes into a new file of the folder, private to the user (mode
// 0600), made exclusively under the name `prefix` followed by a unique
// suffix, and puts them on the disk; its name in `name`. 0 when done;
// otherwise the error, and nothing of the new file remains.
int fWriteNewFileIn(int folder, const std::string& prefix, const std::string& bytes, std::string& name);

// Where fReplaceIn writes.
struct MS_REPLACE_TARGET {
  int folder = -1;         // the open folder
  std::string folderPath;  // its path, for messages
  std::string name;        // the name replaced
  std::string prefix;      // the new file's name before its suffix: see fReplacePrefix
  eFolderSync sync = eFolderSync::BEST_EFFORT;
};

// Replaces the target's name with a file holding exactly the bytes: written
// by fWriteNewFileIn, then `beforeRename` (when given; its error, other than
// 0, stops the replace), renamed over the name (a symbolic link of that name
// is itself replaced, never followed), and the folder synced under the
// target's rule. The old file stays whole until the new one is. 0, or the
// error; when the rename has not happened nothing of the new file remains,
// whatever stopped it (an exception too).
int fReplaceIn(const MS_REPLACE_TARGET& target, const std::string& bytes,
               const std::function<int()>& beforeRename = nullptr);

// The prefix of the new files fReplaceIn makes for a name, when the caller
// has no other: the name and ".tmp-".
std::string fReplacePrefix(const std::string& name);

// Calls `each` with the name of every entry of the folder ("." and ".."
// left out) until it returns false. 0, or the error that kept the folder
// from being listed whole (a reading that failed part-way too).
int fForEachName(int folder, const std::function<bool(const std::string& name)>& each);

}  // namespace MRV
