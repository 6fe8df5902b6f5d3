#pragma once

#include <cstdint>
#include <string>

#include "engine/render/MC_MESH.h"
#include "engine/render/MS_ATLAS_FRAME.h"

namespace pugi {
class xml_node;
}

namespace MRV_GF {

// A textured quad with a size, a colour and a hot spot, whose texture is named
// by a resource name and taken from the repository on demand, so it can be
// placed and copied before its picture is loaded. Owners (screens, controls,
// the puzzle scene) keep sprites as members and load and unload them with
// their resources; the sprite owns its transform unless told otherwise. A
// picture the repository maps onto an atlas frame is shown from the atlas:
// sizes, texture coordinates and sheets then count within the frame.
class G_SPRITE : public MRV::MC_MESH {
 public:
  // Alpha blending, filter 3, textured, triangle list.
  static constexpr uint32_t DEFAULT_KEY = 0x2432u;

  G_SPRITE();
  explicit G_SPRITE(const std::string& file);
  explicit G_SPRITE(const pugi::xml_node& node);
  // Keeps the file name, sizes and hot spot but shows the whole texture in
  // white; loads when the source is loaded (one more texture reference).
  G_SPRITE(const G_SPRITE& other);
  G_SPRITE& operator=(const G_SPRITE& other);
  virtual ~G_SPRITE();

  virtual void fLoad();
  virtual void fUnload();
  // Applies FILE, HOT_SPOT, POS, TRANSFORM, COLOR and SIZE in that order;
  // 0 for an empty node, else 1.
  virtual int fReadXml(const pugi::xml_node& node);

  bool fIsLoaded() const;
  void fSetFile(const std::string& file);
  const std::string& fGetFile() const { return mFile; }
  // Binds a texture (null or the renderer's default one means not loaded).
  void fSetTexture(MRV::MC_TEXTURE* texture);
  // Binds a frame of an atlas texture (not rotated) in place of a whole texture.
  void fSetAtlasFrame(const MRV::MS_ATLAS_FRAME& frame);
  // The frame shown: the whole texture unless an atlas frame is bound.
  const MRV::MS_ATLAS_FRAME& fGetAtlasFrame() const { return mFrame; }

  // The pivot goes on point `code` (0..8, row by row from the top left) of
  // the quad, moved by (dx, dy); other codes are only stored. The offset
  // lasts until the next size change or texture binding.
  void fSetHotSpot(int code, float dx, float dy);
  int fGetHotSpot() const { return mHotSpot; }
  void fSetSize(float w, float h);
  void fSetWidth(float w);
  void fSetHeight(float h);
  float fGetWidth() const { return mWidth; }
  float fGetHeight() const { return mHeight; }
  void fSetX(float x);
  void fSetY(float y);
  void fSetColor(uint32_t argb);
  uint32_t fGetColor() const;

  void fSetUv(float left, float top, float right, float bottom);
  void fSetUvPixels(int left, int top, int right, int bottom);
  // Texture pixels one to one at the sprite's size (repeating where it wraps).
  void fSetUvFromSize();
  // Cell `index` of a columns x rows sheet read row by row; the size stays.
  void fSetFrame(int columns, int rows, int index);

  // Deletes the previous transform when owned; the owns flag stays.
  void fSetTransform(MRV::MS_TRANSFORM3* transform);
  void fSetOwnsTransform(bool owns) { mOwnsTransform = owns; }
  bool fOwnsTransform() const { return mOwnsTransform; }

  void fDraw();
  // Edges included; rotation and scale are ignored.
  bool fIsMouseOver() const;
  // The pixel size of the texture (of its frame in an atlas), (0, 0) without one.
  MRV::MS_POINT2I fTextureSize() const;

 private:
  void fCopyFrom(const G_SPRITE& other);
  void fBind(MRV::MC_TEXTURE* newTexture, const MRV::MS_ATLAS_FRAME* frame);
  // The texture coordinates as last set, within the frame (0..1 spans it).
  void fApplyUv();
  void fRelease();
  float fQuadWidth() const;
  float fQuadHeight() const;

  std::string mFile;
  float mWidth = -1.0f;
  float mHeight = -1.0f;
  int mHotSpot = 4;
  MRV::MS_ATLAS_FRAME mFrame;
  // The sprite's own texture addressing, kept aside while an atlas frame is
  // bound (drawn clamped then); -1 while none is.
  int mOwnAddressing = -1;
  float mUv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  bool mOwnsTransform = true;
};

}  // namespace MRV_GF
