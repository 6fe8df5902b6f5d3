#include "engine/objects/G_SPRITE9.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/render/MC_QUAD.h"

namespace MRV_GF {

namespace {

// Texture addressing of the render-state key: 1 wraps u, 2 wraps v, 3 both.
constexpr int WRAP_U = 1, WRAP_V = 2, WRAP_BOTH = 3;

}  // namespace

G_SPRITE9::G_SPRITE9() { fInitPieces(); }

G_SPRITE9::G_SPRITE9(const std::string& ul, const std::string& up, const std::string& ur,
                     const std::string& lt, const std::string& mid, const std::string& rt,
                     const std::string& dl, const std::string& dn, const std::string& dr) {
  fSetFiles(ul, up, ur, lt, mid, rt, dl, dn, dr);
  fInitPieces();
}

G_SPRITE9::G_SPRITE9(const pugi::xml_node& node) {
  fReadXml(node);
  fInitPieces();
}

void G_SPRITE9::fReadXml(const pugi::xml_node& node) {
  auto name = [&node](const char* attribute) { return std::string(node.attribute(attribute).value()); };
  fSetFiles(name("ul"), name("up"), name("ur"), name("lt"), name("mid"), name("rt"), name("dl"), name("dn"),
            name("dr"));
}

void G_SPRITE9::fSetFiles(const std::string& ul, const std::string& up, const std::string& ur,
                          const std::string& lt, const std::string& mid, const std::string& rt,
                          const std::string& dl, const std::string& dn, const std::string& dr) {
  const std::pair<PIECE, const std::string*> names[] = {
      {UL, &ul}, {UP, &up}, {UR, &ur}, {LT, &lt}, {MID, &mid}, {RT, &rt}, {DL, &dl}, {DN, &dn}, {DR, &dr}};
  for (const auto& [piece, file] : names)
    if (!file->empty()) mPieces[piece].fSetFile(*file);
}

void G_SPRITE9::fInitPieces() {
  for (G_SPRITE& piece : mPieces) piece.fGetTransform()->parent = &mTransform;
  mPieces[UP].fGetKey().fSetAddressing(WRAP_U);
  mPieces[DN].fGetKey().fSetAddressing(WRAP_U);
  mPieces[LT].fGetKey().fSetAddressing(WRAP_V);
  mPieces[RT].fGetKey().fSetAddressing(WRAP_V);
  mPieces[MID].fGetKey().fSetAddressing(WRAP_BOTH);
}

float G_SPRITE9::fLoadedSize(std::initializer_list<PIECE> pieces, bool height) const {
  for (PIECE piece : pieces)
    if (mPieces[piece].fIsLoaded()) return height ? mPieces[piece].fGetHeight() : mPieces[piece].fGetWidth();
  return 0.0f;
}

void G_SPRITE9::fLoad() {
  for (G_SPRITE& piece : mPieces) piece.fLoad();
  // Corners measured across the frame: left plus right, top plus bottom.
  mMinWidth = fLoadedSize({UL, DL}, false) + fLoadedSize({UR, DR}, false);
  mMinHeight = fLoadedSize({UL, UR}, true) + fLoadedSize({DL, DR}, true);
  // A size set before the corners were known may be too small for them; it
  // would leave the middle with a negative size and mirror the edges.
  mWidth = mWidth == -1.0f ? mMinWidth : std::max(mWidth, mMinWidth);
  mHeight = mHeight == -1.0f ? mMinHeight : std::max(mHeight, mMinHeight);
  fLayout();
}

void G_SPRITE9::fUnload() {
  for (G_SPRITE& piece : mPieces) piece.fUnload();
}

void G_SPRITE9::fSetSize(int width, int height) {
  mWidth = std::max(mMinWidth, static_cast<float>(width));
  mHeight = std::max(mMinHeight, static_cast<float>(height));
  fLayout();
}

void G_SPRITE9::fSetPosition(float x, float y) { mTransform.fSetPosition(x, y, 0.0f); }

void G_SPRITE9::fLayout() {
  const float middleWidth = mWidth - fLoadedSize({UL, DL}, false) - fLoadedSize({UR, DR}, false);
  const float middleHeight = mHeight - fLoadedSize({UL, UR}, true) - fLoadedSize({DL, DR}, true);
  mPieces[MID].fSetSize(middleWidth, middleHeight);
  mPieces[UP].fSetWidth(middleWidth);
  mPieces[DN].fSetWidth(middleWidth);
  mPieces[LT].fSetHeight(middleHeight);
  mPieces[RT].fSetHeight(middleHeight);
  fPlacePieces();
}

void G_SPRITE9::fPlacePieces() {
  const float c = fLoadedSize({MID, UP, DN}, false) * 0.5f;
  const float d = fLoadedSize({MID, LT, RT}, true) * 0.5f;
  // Each piece's anchor sits on the matching corner or edge of the middle.
  using namespace MRV;
  struct PLACE {
    PIECE piece;
    int hotSpot;
    float dx, dy;
  };
  const PLACE places[] = {{MID, HS_MID, 0, 0}, {UL, HS_DR, c, d},  {UP, HS_MD, 0, d},
                          {UR, HS_DL, -c, d},  {LT, HS_MR, c, 0},  {RT, HS_ML, -c, 0},
                          {DL, HS_UR, c, -d},  {DN, HS_MU, 0, -d}, {DR, HS_UL, -c, -d}};
  for (const PLACE& place : places) mPieces[place.piece].fSetHotSpot(place.hotSpot, place.dx, place.dy);
}

void G_SPRITE9::fDraw() {
  for (G_SPRITE& piece : mPieces)
    if (piece.fIsLoaded()) piece.fDraw();
}

}  // namespace MRV_GF
