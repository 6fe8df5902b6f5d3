#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/objects/G_SPRITE.h"

namespace pugi {
class xml_node;
}

namespace MRV_GF {

// A frame of nine pictures (four corners, four edges, a middle) stretched to
// any size at least as large as its corners: the corners keep their pixel
// size, the edges repeat their picture along their side and the middle both
// ways (tiles of clamped quads, so the pieces may come from an atlas). The
// puzzle board's border owns one. The pieces hang on the frame's transform,
// and the middle piece is centred on the frame's position.
class G_SPRITE9 {
 public:
  // Storage order of the pieces; drawing follows it, so the middle comes last.
  enum PIECE { UL, UP, UR, RT, DR, DN, DL, LT, MID, PIECE_COUNT };

  G_SPRITE9();
  // Names in reading order, row by row (not the storage order).
  G_SPRITE9(const std::string& ul, const std::string& up, const std::string& ur, const std::string& lt,
            const std::string& mid, const std::string& rt, const std::string& dl, const std::string& dn,
            const std::string& dr);
  // An element with the attributes ul, up, ur, lt, mid, rt, dl, dn and dr.
  explicit G_SPRITE9(const pugi::xml_node& node);

  // The pieces point at the frame's own transform.
  G_SPRITE9(const G_SPRITE9&) = delete;
  G_SPRITE9& operator=(const G_SPRITE9&) = delete;

  void fReadXml(const pugi::xml_node& node);
  // Gives each piece whose name is not empty its picture.
  void fSetFiles(const std::string& ul, const std::string& up, const std::string& ur, const std::string& lt,
                 const std::string& mid, const std::string& rt, const std::string& dl, const std::string& dn,
                 const std::string& dr);

  // Loads the pictures, measures the corners and lays the pieces out: an
  // unset size, or one smaller than the corners, becomes the corners' size.
  void fLoad();
  void fUnload();

  // No smaller than the corners once they are loaded.
  void fSetSize(int width, int height);
  void fSetPosition(float x, float y);
  void fDraw();

  float fGetWidth() const { return mWidth; }
  float fGetHeight() const { return mHeight; }
  float fGetMinWidth() const { return mMinWidth; }
  float fGetMinHeight() const { return mMinHeight; }
  MRV::MS_TRANSFORM3& fGetTransform() { return mTransform; }
  G_SPRITE& fGetPiece(PIECE piece) { return mPieces[piece]; }

 private:
  // Parents the pieces to the frame.
  void fInitPieces();
  void fLayout();
  void fPlacePieces();
  // Draws an edge or the middle as its picture repeated along x, y or both.
  static void fDrawTiled(G_SPRITE& piece, bool alongX, bool alongY);
  // The width (or height) of the first loaded piece of the list, else 0.
  float fLoadedSize(std::initializer_list<PIECE> pieces, bool height) const;

  MRV::MS_TRANSFORM3 mTransform;
  std::array<G_SPRITE, PIECE_COUNT> mPieces;
  float mWidth = -1.0f;
  float mHeight = -1.0f;
  float mMinWidth = -1.0f;
  float mMinHeight = -1.0f;
};

}  // namespace MRV_GF
