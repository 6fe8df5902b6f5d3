#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/gui/MC_GUI_PANEL_BASE.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;

// A panel of any size drawn from nine textures: corners at their own size,
// edges and centre tiling their texture pixel for pixel, the whole centred on
// the control's position. Reacts to the pointer like the plain panel, not
// movable unless told. Owns its nine pieces (each on a transform of its own
// below the panel's) and its hit area.
class MC_GUI_PANEL9 : public MC_GUI_PANEL_BASE {
 public:
  static constexpr int PIECE_COUNT = 9;
  // Pieces row by row; the layout reader's names "TX_1_1".."TX_3_3" in order.
  enum MR_PIECE : int {
    P_TOP_LEFT,
    P_TOP,
    P_TOP_RIGHT,
    P_LEFT,
    P_CENTRE,
    P_RIGHT,
    P_BOTTOM_LEFT,
    P_BOTTOM,
    P_BOTTOM_RIGHT,
  };
  using MT_NAMES = std::array<std::string, PIECE_COUNT>;
  using MT_TEXTURES = std::array<MC_TEXTURE*, PIECE_COUNT>;

  // Nine empty names; the pieces are laid out from the default texture until
  // the first acquisition builds them again from the names.
  explicit MC_GUI_PANEL9(int id);
  // The layout reader's panel: built by the first acquisition.
  MC_GUI_PANEL9(int id, const MT_NAMES& textureNames);
  // Built at once from textures the caller keeps, at the minimum size.
  MC_GUI_PANEL9(int id, const MT_TEXTURES& textures);
  ~MC_GUI_PANEL9() override;

  void fDraw() override;
  // Never below the corners' size once built; lays the pieces out again.
  void fSetSize(int width, int height) override;
  float fGetWidth() const override { return static_cast<float>(mWidth); }
  float fGetHeight() const override { return static_cast<float>(mHeight); }
  void fAcquireResources() override;
  void fReleaseResources() override;

  bool fIsBuilt() const { return mBuilt; }
  int fGetMinimumWidth() const { return mMinimumWidth; }
  int fGetMinimumHeight() const { return mMinimumHeight; }
  MC_QUAD* fGetPiece(int piece) const;
  const std::string& fGetTextureName(int piece) const;

 private:
  void fBuild(const MT_TEXTURES& textures);
  void fLayout();
  float fPieceWidth(int piece) const;
  float fPieceHeight(int piece) const;

  int mMinimumWidth = 0;
  int mMinimumHeight = 0;
  std::array<std::unique_ptr<MC_QUAD>, PIECE_COUNT> mPieces;
  MT_NAMES mTextureNames;
  bool mBuilt = false;
};

}  // namespace MRV
