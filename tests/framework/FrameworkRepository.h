#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "tests/engine/resources/ResourceTestTree.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

// A throw-away resource tree with a file system and a repository over it, made
// current for the test: files are written below "Resources", then their folder is
// registered as a group, so "folder file" names them.
class FrameworkRepository {
 public:
  FrameworkRepository() {
    MRV::mcFILESYSTEM = &files;
    MRV::mcREPOSITORY = &repository;
  }
  ~FrameworkRepository() {
    MRV::mcREPOSITORY = nullptr;
    MRV::mcFILESYSTEM = nullptr;
  }
  FrameworkRepository(const FrameworkRepository&) = delete;
  FrameworkRepository& operator=(const FrameworkRepository&) = delete;

  void fWrite(const std::string& folder, const std::string& file, const std::string& text) {
    tree.fWrite("Resources/" + folder + "/" + file, text);
  }
  void fRegister(const std::string& folder) { EXPECT_EQ(repository.fLoad(folder.c_str()), 1) << folder; }

  resources_test::ResourceTestTree tree;
  MRV::G_FILE_SYSTEM files;
  MRV::MC_REPOSITORY repository{MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker()};
};
