/*
 * Synthesises notes and filtered noise into an interleaved float buffer. Each fAdd walks its sound
 * sample by sample: it takes a wave value from an advancing phase, shapes it with fEnvelope, and
 * hands it to fMix. fMix pans the value into the frame and, in a wrapping block, folds frames past
 * the end back to the start. fNormalise rescales the finished buffer.
 */
#include "tools/sound/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace sound_tool {

namespace {
constexpr double kPi = 3.14159265358979323846;

double fWaveAt(Wave wave, double phase) {
  // Only the fractional part of the phase counts, so t runs over [0, 1) within each cycle.
  const double t = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0 * kPi * t);
    case Wave::Triangle:
      return t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
    case Wave::Square:
      return (t < 0.5 ? 1.0 : -1.0) * 0.6;
    case Wave::Saw:
      return (2.0 * t - 1.0) * 0.7;
    case Wave::Bell:  // inharmonic partials fading at different speeds are added by the caller
      return std::sin(2.0 * kPi * t);
  }
  return 0.0;
}

// Attack, exponential decay and a final release, 0..1.
double fEnvelope(double t, double length, double attack, double decay, double release) {
  if (t < 0.0 || t >= length) return 0.0;
  // With an attack of 0.004 s, the level at t = 0.002 is 0.5. Within the last release seconds, the
  // level then falls linearly to 0 at length.
  double level = attack > 0.0 && t < attack ? t / attack : 1.0;
  if (decay > 0.0) level *= std::exp(-decay * t);
  const double untilEnd = length - t;
  if (release > 0.0 && untilEnd < release) level *= untilEnd / release;
  return level;
}

// Deterministic white noise in [-1, 1].
double fNextNoise(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  // The top 24 bits give 0..16777215; dividing by half that range and subtracting 1 maps them onto
  // -1..1.
  return static_cast<double>(state >> 8) / 8388607.5 - 1.0;
}
}  // namespace

double fMidi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

SoundBlock::SoundBlock(int channels, int rate, double seconds)
    : channels_(channels),
      rate_(rate),
      frames_(std::lround(seconds * rate)),
      samples_(static_cast<size_t>(frames_) * channels, 0.0f) {}

void SoundBlock::fMix(long frame, double value, double pan) {
  if (wrap_) frame %= frames_;
  if (frame < 0 || frame >= frames_) return;
  float* at = &samples_[static_cast<size_t>(frame) * channels_];
  if (channels_ == 1) {
    at[0] += static_cast<float>(value);
    return;
  }
  // Equal-power pan over the first two channels; further channels get the centre.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  at[0] += static_cast<float>(value * std::cos(angle) * std::sqrt(2.0));
  at[1] += static_cast<float>(value * std::sin(angle) * std::sqrt(2.0));
  for (int c = 2; c < channels_; ++c) at[c] += static_cast<float>(value);
}

void SoundBlock::fAdd(const Note& note) {
  const long first = std::lround(note.start * rate_);
  const long count = std::lround(note.length * rate_);
  const double endFreq = note.freqEnd > 0.0 ? note.freqEnd : note.freq;
  double phase = 0.0;
  double bellPhase[2] = {0.0, 0.0};
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    // The pitch glides exponentially from freq to endFreq over the note. Because the phase
    // accumulates per sample, the glide causes no jump in the wave.
    const double freq = note.freq * std::pow(endFreq / note.freq, t / note.length);
    double value = fWaveAt(note.wave, phase);
    if (note.wave == Wave::Bell) {
      // Bell notes add partials at 2.76 and 5.40 times the pitch, which fade faster than the
      // fundamental.
      value += 0.45 * std::sin(2.0 * kPi * bellPhase[0]) * std::exp(-3.0 * t);
      value += 0.25 * std::sin(2.0 * kPi * bellPhase[1]) * std::exp(-6.0 * t);
      bellPhase[0] += freq * 2.76 / rate_;
      bellPhase[1] += freq * 5.40 / rate_;
    }
    phase += freq / rate_;
    const double level = fEnvelope(t, note.length, note.attack, note.decay, note.release);
    fMix(first + i, value * level * note.gain, note.pan);
  }
}

void SoundBlock::fAdd(const Noise& noise) {
  const long first = std::lround(noise.start * rate_);
  const long count = std::lround(noise.length * rate_);
  const double endCut = noise.highCutEnd > 0.0 ? noise.highCutEnd : noise.highCut;
  uint32_t state = noise.seed;
  double low = 0.0;
  double previousLow = 0.0;
  double high = 0.0;
  const double lowCoefficient = std::exp(-2.0 * kPi * noise.lowCut / rate_);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    const double cut = noise.highCut * std::pow(endCut / noise.highCut, t / noise.length);
    const double highCoefficient = 1.0 - std::exp(-2.0 * kPi * cut / rate_);
    // low is a one-pole low-pass at the sweeping cut, and high is a one-pole high-pass on it at
    // lowCut, so the noise is kept between the two.
    low += highCoefficient * (fNextNoise(state) - low);
    high = lowCoefficient * (high + low - previousLow);
    previousLow = low;
    const double level = fEnvelope(t, noise.length, noise.attack, 0.0, noise.release);
    fMix(first + i, high * level * noise.gain, noise.pan);
  }
}

void SoundBlock::fNormalise(double peak) {
  float loudest = 0.0f;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  // A silent block is left as it is, which also avoids dividing by zero.
  if (loudest <= 0.0f) return;
  const float scale = static_cast<float>(peak / loudest);
  for (float& s : samples_) s *= scale;
}

}  // namespace sound_tool
