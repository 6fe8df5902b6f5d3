#include "engine/sound/MC_SOUND.h"

#include <climits>

#include "engine/core/MR_RESULTS.h"
#include "engine/sound/MR_AL_HAND_OVER.h"
#include "engine/sound/MS_SOUND_LOCK.h"

namespace MRV {

namespace {
// Sources held by all sounds together; changed only under the global lock.
int gSourcesInUse = 0;
}  // namespace

MC_SOUND::MC_SOUND() = default;

MC_SOUND::~MC_SOUND() {
  MS_SOUND_LOCK lock;
  fDetach();
  if (decoder) fCloseDecoder();
}

int MC_SOUND::fGetSourcesInUse() {
  MS_SOUND_LOCK lock;
  return gSourcesInUse;
}

int MC_SOUND::fLoad(const void* data, long size, int option, bool isStatic) {
  this->option = option;
  this->isStatic = isStatic;
  memory = MS_SOUND_MEMORY{};
  memory.data = static_cast<const unsigned char*>(data);
  memory.size = data ? size : 0;
  if (!data || size <= 0 || decoder) return RC_STARTUP_FAILED;

  decoder = new OggVorbis_File;
  if (ov_open_callbacks(&memory, decoder, nullptr, 0, fSoundMemoryCallbacks()) != 0) {
    delete decoder;  // a failed open has already cleared the decoder
    decoder = nullptr;
    return RC_STARTUP_FAILED;
  }
  memory.comment = ov_comment(decoder, -1);
  vorbis_info* info = ov_info(decoder, -1);
  memory.info = info;
  // More than two channels would be garbled as stereo: not a sound of ours.
  if (!info || info->channels < 1 || info->channels > 2) return RC_STARTUP_FAILED;
  format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  sampleRate = static_cast<int>(info->rate);

  if (!isStatic) {
    pcmSize = STREAM_BUFFER_BYTES;
    pcm.assign(pcmSize, 0);
    MS_SOUND_LOCK lock;
    context = alcGetCurrentContext();
    fCheckError();
    return RC_OK;
  }

  const ogg_int64_t total = ov_pcm_total(decoder, -1);
  if (total < 0 || total > INT_MAX / 4) return RC_STARTUP_FAILED;
  pcmSize = static_cast<int>(total * 4);
  pcm.assign(pcmSize, 0);
  MS_SOUND_LOCK lock;
  context = alcGetCurrentContext();
  fCheckError();
  if (context) {
    fGenBuffers(2, buffers);
    fCheckError();
  }
  decodedBytes = fFill(buffers[0]);
  // OpenAL keeps its own copy of the samples and a replay attaches the same
  // buffer: the decoded copy is never read again, so it goes now, and so does
  // the decoder with its tables (its length is kept).
  std::vector<char>().swap(pcm);
  fCheckError();
  // Damaged audio after good headers: the sound cannot be played as it is.
  if (decodedBytes < 0) return RC_STARTUP_FAILED;
  totalTime = fDecoderSeconds();
  fCloseDecoder();
  return RC_OK;
}

float MC_SOUND::fDecoderSeconds() {
  const double total = ov_time_total(decoder, -1);
  return total < 0 ? 0.0f : static_cast<float>(total);
}

void MC_SOUND::fCloseDecoder() {
  ov_clear(decoder);
  delete decoder;
  decoder = nullptr;
  memory.comment = nullptr;
  memory.info = nullptr;
}

// Decodes into the PCM buffer until it is full or the stream ends, then hands the
// bytes to the buffer. A gap in the stream is skipped; another decoder error is
// returned at once and nothing reaches OpenAL.
long MC_SOUND::fFill(ALuint buffer) {
  long filled = 0;
  while (filled < pcmSize) {
    int section = 0;
    const long got = ov_read(decoder, pcm.data() + filled, pcmSize - static_cast<int>(filled),
                             0 /*little-endian*/, 2, 1, &section);
    if (got == OV_HOLE) continue;
    if (got < 0) return got;
    if (got == 0) break;
    filled += got;
  }
  if (context && buffer) {
    fBufferSamples(buffer, format, pcm.data(), static_cast<ALsizei>(filled), sampleRate);
    alGetError();
  }
  return filled;
}

// A looping stream that ends goes on from its beginning in the same buffer.
long MC_SOUND::fFillFromStart(ALuint buffer) {
  long filled = fFill(buffer);
  if (filled == 0 && loop) {
    ov_pcm_seek(decoder, 0);
    filled = fFill(buffer);
  }
  return filled;
}

// After a group of OpenAL calls: an error stops the sound and gives back its source.
bool MC_SOUND::fCheckError() {
  if (!context) return false;
  if (alGetError() == AL_NO_ERROR) return false;
  if (!stopping) fStop();
  return true;
}

bool MC_SOUND::fTakeSource() {
  if (gSourcesInUse >= MAX_SOURCES) return false;
  alGetError();
  ALuint made = 0;
  fGenSources(1, &made);
  if (alGetError() != AL_NO_ERROR || made == 0) return false;
  ++gSourcesInUse;
  source = made;
  return true;
}

void MC_SOUND::fGiveBackSource() {
  alSourceStop(source);
  fCheckError();
  fDeleteSources(1, &source);
  source = 0;
  --gSourcesInUse;
  fCheckError();
}

// Both stream buffers are filled before they are queued: OpenAL does not accept an
// empty buffer ahead of a filled one. A stream shorter than one buffer queues one.
bool MC_SOUND::fQueueFirstBuffers() {
  fGenBuffers(2, buffers);
  if (fCheckError()) return false;
  for (ALuint buffer : buffers) {
    if (!fFillAndQueue(buffer)) return false;
    if (drained) break;
  }
  return true;
}

// Decodes the next piece into the buffer and queues it; at the end of a stream that
// does not loop nothing is queued and the sound is drained. false when the sound
// stopped (an OpenAL or decoder error).
bool MC_SOUND::fFillAndQueue(ALuint buffer) {
  const long filled = fFillFromStart(buffer);
  if (filled < 0) {
    fStop();
    return false;
  }
  if (filled == 0) {
    drained = true;
    return true;
  }
  fQueueBuffers(source, 1, &buffer);
  return !fCheckError();
}

bool MC_SOUND::fStart() {
  MS_SOUND_LOCK lock;
  if (!context) return false;
  if (playing) return true;
  if (!fTakeSource()) return false;
  playing = true;
  paused = false;
  drained = false;
  elapsed = 0.0f;
  if (isStatic) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers[0]));
    if (fCheckError()) return false;
  } else if (!fQueueFirstBuffers()) {
    return false;
  }
  alSourcef(source, AL_GAIN, gain);
  alSourcePlay(source);
  return !fCheckError();
}

int MC_SOUND::fStop() {
  MS_SOUND_LOCK lock;
  if (!context || !source) return 0;
  stopping = true;
  if (decoder) ov_pcm_seek(decoder, 0);
  fGiveBackSource();
  if (!isStatic) {
    fDeleteBuffers(2, buffers);
    buffers[0] = buffers[1] = 0;
    fCheckError();
  }
  playing = false;
  paused = false;
  drained = false;
  elapsed = 0.0f;
  stopping = false;
  return 1;
}

void MC_SOUND::fDetach() {
  MS_SOUND_LOCK lock;
  if (!context) return;
  stopping = true;
  if (source) fGiveBackSource();
  fDeleteBuffers(2, buffers);
  buffers[0] = buffers[1] = 0;
  alGetError();
  playing = false;
  paused = false;
  stopping = false;
  context = nullptr;
}

void MC_SOUND::fRestart() {
  MS_SOUND_LOCK lock;
  fStop();
  fStart();
}

void MC_SOUND::fPlay(float delay) {
  if (delay <= 0.0f) {
    fStart();
    return;
  }
  MS_SOUND_LOCK lock;
  startDelay = delay;
}

void MC_SOUND::fSetGain(float gain) {
  MS_SOUND_LOCK lock;
  this->gain = gain;
  if (!context || !source) return;
  alSourcef(source, AL_GAIN, gain);
  fCheckError();
}

void MC_SOUND::fPause(bool paused) {
  MS_SOUND_LOCK lock;
  if (!context || !source || this->paused == paused) return;
  if (paused)
    alSourcePause(source);
  else
    alSourcePlay(source);
  this->paused = paused;
  fCheckError();
}

ALint MC_SOUND::fSourceState() {
  ALint state = AL_STOPPED;
  fGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

bool MC_SOUND::fIsPlaying() {
  MS_SOUND_LOCK lock;
  if (!context || !source || !playing) return false;
  return fSourceState() == AL_PLAYING;
}

void MC_SOUND::fSeek(long sample) {
  MS_SOUND_LOCK lock;
  if (!context || !source) return;
  alSourceStop(source);
  if (decoder) ov_pcm_seek(decoder, sample);
  alSourcePlay(source);
  fCheckError();
}

float MC_SOUND::fGetTotalTime() {
  MS_SOUND_LOCK lock;
  return decoder ? fDecoderSeconds() : totalTime;
}

long MC_SOUND::fTell() {
  MS_SOUND_LOCK lock;
  return decoder ? static_cast<long>(ov_pcm_tell(decoder)) : 0;
}

float MC_SOUND::fGetStartDelay() {
  MS_SOUND_LOCK lock;
  return startDelay;
}

void MC_SOUND::fSetPosition(float x, float y, float z) {
  position[0] = x;
  position[1] = y;
  position[2] = z;
}

void MC_SOUND::fUpdate() {
  if (startDelay > 0.0f) {
    startDelay -= fSoundFrameStep();
    if (startDelay <= 0.0f) {
      startDelay = 0.0f;
      fStart();
    }
    return;
  }
  if (!context || !source || !playing || paused) return;
  if (isStatic)
    fUpdateStatic();
  else
    fUpdateStream();
}

// Refills the played buffers (one per step while the thread keeps up, both when it
// came late). At the end of a stream that does not loop the buffers still queued
// play out before the sound stops; a source that ran dry in the middle of the
// stream is started again.
void MC_SOUND::fUpdateStream() {
  ALint processed = 0;
  fGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  if (fCheckError()) return;
  for (; processed > 0 && !drained; --processed)
    if (!fRefillPlayedBuffer()) return;
  if (fSourceState() != AL_PLAYING) {
    if (drained) {
      fStop();
      return;
    }
    if (elapsed != 0.0f) {
      alSourcePlay(source);
      if (fCheckError()) return;
    }
  }
  elapsed += fSoundFrameStep();
}

bool MC_SOUND::fRefillPlayedBuffer() {
  ALuint buffer = 0;
  fUnqueueBuffers(source, 1, &buffer);
  if (fCheckError()) return false;
  return fFillAndQueue(buffer);
}

void MC_SOUND::fUpdateStatic() {
  if (fSourceState() == AL_PLAYING) return;
  if (loop)
    fRestart();
  else
    fStop();
}

}  // namespace MRV
