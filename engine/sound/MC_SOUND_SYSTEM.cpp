/*
 * Owns the OpenAL device, its context and every sound, and becomes mcSOUND when constructed. fOpen
 * opens the default device, makes its context current and places the listener. fCreateSound loads
 * a sound before it takes the lock and lists it only on success, and fUpdateAll steps each listed
 * sound. fClose deletes the sounds before the context goes. Each method that touches the list or
 * OpenAL holds MS_SOUND_LOCK.
 */
#include "engine/sound/MC_SOUND_SYSTEM.h"

#include <algorithm>
#include <iterator>

#include "engine/core/MR_RESULTS.h"
#include "engine/sound/MC_SOUND.h"
#include "engine/sound/MR_AL_HAND_OVER.h"
#include "engine/sound/MS_SOUND_LOCK.h"

namespace MRV {

MC_SOUND_SYSTEM* mcSOUND = nullptr;

int fGetSoundError() { return mcSOUND ? mcSOUND->fGetLastError() : 0; }

MC_SOUND_SYSTEM::MC_SOUND_SYSTEM() { mcSOUND = this; }

MC_SOUND_SYSTEM::~MC_SOUND_SYSTEM() {
  fClose();
  // A later system has already replaced this one as mcSOUND when they differ, so destroying the
  // older one leaves the newer one current.
  if (mcSOUND == this) mcSOUND = nullptr;
}

int MC_SOUND_SYSTEM::fOpen() {
  MS_SOUND_LOCK lock;
  // An open system reports success without opening a second device.
  if (context) return RC_OK;
  device = alcOpenDevice(nullptr);
  if (!device) return RC_FAIL;
  context = alcCreateContext(device, nullptr);
  lastError = alcGetError(device);
  // A device without a context plays nothing: report it like a missing device.
  if (!context) {
    alcCloseDevice(device);
    device = nullptr;
    return RC_FAIL;
  }
  alcMakeContextCurrent(context);
  fSetListener(AL_POSITION, listenerPosition, std::size(listenerPosition));
  fSetListener(AL_VELOCITY, listenerVelocity, std::size(listenerVelocity));
  fSetListener(AL_ORIENTATION, listenerOrientation, std::size(listenerOrientation));
  // alcGetError clears what it returns, so this second read holds only the errors since the first
  // read.
  lastError = alcGetError(device);
  // Clears any AL error the listener calls left behind, so a sound's first error check does not
  // see it.
  alGetError();
  return RC_OK;
}

// Closing frees every sound while the context is still current, so their
// sources and buffers go back to OpenAL before the context and the device close.
void MC_SOUND_SYSTEM::fClose() {
  MS_SOUND_LOCK lock;
  for (MC_SOUND* sound : sounds) delete sound;
  std::vector<MC_SOUND*>().swap(sounds);
  if (device) {
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
  }
  context = nullptr;
  device = nullptr;
}

MC_SOUND* MC_SOUND_SYSTEM::fCreateSound(const void* data, long size, int option, bool isStatic) {
  auto* sound = new MC_SOUND;
  // Loading runs outside the lock; a sound that fails to load is deleted and never listed.
  if (sound->fLoad(data, size, option, isStatic) != RC_OK) {
    delete sound;
    return nullptr;
  }
  MS_SOUND_LOCK lock;
  sounds.push_back(sound);
  return sound;
}

int MC_SOUND_SYSTEM::fDestroySound(MC_SOUND* sound) {
  MS_SOUND_LOCK lock;
  auto found = std::find(sounds.begin(), sounds.end(), sound);
  // Null, an unknown pointer or one already destroyed is refused, and nothing is deleted.
  if (found == sounds.end()) return RC_FAIL;
  sounds.erase(found);
  delete sound;
  return RC_OK;
}

void MC_SOUND_SYSTEM::fUpdateAll() {
  MS_SOUND_LOCK lock;
  // Without a device no sound is stepped, so start delays do not count down either.
  if (!device) return;
  for (MC_SOUND* sound : sounds) sound->fUpdate();
}

void MC_SOUND_SYSTEM::fApplyListener() {
  MS_SOUND_LOCK lock;
  if (!context) return;
  fSetListener(AL_POSITION, listenerPosition, std::size(listenerPosition));
  alGetError();
}

bool MC_SOUND_SYSTEM::fIsOpen() {
  MS_SOUND_LOCK lock;
  return context != nullptr;
}

int MC_SOUND_SYSTEM::fGetSoundCount() {
  MS_SOUND_LOCK lock;
  return static_cast<int>(sounds.size());
}

}  // namespace MRV
