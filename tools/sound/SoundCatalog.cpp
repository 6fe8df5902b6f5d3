/*
 * Describes each game sound and test tone as a SoundRecipe whose build function adds notes and
 * noise to a SoundBlock. fBell and fBlip preset common note shapes. fEffect wraps a builder so its
 * result is normalised to a peak of 0.7, while tone recipes keep a fixed gain. fRender makes a
 * block with the recipe's channels, rate and length, then runs build on it.
 */
#include "tools/sound/SoundCatalog.h"

namespace sound_tool {

namespace {

Note fBell(double start, int midi, double length, double gain, double pan = 0.0) {
  Note note;
  note.start = start;
  // fMidi maps note 69 to 440 Hz and each step to a semitone, so note 72 gives about 523 Hz.
  note.freq = fMidi(midi);
  note.length = length;
  note.gain = gain;
  note.attack = 0.004;
  note.decay = 3.0;
  note.release = 0.08;
  note.pan = pan;
  note.wave = Wave::Bell;
  return note;
}

Note fBlip(double start, double freq, double freqEnd, double length, double gain, Wave wave) {
  Note note;
  note.start = start;
  note.freq = freq;
  note.freqEnd = freqEnd;
  note.length = length;
  note.gain = gain;
  note.attack = 0.002;
  // Scaling decay by the length makes every blip fall to about e^-4, roughly 2 percent, by its
  // end. For example, a 0.035 s blip decays at about 114 per second and releases over its last 7
  // ms.
  note.decay = 4.0 / length;
  note.release = length * 0.2;
  note.wave = wave;
  return note;
}

void fClick(SoundBlock& s) {
  s.fAdd(fBlip(0.0, 2200.0, 1600.0, 0.035, 0.5, Wave::Sine));
  Noise tick;
  tick.length = 0.012;
  tick.gain = 0.35;
  tick.release = 0.008;
  tick.lowCut = 1500.0;
  tick.highCut = 9000.0;
  s.fAdd(tick);
}

void fCellFill(SoundBlock& s) {
  s.fAdd(fBlip(0.0, 700.0, 480.0, 0.11, 0.7, Wave::Sine));
  s.fAdd(fBlip(0.0, 1400.0, 960.0, 0.05, 0.15, Wave::Triangle));
}

void fCellCross(SoundBlock& s) {
  s.fAdd(fBlip(0.0, 1300.0, 1100.0, 0.045, 0.4, Wave::Triangle));
  s.fAdd(fBlip(0.05, 1100.0, 900.0, 0.05, 0.4, Wave::Triangle));
  Noise scratch;
  scratch.length = 0.09;
  scratch.gain = 0.2;
  scratch.lowCut = 2000.0;
  scratch.highCut = 7000.0;
  scratch.seed = 7;
  s.fAdd(scratch);
}

void fMistake(SoundBlock& s) {
  // Two square buzzes 3 Hz apart beat against each other, and the saw an octave above at 330 Hz
  // adds an edge.
  for (double detune : {0.0, 3.0}) {
    Note buzz = fBlip(0.0, 165.0 + detune, 140.0 + detune, 0.38, 0.3, Wave::Square);
    buzz.decay = 3.0;
    s.fAdd(buzz);
  }
  s.fAdd(fBlip(0.0, 330.0, 280.0, 0.2, 0.15, Wave::Saw));
}

void fLevelWin(SoundBlock& s) {
  const int notes[] = {72, 76, 79, 84};
  // The arpeggio steps 0.12 s apart and pans from -0.3 to 0.3. The chord that follows at 0.55 s
  // ends at 1.7 s, inside the 1.8 s block.
  for (int i = 0; i < 4; ++i) s.fAdd(fBell(i * 0.12, notes[i], 1.2, 0.35, -0.3 + 0.2 * i));
  for (int midi : {72, 76, 79, 84}) {
    Note chord = fBell(0.55, midi, 1.15, 0.22);
    chord.decay = 1.6;
    s.fAdd(chord);
  }
}

void fLevelLose(SoundBlock& s) {
  const int notes[] = {67, 63, 60, 55};
  for (int i = 0; i < 4; ++i) {
    Note note;
    note.start = i * 0.28;
    note.freq = fMidi(notes[i]);
    // Only the last note glides, down to 0.94 of its pitch; a freqEnd of 0 means no glide. That
    // note starts at 0.84 s and ends at 1.59 s, before the 1.65 s block runs out.
    note.freqEnd = i == 3 ? fMidi(notes[i]) * 0.94 : 0.0;
    note.length = i == 3 ? 0.75 : 0.32;
    note.gain = 0.35;
    note.attack = 0.02;
    note.decay = 1.5;
    note.release = 0.1;
    note.wave = Wave::Triangle;
    s.fAdd(note);
  }
}

void fLevelShow(SoundBlock& s) {
  Note sweep = fBlip(0.0, 300.0, 1200.0, 0.45, 0.3, Wave::Sine);
  sweep.decay = 2.0;
  sweep.attack = 0.08;
  s.fAdd(sweep);
  // Five quiet bells climb in whole tones over the rising sweep, alternating sides.
  for (int i = 0; i < 5; ++i) s.fAdd(fBell(0.08 + i * 0.07, 84 + 2 * i, 0.3, 0.12, i % 2 ? 0.5 : -0.5));
}

void fCoin(SoundBlock& s) {
  Note first = fBlip(0.0, fMidi(83), 0.0, 0.08, 0.3, Wave::Square);
  // Zero decay keeps the first tone flat. The second starts as the first ends and lasts until 0.38
  // s of the 0.4 s block.
  first.decay = 0.0;
  s.fAdd(first);
  Note second = fBlip(0.08, fMidi(88), 0.0, 0.3, 0.3, Wave::Square);
  second.decay = 7.0;
  s.fAdd(second);
}

void fStar(SoundBlock& s) {
  const int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) s.fAdd(fBell(i * 0.06, notes[i], 0.45, 0.22, i % 2 ? 0.4 : -0.4));
  Noise shimmer;
  shimmer.length = 0.5;
  shimmer.gain = 0.06;
  shimmer.lowCut = 6000.0;
  shimmer.highCut = 12000.0;
  shimmer.release = 0.3;
  shimmer.seed = 11;
  s.fAdd(shimmer);
}

void fTrophy(SoundBlock& s) {
  const int notes[] = {67, 72, 76, 79};
  const double starts[] = {0.0, 0.15, 0.3, 0.45};
  for (int i = 0; i < 4; ++i) {
    Note brass;
    brass.start = starts[i];
    brass.freq = fMidi(notes[i]);
    brass.length = i == 3 ? 0.8 : 0.17;
    brass.gain = 0.25;
    brass.attack = 0.02;
    brass.decay = i == 3 ? 1.8 : 0.0;
    brass.release = 0.05;
    brass.wave = Wave::Saw;
    s.fAdd(brass);
    // Each saw note is doubled by a bell an octave up. Only the last saw note is held long and
    // given a decay.
    s.fAdd(fBell(starts[i], notes[i] + 12, 0.5, 0.15));
  }
}

void fPageTurn(SoundBlock& s) {
  Noise swoosh;
  swoosh.length = 0.24;
  swoosh.gain = 0.6;
  swoosh.attack = 0.08;
  swoosh.release = 0.14;
  swoosh.lowCut = 400.0;
  swoosh.highCut = 1500.0;
  // The upper cut sweeps from 1500 to 6000 Hz over the swoosh, so it brightens as it goes.
  swoosh.highCutEnd = 6000.0;
  swoosh.pan = 0.3;
  swoosh.seed = 3;
  s.fAdd(swoosh);
}

void fHint(SoundBlock& s) {
  s.fAdd(fBell(0.0, 79, 0.35, 0.3, -0.2));
  s.fAdd(fBell(0.1, 86, 0.3, 0.25, 0.2));
}

// A calm loop of eight two-second bars: soft pads, a plucked bass and a bell melody.
// Notes that ring past the end sound again at the start, so the loop has no seam.
void fMusicCalm(SoundBlock& s) {
  // Wrapping has to be set before any note is added, because fMix applies it at the moment each
  // frame is mixed.
  s.fSetWrap(true);
  const double bar = 2.0;
  const int bass[] = {48, 45, 41, 43, 48, 45, 38, 43};
  const int pads[8][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 67},
                          {60, 64, 67, 71}, {57, 60, 64, 67}, {50, 57, 60, 65}, {55, 59, 62, 65}};
  for (int b = 0; b < 8; ++b) {
    Note low;
    low.start = b * bar;
    low.freq = fMidi(bass[b]);
    low.length = 1.9;
    low.gain = 0.35;
    low.attack = 0.01;
    low.decay = 1.2;
    low.release = 0.3;
    low.wave = Wave::Triangle;
    s.fAdd(low);
    for (int v = 0; v < 4; ++v) {
      Note pad;
      pad.start = b * bar;
      pad.freq = fMidi(pads[b][v]);
      // Pads ring half a bar into the next bar. The last bar's pads end at 16.5 s, so their final
      // 0.5 s lands at the start of the loop.
      pad.length = bar + 0.5;
      pad.gain = 0.09;
      pad.attack = 0.5;
      pad.release = 0.6;
      pad.pan = -0.6 + 0.4 * v;
      s.fAdd(pad);
    }
  }
  struct MelodyNote {
    double beat;
    int midi;
    double beats;
  };
  const MelodyNote melody[] = {{0, 76, 1.5},  {2, 72, 1},   {3, 74, 1},     {4, 72, 2},     {6, 69, 1},
                               {7, 67, 1},    {8, 69, 1.5}, {9.5, 72, 0.5}, {10, 76, 2},    {12, 74, 2},
                               {14, 71, 1},   {15, 74, 1},  {16, 79, 1.5},  {18, 76, 1},    {19, 74, 1},
                               {20, 72, 1.5}, {22, 76, 1},  {23, 72, 1},    {24, 69, 2},    {26, 72, 1},
                               {27, 74, 1},   {28, 71, 2},  {30, 74, 1.5},  {31.5, 67, 0.5}};
  // A beat is 0.5 s. So the note at beat 31.5 starts at 15.75 s, lasts 0.5 * 0.5 + 0.8 = 1.05 s,
  // and wraps to the start.
  const double beat = bar / 4.0;
  for (const MelodyNote& m : melody) {
    Note note = fBell(m.beat * beat, m.midi, m.beats * beat + 0.8, 0.22, m.midi % 2 ? 0.25 : -0.25);
    note.decay = 2.2;
    s.fAdd(note);
  }
}

// A brighter loop of eight bars in a major key: a walking bass, short chord stabs and a
// pentatonic bell tune. Like the calm loop, it wraps without a seam.
void fMusicBright(SoundBlock& s) {
  s.fSetWrap(true);
  const double bar = 1.6;
  const double beat = bar / 4.0;
  const int roots[] = {43, 48, 45, 41, 43, 48, 41, 43};
  const int thirds[] = {4, 4, 3, 4, 4, 4, 4, 4};
  for (int b = 0; b < 8; ++b) {
    for (int k = 0; k < 4; ++k) {
      Note low;
      low.start = b * bar + k * beat;
      // The bass walks between the root and the fifth, seven semitones up, on alternate beats.
      low.freq = fMidi(roots[b] + (k % 2 ? 7 : 0));
      low.length = beat * 0.9;
      low.gain = 0.3;
      low.attack = 0.01;
      low.decay = 0.3;
      low.release = 0.08;
      low.wave = Wave::Triangle;
      s.fAdd(low);
    }
    // Stabs fall on the second and fourth beats. Each is the octave, the third (4 semitones gives
    // major, 3 gives minor) and the fifth an octave up, which is panned to the other side.
    for (int k = 1; k < 4; k += 2) {
      for (int v : {12, 12 + thirds[b], 19}) {
        Note stab;
        stab.start = b * bar + k * beat;
        stab.freq = fMidi(roots[b] + v);
        stab.length = beat * 0.6;
        stab.gain = 0.06;
        stab.attack = 0.01;
        stab.release = 0.1;
        stab.pan = v == 19 ? 0.4 : -0.3;
        s.fAdd(stab);
      }
    }
  }
  const int tune[] = {79, 76, 74, 76, 79, 81, 79, 76, 74, 72, 74, 76, 74, 72, 69, 67,
                      79, 81, 84, 81, 79, 76, 74, 76, 72, 74, 76, 79, 76, 74, 72, 74};
  // The 32 tune notes take one beat each, filling the eight bars: 8 * 1.6 gives the 12.8 s the
  // recipe asks for.
  for (int i = 0; i < 32; ++i) {
    Note note = fBell(i * bar / 4.0, tune[i], beat + 0.4, 0.18, i % 2 ? 0.3 : -0.3);
    note.decay = 1.2;
    s.fAdd(note);
  }
}

void fTone(SoundBlock& s, double freq) {
  Note tone;
  tone.freq = freq;
  // The tone fills the whole block, so its length follows the recipe's frame count and rate.
  tone.length = static_cast<double>(s.fFrames()) / s.fRate();
  tone.gain = 0.5;
  tone.attack = 0.005;
  tone.release = 0.005;
  s.fAdd(tone);
}

SoundRecipe fEffect(const std::string& name, double seconds, void (*build)(SoundBlock&)) {
  SoundRecipe recipe;
  recipe.name = name;
  recipe.seconds = seconds;
  recipe.build = [build](SoundBlock& s) {
    build(s);
    // Normalising after the build makes every sound made through fEffect peak at 0.7, whatever
    // gains its parts use.
    s.fNormalise(0.7);
  };
  return recipe;
}

SoundRecipe fToneRecipe(const std::string& name, int channels, int rate, double seconds, double freq) {
  SoundRecipe recipe;
  recipe.name = name;
  recipe.channels = channels;
  recipe.rate = rate;
  recipe.seconds = seconds;
  recipe.quality = 0.4f;
  // Test tones are not normalised, so their level stays at the fixed gain of 0.5.
  recipe.build = [freq](SoundBlock& s) { fTone(s, freq); };
  return recipe;
}

}  // namespace

std::vector<SoundRecipe> fGameSounds() {
  std::vector<SoundRecipe> sounds = {
      fEffect("click", 0.05, fClick),
      fEffect("cell_fill", 0.12, fCellFill),
      fEffect("cell_cross", 0.12, fCellCross),
      fEffect("mistake", 0.4, fMistake),
      fEffect("levelwin", 1.8, fLevelWin),
      fEffect("levelloose", 1.65, fLevelLose),
      fEffect("levelshow", 0.7, fLevelShow),
      fEffect("coin", 0.4, fCoin),
      fEffect("star", 0.6, fStar),
      fEffect("trophy", 1.3, fTrophy),
      fEffect("page_turn", 0.26, fPageTurn),
      fEffect("hint", 0.45, fHint),
  };
  SoundRecipe music = fEffect("music_calm", 16.0, fMusicCalm);
  // The music loops get a lower quality than the 0.3 default the effects keep.
  music.quality = 0.2f;
  sounds.push_back(music);
  SoundRecipe bright = fEffect("music_bright", 12.8, fMusicBright);
  bright.quality = 0.2f;
  sounds.push_back(bright);
  return sounds;
}

std::vector<SoundRecipe> fTestTones() {
  return {
      fToneRecipe("tone_stereo_300ms", 2, 44100, 0.3, 440.0),
      fToneRecipe("tone_mono_300ms", 1, 44100, 0.3, 440.0),
      fToneRecipe("tone_mono_22050_200ms", 1, 22050, 0.2, 330.0),
      fToneRecipe("tone_stereo_1500ms", 2, 44100, 1.5, 330.0),
      fToneRecipe("tone_stereo_100ms", 2, 44100, 0.1, 550.0),
      fToneRecipe("tone_3ch_200ms", 3, 44100, 0.2, 440.0),
  };
}

SoundBlock fRender(const SoundRecipe& recipe) {
  SoundBlock block(recipe.channels, recipe.rate, recipe.seconds);
  recipe.build(block);
  return block;
}

}  // namespace sound_tool
