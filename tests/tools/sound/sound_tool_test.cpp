// The sound tool: what it writes decodes as the sounds the game expects, and the same
// tool always writes the same bytes.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sound/MR_SOUND_MEMORY.h"
#include "tests/engine/sound/SoundTestSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTool = fs::path(NONOGRAM_BINARY_DIR) / "tools" / "sound" / "sound_tool";

struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<short> samples;  // interleaved
  long fFrames() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
};

// Decodes a whole file through the engine's memory callbacks.
Decoded fDecode(const std::vector<unsigned char>& bytes) {
  Decoded decoded;
  MRV::MS_SOUND_MEMORY memory;
  memory.data = bytes.data();
  memory.size = static_cast<long>(bytes.size());
  OggVorbis_File file;
  if (ov_open_callbacks(&memory, &file, nullptr, 0, MRV::fSoundMemoryCallbacks()) != 0) return decoded;
  decoded.channels = ov_info(&file, -1)->channels;
  decoded.rate = ov_info(&file, -1)->rate;
  char chunk[8192];
  int section = 0;
  long got = 0;
  while ((got = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &section)) > 0) {
    const short* samples = reinterpret_cast<const short*>(chunk);
    decoded.samples.insert(decoded.samples.end(), samples, samples + got / 2);
  }
  ov_clear(&file);
  return decoded;
}

int fPeak(const Decoded& d, long first, long last) {
  int peak = 0;
  for (long i = first * d.channels; i < last * d.channels; ++i)
    peak = std::max(peak, std::abs(int(d.samples[i])));
  return peak;
}

fs::path fRunTool(const std::string& stem) {
  const fs::path out = sound_test::fMakeTempFolder(stem);
  const std::string command =
      "'" + kTool.string() + "' '" + (out / "game").string() + "' '" + (out / "tones").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return out;
}

struct GameSound {
  const char* name;
  double seconds;
};

// The names the game's sound list will use, with the length each was made to have.
const GameSound kGameSounds[] = {
    {"click", 0.05},      {"cell_fill", 0.12},    {"cell_cross", 0.12}, {"mistake", 0.4},
    {"levelwin", 1.8},    {"levelloose", 1.65},   {"levelshow", 0.7},   {"coin", 0.4},
    {"star", 0.6},        {"trophy", 1.3},        {"page_turn", 0.26},  {"hint", 0.45},
    {"music_calm", 16.0}, {"music_bright", 12.8},
};

TEST(SoundTool, WritesTheSameBytesEveryTime) {
  const fs::path first = fRunTool("sound-tool-a");
  const fs::path second = fRunTool("sound-tool-b");
  int files = 0;
  for (const char* folder : {"game", "tones"}) {
    for (const auto& entry : fs::directory_iterator(first / folder)) {
      ++files;
      const auto name = entry.path().filename();
      const auto bytes = sound_test::fReadBytes(entry.path());
      EXPECT_FALSE(bytes.empty()) << name;
      EXPECT_EQ(bytes, sound_test::fReadBytes(second / folder / name)) << name;
    }
  }
  EXPECT_EQ(files, static_cast<int>(std::size(kGameSounds)) + 6);
  // What the build staged for the game is what the tool writes.
  for (const GameSound& sound : kGameSounds)
    EXPECT_EQ(sound_test::fReadBytes(first / "game" / (std::string(sound.name) + ".ogg")),
              sound_test::fReadBytes(sound_test::fGameSoundPath(sound.name)))
        << sound.name;
  fs::remove_all(first);
  fs::remove_all(second);
}

TEST(SoundTool, GameSoundsDecodeAsStereoOfTheirLength) {
  for (const GameSound& sound : kGameSounds) {
    SCOPED_TRACE(sound.name);
    const Decoded decoded = fDecode(sound_test::fReadBytes(sound_test::fGameSoundPath(sound.name)));
    EXPECT_EQ(decoded.channels, 2);  // stereo: the engine's listener leaves it at full level
    EXPECT_EQ(decoded.rate, 44100);
    EXPECT_EQ(decoded.fFrames(), std::lround(sound.seconds * 44100));
    const int peak = fPeak(decoded, 0, decoded.fFrames());
    EXPECT_GT(peak, 16000);  // normalised near 0.7 of full scale, never clipping
    EXPECT_LT(peak, 32000);
    // Effects start at once: something is heard in the first 20 ms.
    EXPECT_GT(fPeak(decoded, 0, 882), 1000);
  }
}

// The music loops: each one's last and first moments belong together, so there is no click
// at the seam and no silence in the middle.
TEST(SoundTool, MusicLoopsWithoutASeam) {
  for (const char* name : {"music_calm", "music_bright"}) {
    SCOPED_TRACE(name);
    const Decoded music = fDecode(sound_test::fReadBytes(sound_test::fGameSoundPath(name)));
    ASSERT_GT(music.fFrames(), 44100);
    const long frames = music.fFrames();
    for (int c = 0; c < music.channels; ++c) {
      const int last = music.samples[(frames - 1) * music.channels + c];
      const int first = music.samples[c];
      EXPECT_LT(std::abs(last - first), 2500) << "channel " << c;
    }
    const long tenth = 4410;
    for (long start = 0; start + tenth <= frames; start += tenth)
      EXPECT_GT(fPeak(music, start, start + tenth), 1000) << "silent at " << start / 44100.0 << " s";
  }
}

}  // namespace
