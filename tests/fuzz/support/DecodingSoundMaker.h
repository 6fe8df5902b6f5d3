#pragma once

#include "engine/resources/cSoundMaker.h"

// Makes sounds that decode their Ogg Vorbis bytes as the game's do, without a
// sound device: a fuzz target's repository reaches the decoder through it.
// Bytes that do not decode give no sound.
class DecodingSoundMaker : public MRV::cSoundMaker {
 public:
  MRV::MC_SOUND* fCreateSound(const void* data, long size, int option, bool isStatic) override;
  int fDestroySound(MRV::MC_SOUND* sound) override;
};
