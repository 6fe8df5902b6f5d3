#include "engine/platform/MR_GL_PIXELS.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/core/MR_HAND_OVER.h"

namespace MRV {

// The driver converts the pixels as it reads them, in code the race checker
// does not see: they are declared read here, so a fill on another thread
// that nothing orders before the upload is reported all the same.
void fPutPixels(int width, int height, bool fresh, const void* pixels) {
  fDeclareHandOver(pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (fresh) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  } else if (pixels != nullptr) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  }
}

}  // namespace MRV
