#pragma once

namespace MRV {

// Puts width x height pixels (A8R8G8B8, rows top first, no padding) into
// level 0 of the 2D texture bound now: a new level of that size when `fresh`
// (null pixels leave it undefined), else over the level it has. The one
// place where pictures of ours go to the GL driver, which reads them before
// it returns.
void fPutPixels(int width, int height, bool fresh, const void* pixels);

}  // namespace MRV
