/*
 * Implements the sprite as a four-vertex mesh whose picture is bound through fBind, either a whole
 * texture or an atlas frame. The first binding builds the quad. Every binding maps the stored
 * texture coordinates into the frame, takes the texture's size while a side is still -1, and puts
 * the pivot back on the hot spot. fLoad and fUnload pair repository references: a null texture or
 * the renderer's default one both count as not loaded. Copies rebuild on the default texture and
 * load again only when the source was loaded.
 */
#include "engine/objects/G_SPRITE.h"

#include <pugixml.hpp>

#include <cmath>
#include <string>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MS_COLOR.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/render/MR_ATLAS_FRAME.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/objects/G_TEXT_HELPERS.h"

namespace MRV_GF {

using namespace MRV;

namespace {

// One index list for every sprite: two triangles over the four corners.
unsigned short gQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Null when no renderer exists, so fIsLoaded's two tests then agree.
MC_TEXTURE* fDefaultTexture() { return mcRENDERER ? mcRENDERER->fGetDefaultTexture() : nullptr; }

}  // namespace

G_SPRITE::G_SPRITE() {
  key.value = DEFAULT_KEY;
  transform = new MS_TRANSFORM3();
  fSetTexture(fDefaultTexture());
}

G_SPRITE::G_SPRITE(const std::string& file) : G_SPRITE() { mFile = file; }

G_SPRITE::G_SPRITE(const pugi::xml_node& node) : G_SPRITE() { G_SPRITE::fReadXml(node); }

// Starts from an empty mesh rather than the source's buffers; fCopyFrom's binding builds this
// sprite's own quad.
G_SPRITE::G_SPRITE(const G_SPRITE& other) : MC_MESH() {
  fCopyFrom(other);
  if (other.fIsLoaded()) G_SPRITE::fLoad();
}

G_SPRITE& G_SPRITE::operator=(const G_SPRITE& other) {
  if (this == &other) return *this;
  // Gives the repository reference back and drops the owned transform and mesh buffers before
  // taking the source's state.
  if (fIsLoaded()) fUnload();
  fRelease();
  fCopyFrom(other);
  if (other.fIsLoaded()) fLoad();
  return *this;
}

G_SPRITE::~G_SPRITE() {
  if (fIsLoaded()) G_SPRITE::fUnload();
  fRelease();
}

void G_SPRITE::fCopyFrom(const G_SPRITE& other) {
  // An owned transform is duplicated so each sprite deletes only its own; a borrowed one is
  // shared.
  mOwnsTransform = other.mOwnsTransform;
  if (mOwnsTransform)
    transform = other.transform ? new MS_TRANSFORM3(*other.transform) : nullptr;
  else
    transform = other.transform;
  key = other.key;
  // A source showing an atlas frame holds addressing 0 in its key; the copy starts without a
  // frame, so it takes the source's own addressing and keeps nothing aside.
  if (other.mOwnAddressing >= 0) key.fSetAddressing(other.mOwnAddressing);
  mOwnAddressing = -1;
  mFile = other.mFile;
  mWidth = other.mWidth;
  mHeight = other.mHeight;
  mHotSpot = other.mHotSpot;
  fSetTexture(fDefaultTexture());
}

void G_SPRITE::fRelease() {
  if (mOwnsTransform) delete transform;
  transform = nullptr;
  MS_MESH_DATA::fRelease();
  vertexCount = 0;
  indices = nullptr;
  indexCount = 0;
}

void G_SPRITE::fLoad() {
  // Does nothing when already loaded, when no name is set or when no repository exists.
  if (fIsLoaded() || mFile.empty() || !mcREPOSITORY) return;
  MS_ATLAS_FRAME frame;
  // A name that fTakeAtlasFrame resolves binds that frame; any other name fetches a whole texture.
  if (fTakeAtlasFrame(mFile, frame)) {
    fSetAtlasFrame(frame);
    return;
  }
  fSetTexture(mcREPOSITORY->fGetTexture(mFile));
}

void G_SPRITE::fUnload() {
  if (!fIsLoaded()) return;
  // For an atlas frame this gives back the atlas texture itself.
  if (mcREPOSITORY) mcREPOSITORY->fReleaseTexture(texture);
  fSetTexture(fDefaultTexture());
}

bool G_SPRITE::fIsLoaded() const { return texture != nullptr && texture != fDefaultTexture(); }

void G_SPRITE::fSetFile(const std::string& file) {
  // An unloaded sprite only records the name; a loaded one swaps pictures so its reference count
  // stays balanced.
  if (!fIsLoaded()) {
    mFile = file;
    return;
  }
  fUnload();
  mFile = file;
  fLoad();
}

MS_POINT2I G_SPRITE::fTextureSize() const {
  if (!texture) return MS_POINT2I(0, 0);
  // Only a frame bound on this very texture counts; a plain fSetTexture resets mFrame, so the
  // whole texture's size is used.
  if (mFrame.texture == texture)
    return MS_POINT2I(static_cast<int>(mFrame.width), static_cast<int>(mFrame.height));
  return texture->fGetSize();
}

void G_SPRITE::fSetTexture(MC_TEXTURE* newTexture) { fBind(newTexture, nullptr); }

void G_SPRITE::fSetAtlasFrame(const MS_ATLAS_FRAME& frame) { fBind(frame.texture, &frame); }

// A frame of an atlas is held to itself by the ring around it whatever the
// addressing, so while one is bound the sprite is drawn clamped, the same
// pixels, and goes to the card together with the atlas's other pictures. Its
// own addressing comes back with a texture of its own.
void G_SPRITE::fBind(MC_TEXTURE* newTexture, const MS_ATLAS_FRAME* frame) {
  texture = newTexture;
  mFrame = frame ? *frame : MS_ATLAS_FRAME();
  // Only the first frame saves the addressing; binding a second frame keeps the value already set
  // aside.
  if (frame && mOwnAddressing < 0) {
    mOwnAddressing = key.fGetAddressing();
    key.fSetAddressing(0);
  } else if (!frame && mOwnAddressing >= 0) {
    key.fSetAddressing(mOwnAddressing);
    mOwnAddressing = -1;
  }
  // First binding: corners (0,0), (w,0), (w,h), (0,h), two triangles, and coordinates spanning the
  // whole frame. Later bindings only remap the stored coordinates.
  if (!vertices) {
    fAllocate(4);
    vertices[1].x = vertices[2].x = mWidth;
    vertices[2].y = vertices[3].y = mHeight;
    fSetIndices(gQuadIndices, 6);
    fSetUv(0.0f, 0.0f, 1.0f, 1.0f);
  } else {
    fApplyUv();
  }
  // Example: a width of 100 with height still -1 and a 64x32 texture gives 64x32, replacing both
  // sides.
  if (newTexture && newTexture != fDefaultTexture() && (mWidth == -1.0f || mHeight == -1.0f)) {
    const MS_POINT2I size = fTextureSize();
    fSetSize(static_cast<float>(size.x), static_cast<float>(size.y));
  }
  // Any dx, dy offset given to fSetHotSpot is lost here.
  fSetHotSpot(mHotSpot, 0.0f, 0.0f);
}

// Falls back on the stored width before the quad exists.
float G_SPRITE::fQuadWidth() const { return vertices ? vertices[1].x - vertices[0].x : mWidth; }

float G_SPRITE::fQuadHeight() const { return vertices ? vertices[3].y - vertices[0].y : mHeight; }

void G_SPRITE::fSetHotSpot(int code, float dx, float dy) {
  mHotSpot = code;
  if (code < 0 || code > 8 || !transform) return;
  const float w = fQuadWidth();
  const float h = fQuadHeight();
  // Column is code % 3 and row code / 3. Code 5 on a 40x20 quad puts the pivot at (40, 10) plus
  // the offset.
  transform->pivot.x = dx + w * 0.5f * static_cast<float>(code % 3);
  transform->pivot.y = dy + h * 0.5f * static_cast<float>(code / 3);
}

void G_SPRITE::fSetSize(float w, float h) {
  mWidth = w;
  mHeight = h;
  // Writes the vertices directly, so the quad must exist; every constructor builds it through
  // fBind.
  vertices[1].x = vertices[2].x = w;
  vertices[2].y = vertices[3].y = h;
  fSetHotSpot(mHotSpot, 0.0f, 0.0f);
}

void G_SPRITE::fSetWidth(float w) {
  mWidth = w;
  vertices[1].x = vertices[2].x = w;
  fSetHotSpot(mHotSpot, 0.0f, 0.0f);
}

void G_SPRITE::fSetHeight(float h) {
  mHeight = h;
  vertices[2].y = vertices[3].y = h;
  fSetHotSpot(mHotSpot, 0.0f, 0.0f);
}

void G_SPRITE::fSetX(float x) {
  if (transform) transform->position.x = x;
}

void G_SPRITE::fSetY(float y) {
  if (transform) transform->position.y = y;
}

void G_SPRITE::fSetColor(uint32_t argb) { MC_MESH::fSetColor(argb); }

// Reads only the first vertex, which MC_MESH::fSetColor sets with the rest.
uint32_t G_SPRITE::fGetColor() const { return vertices[0].fGetColor(); }

void G_SPRITE::fSetUv(float left, float top, float right, float bottom) {
  mUv[0] = left;
  mUv[1] = top;
  mUv[2] = right;
  mUv[3] = bottom;
  fApplyUv();
}

void G_SPRITE::fApplyUv() {
  // Stored coordinates are fractions of the frame: a frame spanning u 0.25..0.5 maps a left of 0.5
  // to 0.375.
  const float du = mFrame.rightU - mFrame.leftU, dv = mFrame.bottomV - mFrame.topV;
  const float left = mFrame.leftU + mUv[0] * du, right = mFrame.leftU + mUv[2] * du;
  const float top = mFrame.topV + mUv[1] * dv, bottom = mFrame.topV + mUv[3] * dv;
  vertices[0].fSetUv(left, top);
  vertices[1].fSetUv(right, top);
  vertices[2].fSetUv(right, bottom);
  vertices[3].fSetUv(left, bottom);
}

void G_SPRITE::fSetUvPixels(int left, int top, int right, int bottom) {
  const MS_POINT2I size = fTextureSize();
  // Without a texture the call is ignored; with a frame bound, pixels count within the frame.
  if (size.x <= 0 || size.y <= 0) return;
  const float w = static_cast<float>(size.x);
  const float h = static_cast<float>(size.y);
  fSetUv(static_cast<float>(left) / w, static_cast<float>(top) / h, static_cast<float>(right) / w,
         static_cast<float>(bottom) / h);
}

void G_SPRITE::fSetUvFromSize() {
  const MS_POINT2I size = fTextureSize();
  if (size.x <= 0 || size.y <= 0) return;
  // Whole pixels of the quad, cut toward 0 as an int would, without the
  // int: a size set from outside may lie beyond it.
  const float right = std::trunc(fQuadWidth()) / static_cast<float>(size.x);
  const float bottom = std::trunc(fQuadHeight()) / static_cast<float>(size.y);
  fSetUv(0.0f, 0.0f, right, bottom);
}

void G_SPRITE::fSetFrame(int columns, int rows, int index) {
  // A sheet of no columns or rows would divide by zero; it shows as one cell.
  if (columns < 1) columns = 1;
  if (rows < 1) rows = 1;
  // Example: 4 columns, 2 rows and index 5 select column 1, row 1, giving (0.25, 0.5)..(0.5, 1.0).
  const float left = static_cast<float>(index % columns) / static_cast<float>(columns);
  const float top = static_cast<float>(index / columns) / static_cast<float>(rows);
  fSetUv(left, top, left + 1.0f / static_cast<float>(columns), top + 1.0f / static_cast<float>(rows));
}

void G_SPRITE::fSetTransform(MS_TRANSFORM3* newTransform) {
  // The owns flag is unchanged, so an owning sprite will later delete the transform passed in.
  if (mOwnsTransform && newTransform != transform) delete transform;
  transform = newTransform;
}

void G_SPRITE::fDraw() {
  if (!mcRENDERER) return;
  if (transform) {
    // Without a transform the renderer keeps whatever world transform was set last.
    const MS_TRANSFORM3 world = transform->fGetWorld(false, false, false);
    mcRENDERER->fSetWorldTransform(&world);
  }
  fDrawRaw();
}

bool G_SPRITE::fIsMouseOver() const {
  if (!gMousePosition) return false;
  // The box starts at position minus pivot and uses the stored size, not the quad's.
  const MS_TRANSFORM3 world = transform ? transform->fGetWorld(false, false, false) : MS_TRANSFORM3();
  const float x0 = world.position.x - world.pivot.x;
  const float y0 = world.position.y - world.pivot.y;
  const float mx = static_cast<float>(gMousePosition->x);
  const float my = static_cast<float>(gMousePosition->y);
  return x0 <= mx && mx <= x0 + mWidth && y0 <= my && my <= y0 + mHeight;
}

int G_SPRITE::fReadXml(const pugi::xml_node& node) {
  if (!node) return 0;
  if (pugi::xml_node file = node.child("FILE")) mFile = file.child_value();
  if (pugi::xml_node hotSpot = node.child("HOT_SPOT"))
    fSetHotSpot(fHotSpotFromName(hotSpot.child_value()), 0, 0);
  if (pugi::xml_node pos = node.child("POS")) {
    MS_VECTOR2 p(0.0f, 0.0f);
    p.fFromText(pos.child_value());
    if (transform) transform->fSetPosition(p.x, p.y, 0.0f);
  }
  if (pugi::xml_node placement = node.child("TRANSFORM")) {
    if (transform) transform->fFromText(placement.child_value());
  }
  if (pugi::xml_node color = node.child("COLOR")) {
    MS_COLOR c(0xffffffffu);
    c.fFromText(color.child_value());
    fSetColor(c.fToARGB());
  }
  if (pugi::xml_node size = node.child("SIZE")) {
    // SIZE is limited to plus or minus kLargestDataPixels, defaults to (0, 0), and is labelled
    // with the FILE text for fBoundedVector.
    const float far = static_cast<float>(MRV::kLargestDataPixels);
    const MS_VECTOR2 s = MRV::fBoundedVector(size.child_value(), -far, far, MS_VECTOR2(0.0f, 0.0f),
                                             std::string("sprite ") + node.child_value("FILE"), "SIZE");
    fSetSize(s.x, s.y);
  }
  return 1;
}

}  // namespace MRV_GF
