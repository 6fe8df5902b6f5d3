#pragma once

#include <string>
#include <vector>

#include "tools/sound/SoundSynth.h"

namespace sound_tool {

// Encodes a block as Ogg Vorbis (variable bit rate at the given quality, -0.1..1).
// The stream's serial number comes from the name, so the bytes depend only on the
// samples, the name and the quality. Empty on an encoder failure.
std::vector<unsigned char> fEncodeOggVorbis(const SoundBlock& block, const std::string& name, float quality);

}  // namespace sound_tool
