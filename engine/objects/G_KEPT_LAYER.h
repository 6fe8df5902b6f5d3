#pragma once

#include <cstdint>
#include <functional>

namespace MRV {
struct MS_RENDER_TARGET;
}

namespace MRV_GF {

// A copy of the screen kept right after drawing parts that stay as they are
// (drawn first in a frame, or covering everything under them), shown in
// later frames with one copy in their place while the owner's state for
// them is unchanged: the very pixels drawing them would give. The layer is
// made on first use and drawn again after a device reset. The scene's board
// owns one.
class G_KEPT_LAYER {
 public:
  G_KEPT_LAYER() = default;
  ~G_KEPT_LAYER();
  G_KEPT_LAYER(const G_KEPT_LAYER&) = delete;
  G_KEPT_LAYER& operator=(const G_KEPT_LAYER&) = delete;

  // Shows the layer when it holds `state`; else calls `draw` and, when
  // `keep`, keeps what the screen holds then for the next frames (drawing
  // straight when no layer can be made).
  void fDraw(uint64_t state, bool keep, const std::function<void()>& draw);
  // The next frame draws again.
  void fInvalidate() { mValid = false; }
  // Frees the layer's picture; the next use makes it again.
  void fRelease();

 private:
  MRV::MS_RENDER_TARGET* mLayer = nullptr;
  bool mValid = false;
  uint64_t mState = 0;
  int mResets = 0;
};

}  // namespace MRV_GF
