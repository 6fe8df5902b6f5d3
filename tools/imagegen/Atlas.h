#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/imagegen/Canvas.h"

namespace imagekit {

// Pictures the game draws together packed into one texture: each keeps its
// own file (other readers use it) and gets a frame in the atlas, ringed by
// one pixel repeating its edge so that filtering at a frame's edge reads what
// clamping the single picture would. Every frame holds the very bytes of its
// picture's file. The game's repository reads the description and hands out
// frames for the old names. Made by imagegen after the recipes.
class Atlas {
 public:
  // A picture as its file holds it: 8-bit RGBA rows, straight alpha.
  struct Member {
    std::string file;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    static Member fOf(const std::string& file, const Canvas& canvas);
    // A font's page as the font tool staged it under `resources` ("group
    // name": the page "group/name.png", its glyph table "group/name.xml"),
    // named "group name.png" and cut below and right of its last glyph with
    // one clear row and column kept, so that the ring repeats clear pixels as
    // the page's own would. Throws when the page or its table cannot be read,
    // or ink lies next to the last glyph.
    static Member fFontPage(const std::string& resources, const std::string& font);
  };
  struct Frame {
    std::string file;
    int x = 0, y = 0, width = 0, height = 0;
  };

  // Each picture, in the given order, where it lies highest (then leftmost)
  // in a texture at most `maxWidth` wide; its width is a power of two, its
  // height what the pictures take. With `orders` above 1 the pictures are
  // also placed in that many orders less one shuffled from the given one (the
  // same every run) and the smallest texture is kept; frames stay listed in
  // the given order.
  Atlas(const std::vector<Member>& members, int maxWidth, int orders = 1);

  int fWidth() const { return mWidth; }
  int fHeight() const { return mHeight; }
  std::vector<std::uint8_t> fPng() const;
  const std::vector<Frame>& fFrames() const { return mFrames; }
  // The XML description: <atlas texture="..." width= height=><frame file= x= y= width= height=/>...
  std::string fDescription(const std::string& textureFile) const;

 private:
  void fPlace(const Member& picture, int x, int y);

  int mWidth = 1;
  int mHeight = 1;
  std::vector<std::uint8_t> mRgba;
  std::vector<Frame> mFrames;
};

}  // namespace imagekit
