#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/sound/SoundSynth.h"

namespace sound_tool {

// One sound the tool writes: its file name (without ".ogg"), its shape and recipe.
struct SoundRecipe {
  std::string name;
  int channels = 2;
  int rate = 44100;
  double seconds = 0.5;
  float quality = 0.3f;
  std::function<void(SoundBlock&)> build;
};

// The game's effects and its music loop.
std::vector<SoundRecipe> fGameSounds();

// Plain tones of known length, channel count and rate that the engine's tests play.
std::vector<SoundRecipe> fTestTones();

// Renders a recipe into samples.
SoundBlock fRender(const SoundRecipe& recipe);

}  // namespace sound_tool
