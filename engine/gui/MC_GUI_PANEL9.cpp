#include "engine/gui/MC_GUI_PANEL9.h"

#include <algorithm>

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

namespace {

// Texture addressing per piece: corners show their texture once, the top and
// bottom edges repeat it across, the side edges down, the centre both ways.
constexpr int kAddressing[MC_GUI_PANEL9::PIECE_COUNT] = {0, 1, 0, 2, 3, 2, 0, 1, 0};

}  // namespace

MC_GUI_PANEL9::MC_GUI_PANEL9(int id) : MC_GUI_PANEL_BASE(id, GK_PANEL9, false) {
  MT_TEXTURES defaults;
  defaults.fill(fGuiDefaultTexture());
  fBuild(defaults);
  mBuilt = false;
}

MC_GUI_PANEL9::MC_GUI_PANEL9(int id, const MT_NAMES& textureNames)
    : MC_GUI_PANEL_BASE(id, GK_PANEL9, false), mTextureNames(textureNames) {}

MC_GUI_PANEL9::MC_GUI_PANEL9(int id, const MT_TEXTURES& textures) : MC_GUI_PANEL_BASE(id, GK_PANEL9, false) {
  fBuild(textures);
}

MC_GUI_PANEL9::~MC_GUI_PANEL9() = default;

MC_QUAD* MC_GUI_PANEL9::fGetPiece(int piece) const {
  return piece >= 0 && piece < PIECE_COUNT ? mPieces[piece].get() : nullptr;
}

const std::string& MC_GUI_PANEL9::fGetTextureName(int piece) const {
  static const std::string none;
  return piece >= 0 && piece < PIECE_COUNT ? mTextureNames[piece] : none;
}

float MC_GUI_PANEL9::fPieceWidth(int piece) const { return mPieces[piece]->fGetWidth(); }

float MC_GUI_PANEL9::fPieceHeight(int piece) const { return mPieces[piece]->fGetHeight(); }

void MC_GUI_PANEL9::fBuild(const MT_TEXTURES& textures) {
  mBuilt = true;
  for (int i = 0; i < PIECE_COUNT; ++i) {
    // Each piece on a transform of its own, so it can be anchored on its own.
    mPieces[i].reset(fGuiNewSprite(textures[i], nullptr));
    mPieces[i]->fSetAddressing(kAddressing[i]);
    mPieces[i]->fGetTransform()->parent = mTransform;
  }
  mMinimumWidth = static_cast<int>(fPieceWidth(P_TOP_LEFT) + fPieceWidth(P_TOP_RIGHT));
  mMinimumHeight = static_cast<int>(fPieceHeight(P_TOP_LEFT) + fPieceHeight(P_BOTTOM_LEFT));
  // No size yet takes the minimum; a size below it would turn the middle
  // pieces inside out, so it is raised as well.
  mWidth = std::max(mWidth, mMinimumWidth);
  mHeight = std::max(mHeight, mMinimumHeight);
  fMakeHitArea();
  fLayout();
}

void MC_GUI_PANEL9::fLayout() {
  if (!mBuilt) return;
  const int cw =
      static_cast<int>(static_cast<float>(mWidth) - fPieceWidth(P_TOP_LEFT) - fPieceWidth(P_TOP_RIGHT));
  const int ch =
      static_cast<int>(static_cast<float>(mHeight) - fPieceHeight(P_TOP_LEFT) - fPieceHeight(P_BOTTOM_LEFT));
  const float w = static_cast<float>(cw), h = static_cast<float>(ch);
  struct Stretch {
    int piece;
    float width, height;
  };
  const Stretch stretched[] = {{P_CENTRE, w, h},
                               {P_TOP, w, fPieceHeight(P_TOP)},
                               {P_BOTTOM, w, fPieceHeight(P_BOTTOM)},
                               {P_LEFT, fPieceWidth(P_LEFT), h},
                               {P_RIGHT, fPieceWidth(P_RIGHT), h}};
  for (const Stretch& s : stretched) {
    mPieces[s.piece]->fSetSize(s.width, s.height);
    mPieces[s.piece]->fSetUvFromSize();
  }
  // Every border piece touches the centre with its inner corner or edge; the
  // panel's position is the centre of the centre piece.
  struct Anchor {
    int piece, code;
    float dx, dy;
  };
  const float hw = w / 2.0f, hh = h / 2.0f;
  const Anchor anchors[] = {
      {P_CENTRE, HS_MID, 0, 0},        {P_TOP_LEFT, HS_DR, hw, hh}, {P_TOP, HS_MD, 0, hh},
      {P_TOP_RIGHT, HS_DL, -hw, hh},   {P_LEFT, HS_MR, hw, 0},      {P_RIGHT, HS_ML, -hw, 0},
      {P_BOTTOM_LEFT, HS_UR, hw, -hh}, {P_BOTTOM, HS_MU, 0, -hh},   {P_BOTTOM_RIGHT, HS_UL, -hw, -hh}};
  for (const Anchor& a : anchors) mPieces[a.piece]->fSetHotSpot(a.code, a.dx, a.dy);
  // The panel's own pivot is the top-left corner of the drawn panel, so the
  // hit area on its transform covers the pieces; the pieces do not use it.
  mTransform->pivot.x = hw + fPieceWidth(P_TOP_LEFT);
  mTransform->pivot.y = hh + fPieceHeight(P_TOP_LEFT);
}

void MC_GUI_PANEL9::fSetSize(int width, int height) {
  mWidth = std::max(width, mMinimumWidth);
  mHeight = std::max(height, mMinimumHeight);
  fLayout();
  fFitHitArea();
}

void MC_GUI_PANEL9::fDraw() {
  if (!mBuilt) return;
  for (const auto& piece : mPieces) piece->fDrawWorld();
}

void MC_GUI_PANEL9::fAcquireResources() {
  if (mBuilt) {
    for (int i = 0; i < PIECE_COUNT; ++i) fGuiBindSprite(mPieces[i].get(), mTextureNames[i]);
    return;
  }
  MT_TEXTURES textures;
  for (int i = 0; i < PIECE_COUNT; ++i) textures[i] = fGuiTextureForName(mTextureNames[i]);
  fBuild(textures);
}

void MC_GUI_PANEL9::fReleaseResources() {
  if (!mBuilt) return;
  for (int i = 0; i < PIECE_COUNT; ++i) fGuiUnbindSprite(mPieces[i].get(), mTextureNames[i]);
}

}  // namespace MRV
