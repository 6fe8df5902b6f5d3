/*
 * Gives a test a start folder holding the built Resources, with its own XDG_DATA_HOME and the
 * working directory set to it, all undone on destruction.
 */
#include "tests/support/GameStartFolder.h"

#include <cstdlib>

#include "tests/support/ServiceTestFiles.h"

namespace fs = std::filesystem;

GameStartFolder::GameStartFolder(const std::string& prefix) : mRoot(fMakeServiceTestFolder(prefix)) {
  fs::copy(fs::path(NONOGRAM_BINARY_DIR) / "Resources", mRoot / "Resources", fs::copy_options::recursive);
  setenv("XDG_DATA_HOME", (mRoot / "user").c_str(), 1);
  mPrevious = fs::current_path();
  fs::current_path(mRoot);
}

GameStartFolder::~GameStartFolder() {
  std::error_code ignored;
  // Non-throwing overloads; the old directory is restored before the folder is removed.
  fs::current_path(mPrevious, ignored);
  fs::remove_all(mRoot, ignored);
}

fs::path GameStartFolder::fUserFolder() const { return mRoot / "user" / "QuietGrid" / "PixelCross"; }
