#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/resources/MC_REPOSITORY.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/fuzz/support/DecodingSoundMaker.h"

// A fresh repository for one fuzz input over the process's resource tree, made
// current as mcREPOSITORY. Every picture and sound the input names (an
// attribute or a text ending in ".png" or ".ogg" that is a resource name)
// first gets a stand-in file: "TEX w h" for a picture, which the texture maker
// turns into a texture of that size, and a short tone of ours for a sound,
// which decodes without a sound device. The folders of those files, the
// game's font folder and the named groups are registered. The release
// delegate the GUI controls call is set. Everything it made, stand-ins
// included, goes when it does. Where the real renderer draws, pictures are a
// small PNG of ours instead, decoded by the renderer.
class FuzzRepository {
 public:
  static constexpr const char* kStandInSound = "tests/fuzz/corpus/ogg_sound_fuzz/tone_mono_22050_200ms.ogg";
  static constexpr const char* kStandInPicture = "tests/fuzz/corpus/image_decode_fuzz/small.png";
  enum class ePictures { SIZES, PNG };

  explicit FuzzRepository(const pugi::xml_node& input = pugi::xml_node(),
                          std::initializer_list<const char*> groups = {},
                          ePictures pictures = ePictures::SIZES);
  ~FuzzRepository();
  FuzzRepository(const FuzzRepository&) = delete;
  FuzzRepository& operator=(const FuzzRepository&) = delete;

  MRV::MC_REPOSITORY& fGet() { return *mRepository; }

 private:
  void fStageFiles(const pugi::xml_node& input, std::vector<std::string>& folders);
  void fStageFile(const std::string& name, std::vector<std::string>& folders);

  guitest::SizedTextureMaker mTextures;
  DecodingSoundMaker mSounds;
  std::unique_ptr<MRV::MC_REPOSITORY> mRepository;
  std::vector<std::string> mStaged;
  ePictures mPictures;
};
