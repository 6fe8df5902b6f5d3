#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace MRV_GF {

class G_WINDOW;

// Owns every window of the game, in the order of the scenes file, keeps the
// stack of windows on screen ordered by layer (index 0 on top) and routes the
// frame's update, drawing and pointer input through it. Windows are found by
// their exact names. The owner hands in the factory that turns a window file
// into a window. Windows show and hide windows from inside the manager's own
// walks, so every walk goes over a copy of the stack taken at its start and
// passes over windows that have left the stack meanwhile.
class G_WINDOW_MANAGER {
 public:
  // Builds a window from its file; null means the file is skipped.
  using MT_FACTORY = std::function<G_WINDOW*(const pugi::xml_document& document)>;

  explicit G_WINDOW_MANAGER(MT_FACTORY factory);
  ~G_WINDOW_MANAGER();
  G_WINDOW_MANAGER(const G_WINDOW_MANAGER&) = delete;
  G_WINDOW_MANAGER& operator=(const G_WINDOW_MANAGER&) = delete;

  // Reads the scenes file: one window per child with a "file" attribute.
  // False only when the scenes file itself is missing.
  bool fLoad(const std::string& listName);

  G_WINDOW* fShow(const std::string& name, bool immediate);
  // The window stays on the stack until its closing has ended.
  G_WINDOW* fHide(const std::string& name, bool immediate);
  void fHideAll();
  // Ends every press held on any window's controls without its release: the
  // release went to another window, or to another program while the game was
  // away. Closed windows too, as a window may close while a press on it is
  // held.
  void fCancelPresses();
  bool fIsShown(const std::string& name) const;
  // A modal window is on the stack: opening, open or still closing.
  bool fIsModalShown() const;
  G_WINDOW* fFindShown(const std::string& name) const;
  G_WINDOW* fFind(const std::string& name) const;
  G_WINDOW* fLoadResources(const std::string& name);
  G_WINDOW* fUnloadResources(const std::string& name);
  void fUnloadAll(bool force);
  void fRefreshAll();
  void fSendMessage(const std::string& name, int a, int b);

  // Every window down to the first modal one is activated, the rest deactivated.
  void fUpdateActivation();
  // By layer, highest first; equal layers keep their order.
  void fSortByLayer();

  // At most one window leaves the stack per update.
  void fUpdate();
  // Bottom to top.
  void fDraw();
  // Top down, until a window answers (or is busy) or is modal; the stopping
  // answer, else 0.
  int fPointerMove();
  int fButtonDown(int button);
  int fButtonUp(int button);

  const std::vector<G_WINDOW*>& fGetShown() const { return mShown; }
  const std::vector<G_WINDOW*>& fGetAll() const { return mAll; }

  static bool fCompareWindowLayer(const G_WINDOW* a, const G_WINDOW* b);

 private:
  bool fOnStack(const G_WINDOW* window) const;
  void fTakeOffStack(const G_WINDOW* window);
  int fRouteInput(const std::function<int(G_WINDOW*)>& pass);

  std::vector<G_WINDOW*> mShown;
  std::vector<G_WINDOW*> mAll;
  MT_FACTORY mFactory;
};

}  // namespace MRV_GF
