// sound_tool: writes the game's sound effects and music as Ogg Vorbis files.
//   sound_tool GAME_FOLDER [TONE_FOLDER]
// GAME_FOLDER receives the game's sounds, TONE_FOLDER (optional) the plain test tones.
// The same build always writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/ToolUsage.h"
#include "tools/sound/OggVorbisWriter.h"
#include "tools/sound/SoundCatalog.h"

namespace {

bool fWriteAll(const std::vector<sound_tool::SoundRecipe>& recipes, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "sound_tool: cannot create %s\n", folder.string().c_str());
    return false;
  }
  for (const sound_tool::SoundRecipe& recipe : recipes) {
    const std::vector<unsigned char> bytes =
        sound_tool::fEncodeOggVorbis(sound_tool::fRender(recipe), recipe.name, recipe.quality);
    const std::filesystem::path file = folder / (recipe.name + ".ogg");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (bytes.empty() || !out) {
      std::fprintf(stderr, "sound_tool: cannot write %s\n", file.string().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

const char* const kUsage = "sound_tool GAME_FOLDER [TONE_FOLDER]";

int main(int argc, char** argv) {
  const int answered = tool_usage::fAnswerOptions(argc, argv, "sound_tool", kUsage, {});
  if (answered >= 0) return answered;
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s\n", kUsage);
    return 2;
  }
  if (!fWriteAll(sound_tool::fGameSounds(), argv[1])) return 1;
  if (argc == 3 && !fWriteAll(sound_tool::fTestTones(), argv[2])) return 1;
  return 0;
}
