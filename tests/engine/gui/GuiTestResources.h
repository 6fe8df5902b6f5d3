#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "engine/render/MC_TEXTURE.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_RESOURCE.h"
#include "engine/resources/cTextureMaker.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

// A resource repository over a throw-away "Resources" folder whose picture
// files are tiny descriptions "TEX <width> <height>": the texture maker turns
// each into a texture of that size without any drawing device, so controls
// can be built by name and their references counted.
namespace guitest {

// Every printable ASCII character 8 pixels wide, advancing 8, lines 16 high.
inline std::string fTinyFontXml() {
  std::string xml = "<font><common lineHeight=\"16\" base=\"12\"/><chars>";
  for (int code = 32; code < 127; ++code) {
    xml += "<char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string((code % 16) * 8) + "\" y=\"" +
           std::to_string((code / 16) * 16) +
           "\" width=\"8\" height=\"16\" xoffset=\"0\" yoffset=\"0\" xadvance=\"8\"/>";
  }
  return xml + "</chars></font>";
}

// A texture maker whose textures have a size and no drawing device. It frees
// only what it made (answering -1 for anything else) and, when it goes, what
// the repository's garbage collection never reached.
class OwnedTextureMaker : public MRV::cTextureMaker {
 public:
  ~OwnedTextureMaker() override {
    for (MRV::MC_TEXTURE* texture : alive) delete texture;
  }
  int fFreeTexture(MRV::MC_TEXTURE* texture) override {
    if (!alive.erase(texture)) return -1;
    delete texture;
    return 1;
  }

  std::set<MRV::MC_TEXTURE*> alive;

 protected:
  MRV::MC_TEXTURE* fMake(int width, int height) {
    auto* texture = new MRV::MC_TEXTURE(nullptr, MRV::MS_POINT2I(width, height));
    alive.insert(texture);
    return texture;
  }
};

class SizedTextureMaker : public OwnedTextureMaker {
 public:
  MRV::MC_TEXTURE* fLoadTextureFromMemory(const void* data, int size) override {
    int w = 0, h = 0;
    std::string text(static_cast<const char*>(data), static_cast<size_t>(size));
    if (std::sscanf(text.c_str(), "TEX %d %d", &w, &h) != 2) return fGetDefaultTexture();
    return fMake(w, h);
  }
  MRV::MC_TEXTURE* fGetDefaultTexture() override { return &fallback; }

  MRV::MC_TEXTURE fallback{nullptr, MRV::MS_POINT2I(8, 8)};
};

class TextureRepository {
 public:
  explicit TextureRepository(std::initializer_list<std::pair<const char*, const char*>> files)
      : TextureRepository(std::vector<std::pair<std::string, std::string>>(files.begin(), files.end())) {}
  // Files of any bytes (pictures included), by name.
  explicit TextureRepository(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nonogram-gui-XXXXXX").string();
    if (mkdtemp(pattern.data())) mRoot = pattern;
    mPrevious = std::filesystem::current_path();
    std::filesystem::create_directories(mRoot / "Resources");
    for (const auto& [name, text] : files)
      std::ofstream(mRoot / "Resources" / name, std::ios::binary) << text;
    std::filesystem::current_path(mRoot);
    mFiles = new MRV::G_FILE_SYSTEM;
    MRV::mcFILESYSTEM = mFiles;
    mRepository = new MRV::MC_REPOSITORY(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    mRepository->fSetTextureMaker(&maker);
    MRV::mcREPOSITORY = mRepository;
    mRepository->fLoad("");
  }
  ~TextureRepository() {
    MRV::mcREPOSITORY = nullptr;
    delete mRepository;
    MRV::mcFILESYSTEM = nullptr;
    delete mFiles;
    std::error_code ec;
    std::filesystem::current_path(mPrevious, ec);
    std::filesystem::remove_all(mRoot, ec);
  }
  TextureRepository(const TextureRepository&) = delete;
  TextureRepository& operator=(const TextureRepository&) = delete;

  // References handed out and not given back for that name; -1 when unknown.
  int fReferences(const std::string& name) {
    MRV::MC_RESOURCE* record = mRepository->fFind(name);
    return record ? record->references : -1;
  }
  MRV::MC_TEXTURE* fTexture(const std::string& name) {
    MRV::MC_RESOURCE* record = mRepository->fFind(name);
    return record ? static_cast<MRV::MC_TEXTURE*>(record->data) : nullptr;
  }

  SizedTextureMaker maker;

 private:
  std::filesystem::path mRoot;
  std::filesystem::path mPrevious;
  MRV::G_FILE_SYSTEM* mFiles = nullptr;
  MRV::MC_REPOSITORY* mRepository = nullptr;
};

}  // namespace guitest
