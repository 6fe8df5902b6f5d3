#pragma once

#include <string>

#include "engine/render/MS_ATLAS_FRAME.h"

namespace MRV {

// The frame a picture has in an atlas the repository has read
// (MC_REPOSITORY::fLoadAtlas), with the atlas texture taken: one reference,
// the caller's to give back. False when the picture has no frame, or when
// its atlas did not load or is not the size its description gives: the
// picture's own file is then the one to show.
bool fTakeAtlasFrame(const std::string& picture, MS_ATLAS_FRAME& frame);

}  // namespace MRV
