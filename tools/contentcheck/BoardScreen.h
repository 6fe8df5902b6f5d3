#pragma once
#include "tools/contentcheck/ResourceTree.h"
#include "tools/levels/BoardPlan.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace contentkit {

// The game screen as the staged data draws it, for measuring every level's board against:
// where each control lies (from the look files and the sizes of their pictures), the
// tutorial's panels on the levels it teaches, the clue look the numbers are printed with
// and how far the board's frame reaches past the cells. Made by the content check; what it
// cannot measure it lists as problems.
class BoardScreen {
 public:
  BoardScreen(const ResourceTree& tree, const std::string& tutorialFile);

  // The controls every level shows, plus the tutorial's on the level it teaches.
  std::vector<levelkit::ScreenArea> fControlsOf(int levelId) const;
  const std::optional<levelkit::ClueLook>& fClueLook() const { return mLook; }
  float fFrameReach() const { return mFrameReach; }
  const std::vector<std::string>& fProblems() const { return mProblems; }

 private:
  struct Point {
    float x = 0, y = 0;
  };
  struct Size {
    int width = 0, height = 0;
  };

  const std::string* fBytes(const std::string& name);
  std::optional<Size> fPicture(const std::string& name);
  // A sprite or animation description's frame: its picture split by its ANIMATION grid.
  std::optional<Size> fFrame(const pugi::xml_node& sprite);
  void fAdd(const std::string& name, Point at, std::optional<Size> size, int hotSpot);
  void fReadButtons();
  void fReadControlFile(const std::string& file, const std::string& name);
  void fReadAmbient();
  void fReadMistakePanel(const pugi::xml_node& panel);
  void fReadCounter(const pugi::xml_node& counter);
  void fReadTutorial(const std::string& file);
  void fReadClueLook();
  std::optional<levelkit::FontDigits> fFontDigits(const std::string& fontName, const std::string& where);

  const ResourceTree& mTree;
  std::vector<levelkit::ScreenArea> mControls;
  std::map<int, std::vector<levelkit::ScreenArea>> mTutorial;
  std::optional<levelkit::ClueLook> mLook;
  float mFrameReach = 0;
  std::vector<std::string> mProblems;
};

}  // namespace contentkit
