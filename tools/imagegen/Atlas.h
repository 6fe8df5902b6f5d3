#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/imagegen/Canvas.h"

namespace imagekit {

// Pictures of one folder packed into one texture, so that the game draws them
// together: each keeps its own file (other readers use it) and gets a frame in
// the atlas, ringed by one pixel repeating its edge so that filtering at a
// frame's edge reads what clamping the single picture would. The game's
// repository reads the description and hands out frames for the old names.
// Made by imagegen after the recipes.
class Atlas {
 public:
  struct Frame {
    std::string file;
    int x = 0, y = 0, width = 0, height = 0;
  };

  // Rows in the given order, each frame one pixel in from its ring, at most
  // `maxWidth` wide; the texture's sides are powers of two.
  Atlas(const std::vector<std::pair<std::string, Canvas>>& pictures, int maxWidth);

  const Canvas& fCanvas() const { return mCanvas; }
  const std::vector<Frame>& fFrames() const { return mFrames; }
  // The XML description: <atlas texture="..." width= height=><frame file= x= y= width= height=/>...
  std::string fDescription(const std::string& textureFile) const;

 private:
  void fPlace(const Canvas& picture, int x, int y);

  Canvas mCanvas;
  std::vector<Frame> mFrames;
};

}  // namespace imagekit
