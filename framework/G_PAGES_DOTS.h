#pragma once

#include <string>

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/objects/G_SPRITE.h"

namespace pugi {
class xml_node;
}

namespace MRV_GF {

// The page indicator under a paged list: one dot per page in a row centred
// on its position, the current page's dot highlighted. Its picture holds two
// frames side by side: the current dot, then any other dot. A window that
// shows a paged list owns it and keeps its count and current dot in step
// with the list's pages.
class G_PAGES_DOTS {
 public:
  explicit G_PAGES_DOTS(const std::string& file);
  // Attribute "file" names the picture; an optional child "TRANSFORM" holds
  // the twelve-number transform.
  explicit G_PAGES_DOTS(const pugi::xml_node& element);

  // A call through a null indicator is not possible in C++: owners that may
  // have none test their pointer.
  void fSetParent(MRV::MS_TRANSFORM3* parent) { mTransform.parent = parent; }
  void fSetPosition(float x, float y) { mTransform.fSetPosition(x, y, 0.0f); }
  void fSetCount(unsigned count) { mCount = count; }
  // Stops at the last dot.
  void fNext();
  // Stops at the first dot.
  void fPrev();
  // That dot, kept within the dots there are.
  void fSetCurrent(int current);
  // Loads the picture; one dot is half its width.
  void fLoadResources();
  void fUnloadResources();
  // Nothing for fewer than two pages.
  void fDraw();

  unsigned fGetCount() const { return mCount; }
  int fGetCurrent() const { return mCurrent; }
  const MRV::MS_TRANSFORM3& fGetTransform() const { return mTransform; }
  const G_SPRITE& fGetDot() const { return mDot; }

 private:
  MRV::MS_TRANSFORM3 mTransform;
  unsigned mCount = 0;
  int mCurrent = 0;
  G_SPRITE mDot;
};

}  // namespace MRV_GF
