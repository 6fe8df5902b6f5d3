#pragma once

#include <filesystem>
#include <string>

// A start folder of a test's own for the whole game: a copy of the staged
// "Resources", the per-user folder below it (XDG_DATA_HOME), and the folder
// made the current one, as the engine's file system takes the start folder
// from it. Everything is put back and removed when the object goes.
class GameStartFolder {
 public:
  explicit GameStartFolder(const std::string& prefix);
  ~GameStartFolder();
  GameStartFolder(const GameStartFolder&) = delete;
  GameStartFolder& operator=(const GameStartFolder&) = delete;

  const std::filesystem::path& fRoot() const { return mRoot; }
  // Where the game keeps the players and the user's settings.
  std::filesystem::path fUserFolder() const;

 private:
  std::filesystem::path mRoot;
  std::filesystem::path mPrevious;
};
