#pragma once

#include <string>

// Writing a user's file so that no crash, full disk or symbolic link can leave
// it cut short or send the bytes elsewhere: the bytes go into a new file of
// the writer's own beside the file, private to the user and on the disk
// before it is renamed over the name, which is the moment the file changes.
// Used for the players file and the user's settings file.
namespace MRV {

// Writes the bytes into a new file, private to the user (mode 0600), made
// exclusively under the name `prefix` followed by a unique suffix, and puts
// them on the disk; its name in `path`. 0 when done; otherwise the error
// (`path` then names the file that failed, or the pattern that could not be
// made), and nothing of the new file remains.
int fWriteNewFile(const std::string& prefix, const std::string& bytes, std::string& path);
// The same inside an open folder (a directory descriptor, or AT_FDCWD):
// `prefix` and `name` are then relative to it, so the file lands in that
// folder even when it has been renamed meanwhile.
int fWriteNewFileIn(int folder, const std::string& prefix, const std::string& bytes, std::string& name);

// Puts the folder's entries (a rename in it) on the disk; 0 or the error.
// A file system that cannot sync a folder counts as done.
int fSyncFolder(const std::string& folder);
// The same for an open folder; a descriptor that cannot be synced (opened
// only as a path) counts as done too.
int fSyncFolder(int folder);

// Replaces what is named `path` with a file holding exactly the bytes,
// written by fWriteNewFile under `path` + ".tmp-" and renamed over the name:
// the old file stays whole until the new one is, and a symbolic link of that
// name is itself replaced, never followed. 0 or the error; on failure
// nothing of the new file remains.
int fReplaceFile(const std::string& path, const std::string& bytes);

// The prefix of the temporary files fReplaceFile makes for `path`.
std::string fReplacePrefix(const std::string& path);

// Removes every entry of the folder (ending in "/") whose name begins with
// the prefix: what writes killed before their rename left behind.
void fRemoveStartingWith(const std::string& folder, const std::string& prefix);
// The same inside an open folder.
void fRemoveStartingWith(int folder, const std::string& prefix);

}  // namespace MRV
