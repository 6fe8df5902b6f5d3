#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/render/MC_TEXTURE.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_RESOURCE.h"
#include "engine/resources/cTextureMaker.h"
#include "tests/engine/gui/GuiDrawRecorder.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/resources/ResourceTestTree.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

// Makes a 256 x 128 texture (no device texture) for image bytes starting
// "IMG" and answers the renderer's default texture otherwise, as the real
// maker does for bytes that do not decode.
class GuiPageMaker : public guitest::OwnedTextureMaker {
 public:
  MRV::MC_TEXTURE* fLoadTextureFromMemory(const void* data, int size) override {
    if (size < 3 || std::memcmp(data, "IMG", 3) != 0) return fGetDefaultTexture();
    return fMake(256, 128);
  }
  MRV::MC_TEXTURE* fGetDefaultTexture() override {
    return MRV::mcRENDERER ? MRV::mcRENDERER->fGetDefaultTexture() : nullptr;
  }
};

// A resource tree holding the hand font as "data/share/font hand.xml" and
// "data/share/font hand.png", a repository over it, the release delegate the
// application service installs, and a recording renderer to draw with.
class GuiFontRepository {
 public:
  static constexpr const char* kXml = "data/share/font hand.xml";
  static constexpr const char* kPng = "data/share/font hand.png";

  GuiFontRepository() {
    tree.fWrite("Resources/data/share/font/hand.xml",
                resources_test::ResourceTestTree::fRead(NONOGRAM_TEST_DATA "/fonts/hand_font.xml"));
    tree.fWrite("Resources/data/share/font/hand.png", "IMG-page");
    files = new MRV::G_FILE_SYSTEM;
    MRV::mcFILESYSTEM = files;
    repository = new MRV::MC_REPOSITORY(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    repository->fSetTextureMaker(&maker);
    MRV::mcREPOSITORY = repository;
    EXPECT_EQ(repository->fLoad("data/share/font"), 1);
    MRV::DLG_RELEASE_RESOURCE = MRV::fNewDelegate(MRV::fReleaseResourceByObject);
  }
  ~GuiFontRepository() {
    delete MRV::DLG_RELEASE_RESOURCE;
    MRV::DLG_RELEASE_RESOURCE = nullptr;
    delete repository;
    MRV::mcREPOSITORY = nullptr;
    MRV::mcFILESYSTEM = nullptr;
    delete files;
  }
  GuiFontRepository(const GuiFontRepository&) = delete;
  GuiFontRepository& operator=(const GuiFontRepository&) = delete;

  // References the repository counts for a resource; -1 when it has no record.
  int fReferences(const std::string& name) {
    MRV::MC_RESOURCE* resource = repository->fFind(name);
    return resource ? resource->references : -1;
  }

  GuiDrawRecorder recorder;
  resources_test::ResourceTestTree tree;
  GuiPageMaker maker;
  MRV::G_FILE_SYSTEM* files = nullptr;
  MRV::MC_REPOSITORY* repository = nullptr;
};
