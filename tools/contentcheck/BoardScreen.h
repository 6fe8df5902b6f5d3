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
// tutorial's panels on the levels it teaches, the clue look the numbers are printed with,
// the look of a dragged stroke's counts and how far the board's frame reaches past the
// cells. Made by the content check; what it cannot measure it lists as problems.
class BoardScreen {
 public:
  BoardScreen(const ResourceTree& tree, const std::string& tutorialFile);

  // The controls every level shows, plus the tutorial's on the level it teaches.
  std::vector<levelkit::ScreenArea> fControlsOf(int levelId) const;
  const std::optional<levelkit::ClueLook>& fClueLook() const { return mLook; }
  const std::optional<levelkit::StrokeCountLook>& fCountLook() const { return mCountLook; }
  // Where a level's stroke mark (a sprite description) covers around the cell's centre it
  // is drawn at: its picture's size, or its SIZE, placed by its hot spot. None when the
  // picture cannot be measured.
  std::optional<levelkit::Rect> fMarkAround(const pugi::xml_node& sprite) const;
  float fFrameReach() const { return mFrameReach; }
  const std::vector<std::string>& fProblems() const { return mProblems; }

 private:
  struct Point {
    float x = 0, y = 0;
  };
  struct Size {
    int width = 0, height = 0;
  };

  const std::string* fBytes(const std::string& name) const;
  std::optional<Size> fPicture(const std::string& name) const;
  // A sprite or animation description's frame: its picture split by its ANIMATION grid.
  std::optional<Size> fFrame(const pugi::xml_node& sprite) const;
  void fAdd(const std::string& name, Point at, std::optional<Size> size, int hotSpot);
  void fReadButtons();
  void fReadControlFile(const std::string& file, const std::string& name);
  void fReadAmbient();
  void fReadMistakePanel(const pugi::xml_node& panel);
  void fReadCounter(const pugi::xml_node& counter);
  void fReadTutorial(const std::string& file);
  template <class Look>
  std::optional<Look> fReadLook(const char* file,
                                Look (*read)(const std::string& text, const std::string& where));
  std::optional<levelkit::FontDigits> fFontDigits(const std::string& fontName, const std::string& where);

  const ResourceTree& mTree;
  std::vector<levelkit::ScreenArea> mControls;
  std::map<int, std::vector<levelkit::ScreenArea>> mTutorial;
  std::optional<levelkit::ClueLook> mLook;
  std::optional<levelkit::StrokeCountLook> mCountLook;
  float mFrameReach = 0;
  std::vector<std::string> mProblems;
};

}  // namespace contentkit
