#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <vector>

#include "engine/sound/MR_SOUND_MEMORY.h"

namespace MRV {

// One Ogg Vorbis sound decoded from bytes held in memory. A static sound (an effect)
// is decoded whole into one OpenAL buffer when it loads and then lets its decoder
// go; a streamed sound (music) keeps its decoder and decodes piece by piece into
// two buffers that the sound thread keeps refilling.
// Owned by the sound system's list (MC_SOUND_SYSTEM::fCreateSound/fDestroySound);
// the bytes it decodes from belong to the repository record and outlive the sound.
// Sound groups read fGetSource/fGetPlaying and set AL_GAIN on the source under the
// global lock.
class MC_SOUND {
 public:
  static constexpr int STREAM_BUFFER_BYTES = 48000;
  static constexpr int MAX_SOURCES = 16;

  MC_SOUND();
  ~MC_SOUND();
  MC_SOUND(const MC_SOUND&) = delete;
  MC_SOUND& operator=(const MC_SOUND&) = delete;

  // 1 when the bytes are an Ogg Vorbis stream of one or two channels, else -112.
  int fLoad(const void* data, long size, int option, bool isStatic);

  // Starts now (delay 0) or lets the sound thread start it once the delay has run out.
  void fPlay(float delay);
  bool fStart();
  int fStop();
  void fRestart();
  // Holds a playing sound where it is, or lets it go on; a paused sound keeps its source.
  void fPause(bool paused);
  bool fIsPlaying();
  void fSeek(long sample);
  float fGetTotalTime();
  void fSetPosition(float x, float y, float z);
  void fSetLoop(bool loop) { this->loop = loop; }
  // Gain of the sound's source, kept for every later start and applied before the
  // source plays, so a start never begins at another level.
  void fSetGain(float gain);
  bool fGetLoop() const { return loop; }

  // One step of the sound thread; the caller holds the global lock.
  void fUpdate();

  // Leaves OpenAL for good: the source and buffers go back and the sound turns inert.
  void fDetach();

  ALuint fGetSource() const { return source; }
  bool fGetPlaying() const { return playing; }
  bool fIsStatic() const { return isStatic; }
  bool fIsPaused() const { return paused; }
  int fGetOption() const { return option; }
  int fGetPcmSize() const { return pcmSize; }
  long fGetDecodedBytes() const { return decodedBytes; }
  int fGetChannels() const { return format == AL_FORMAT_MONO16 ? 1 : 2; }
  int fGetSampleRate() const { return sampleRate; }
  ALuint fGetBuffer(int index) const { return buffers[index]; }
  float fGetStartDelay();
  // Where the decoder stands, in samples (0 after a stop: the sound was rewound;
  // always 0 for a static sound, whose decoder goes once it has filled the buffer).
  long fTell();
  bool fHoldsDecoder() const { return decoder != nullptr; }
  bool fHasContext() const { return context != nullptr; }
  const void* fGetData() const { return memory.data; }
  long fGetDataSize() const { return memory.size; }

  // Sources in use by all sounds together (at most MAX_SOURCES).
  static int fGetSourcesInUse();

 private:
  long fFill(ALuint buffer);
  long fFillFromStart(ALuint buffer);
  bool fCheckError();
  bool fTakeSource();
  void fGiveBackSource();
  bool fQueueFirstBuffers();
  bool fFillAndQueue(ALuint buffer);
  void fUpdateStream();
  bool fRefillPlayedBuffer();
  void fUpdateStatic();
  ALint fSourceState();
  float fDecoderSeconds();
  void fCloseDecoder();

  int pcmSize = 0;
  OggVorbis_File* decoder = nullptr;
  int option = 1;
  std::vector<char> pcm;
  float elapsed = 0.0f;
  MS_SOUND_MEMORY memory;
  ALenum format = AL_FORMAT_STEREO16;
  ALuint source = 0;
  ALuint buffers[2] = {0, 0};
  int sampleRate = 0;
  float position[3] = {0.0f, 0.0f, 0.0f};
  bool isStatic = true;
  std::atomic<bool> playing{false};
  std::atomic<bool> loop{false};
  float gain = 1.0f;
  float startDelay = 0.0f;
  ALCcontext* context = nullptr;

  // The decoder reached the end of a stream that does not loop: the queued buffers
  // play out, then the sound stops.
  bool drained = false;
  std::atomic<bool> paused{false};
  bool stopping = false;
  long decodedBytes = 0;
  // A static sound's length, kept when its decoder goes.
  float totalTime = 0.0f;
};

}  // namespace MRV
