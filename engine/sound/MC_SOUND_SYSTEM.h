#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <vector>

namespace MRV {

class MC_SOUND;

// The one sound system of the process (mcSOUND): opens the default OpenAL device,
// places the listener and keeps the list of every sound, which the sound thread
// updates through fUpdateAll. Created and opened by the application service; when no
// device opens, sounds still load but stay silent. Owns the sounds in its list.
class MC_SOUND_SYSTEM {
 public:
  MC_SOUND_SYSTEM();
  ~MC_SOUND_SYSTEM();
  MC_SOUND_SYSTEM(const MC_SOUND_SYSTEM&) = delete;
  MC_SOUND_SYSTEM& operator=(const MC_SOUND_SYSTEM&) = delete;

  // 1 when a device and its context are ready, -1 when there is no sound device.
  int fOpen();
  // Frees every sound, then closes the context and the device.
  void fClose();
  MC_SOUND* fCreateSound(const void* data, long size, int option, bool isStatic);
  int fDestroySound(MC_SOUND* sound);
  void fUpdateAll();
  void fApplyListener();

  bool fIsOpen();
  int fGetLastError() const { return lastError; }
  int fGetSoundCount();

 private:
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  float listenerPosition[3] = {1.0f, 1.0f, 1.0f};
  float listenerVelocity[3] = {0.0f, 0.0f, 0.0f};
  float listenerOrientation[6] = {1.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f};  // "at", then "up"
  int lastError = 0;
  std::vector<MC_SOUND*> sounds;
};

// The current sound system: set by its constructor, cleared by its destructor.
extern MC_SOUND_SYSTEM* mcSOUND;

// The device error the current sound system read after opening (0 without one).
int fGetSoundError();

}  // namespace MRV
