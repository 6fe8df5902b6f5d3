#pragma once

namespace MRV {
class MC_SOUND;

// What the repository needs of the sound system to turn Ogg Vorbis bytes
// into sounds. The sound system's adapter is installed by default; tests
// may put their own in its place.
class cSoundMaker {
 public:
  virtual ~cSoundMaker() = default;
  // A sound decoding from data, which stays allocated until the sound is destroyed.
  virtual MC_SOUND* fCreateSound(const void* data, long size, int option, bool isStatic) = 0;
  virtual int fDestroySound(MC_SOUND* sound) = 0;
};
}  // namespace MRV
