#include "engine/objects/G_SPRITE9.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <pugixml.hpp>

#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_RENDERER.h"

namespace MRV_GF {

namespace {

// The tiles of one stretched piece, reused from draw to draw, and the index
// list of a run of tiles (the same for every run).
std::vector<MRV::MS_VERTEX> gTileVertices;
std::vector<unsigned short> gTileIndices;
constexpr int kTilesPerRun = MRV::MC_RENDERER::VERTEX_CAPACITY / 4;

// Pieces longer than their picture repeat it, tile by tile, each tile a
// clamped quad of the picture's own frame (so the pieces may share an atlas);
// the last tile of a row or column shows only as much as is left.
void fAddTiles(const G_SPRITE& piece, float width, float height, float tileW, float tileH) {
  const MRV::MS_ATLAS_FRAME& f = piece.fGetAtlasFrame();
  const uint32_t colour = piece.fGetColor();
  gTileVertices.clear();
  for (float y = 0.0f; y < height; y += tileH) {
    const float h = std::min(tileH, height - y);
    for (float x = 0.0f; x < width; x += tileW) {
      const float w = std::min(tileW, width - x);
      const float u1 = f.leftU + (f.rightU - f.leftU) * (w / tileW);
      const float v1 = f.topV + (f.bottomV - f.topV) * (h / tileH);
      const float corners[4][4] = {
          {x, y, f.leftU, f.topV}, {x + w, y, u1, f.topV}, {x + w, y + h, u1, v1}, {x, y + h, f.leftU, v1}};
      for (const auto& c : corners) {
        MRV::MS_VERTEX v;
        v.fSetPosition(c[0], c[1], 0.0f);
        v.fSetColor(colour);
        v.fSetUv(c[2], c[3]);
        gTileVertices.push_back(v);
      }
    }
  }
}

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

// Corners are drawn as they are; edges and the middle repeat their picture
// along their length as clamped tiles, so all nine can come from one atlas
// and go to the renderer as one batch.
void G_SPRITE9::fDraw() {
  for (int i = 0; i < PIECE_COUNT; ++i) {
    G_SPRITE& piece = mPieces[static_cast<size_t>(i)];
    if (!piece.fIsLoaded()) continue;
    const bool alongX = i == UP || i == DN || i == MID;
    const bool alongY = i == LT || i == RT || i == MID;
    if (alongX || alongY)
      fDrawTiled(piece, alongX, alongY);
    else
      piece.fDraw();
  }
}

void G_SPRITE9::fDrawTiled(G_SPRITE& piece, bool alongX, bool alongY) {
  if (!MRV::mcRENDERER || !piece.fGetTransform()) return;
  const MRV::MS_POINT2I size = piece.fTextureSize();
  const float width = piece.fGetWidth(), height = piece.fGetHeight();
  if (size.x <= 0 || size.y <= 0 || width <= 0.0f || height <= 0.0f) return;
  fAddTiles(piece, width, height, alongX ? static_cast<float>(size.x) : width,
            alongY ? static_cast<float>(size.y) : height);
  if (gTileIndices.empty()) {
    for (int k = 0; k < kTilesPerRun; ++k)
      for (int i : {0, 1, 2, 0, 2, 3}) gTileIndices.push_back(static_cast<unsigned short>(4 * k + i));
  }
  const MRV::MS_TRANSFORM3 world = piece.fGetTransform()->fGetWorld(false, false, false);
  MRV::mcRENDERER->fSetWorldTransform(&world);
  // Runs of whole tiles, each within what one submission may hold; they
  // share texture and state, so the batch takes them together.
  const int tiles = static_cast<int>(gTileVertices.size() / 4);
  for (int first = 0; first < tiles; first += kTilesPerRun) {
    const int run = std::min(kTilesPerRun, tiles - first);
    MRV::mcRENDERER->fSubmit(gTileVertices.data() + 4 * first, piece.fGetTexture(), &piece.fGetKey(), 4 * run,
                             gTileIndices.data(), 6 * run);
  }
}

}  // namespace MRV_GF
