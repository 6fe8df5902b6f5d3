#pragma once

#include <cstdint>
#include <vector>

// A small additive synthesiser for the game's own sounds: notes with simple
// waveforms, pitch glides and envelopes, and filtered noise, mixed into a block of
// float samples. Everything is computed from the recipe alone, so the same recipe
// always gives the same samples.
namespace sound_tool {

enum class Wave { Sine, Triangle, Square, Saw, Bell };

struct Note {
  double start = 0.0;    // seconds
  double length = 0.1;   // seconds, release included
  double freq = 440.0;   // Hz at the start
  double freqEnd = 0.0;  // Hz at the end; 0 = no glide
  double gain = 0.5;
  double attack = 0.005;  // seconds
  double decay = 0.0;     // exponential decay rate per second; 0 = hold
  double release = 0.02;  // seconds of fade at the end
  double pan = 0.0;       // -1 left .. 1 right
  Wave wave = Wave::Sine;
};

struct Noise {
  double start = 0.0;
  double length = 0.1;
  double gain = 0.3;
  double attack = 0.002;
  double release = 0.05;
  double lowCut = 200.0;    // Hz, one-pole high-pass
  double highCut = 4000.0;  // Hz, one-pole low-pass at the start
  double highCutEnd = 0.0;  // Hz at the end; 0 = fixed
  double pan = 0.0;
  uint32_t seed = 1;
};

// Interleaved samples in [-1, 1].
class SoundBlock {
 public:
  SoundBlock(int channels, int rate, double seconds);

  void fAdd(const Note& note);
  void fAdd(const Noise& noise);
  // Notes that run past the end continue at the beginning (a seamless loop).
  void fSetWrap(bool wrap) { wrap_ = wrap; }
  // Scales the block so its loudest sample reaches the given peak.
  void fNormalise(double peak);

  int fChannels() const { return channels_; }
  int fRate() const { return rate_; }
  long fFrames() const { return frames_; }
  const std::vector<float>& fSamples() const { return samples_; }

 private:
  void fMix(long frame, double value, double pan);

  int channels_;
  int rate_;
  long frames_;
  bool wrap_ = false;
  std::vector<float> samples_;
};

// Frequency of a note by its MIDI number (69 = A4 = 440 Hz).
double fMidi(int note);

}  // namespace sound_tool
