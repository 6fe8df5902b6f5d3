#pragma once

// A paged list and an item that write what happens to them into a shared log,
// for the paged-list tests. Item elements carry the item's size ("w", "h";
// reported only once the item has loaded its resources, as a picture's size
// would be), which pointer messages it takes ("take": "down", "up" or
// both), in how many passes it draws ("parts", 1 when absent) and whether
// they layer the page where cells overlap ("layers", false when absent).
// An element named "skip" makes the factory return null.

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/core/MR_RESULTS.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/gPages.h"

namespace pages_test {

using Log = std::vector<std::string>;

class PROBE_ITEM : public MRV_GF::G_PAGES_ITEM {
 public:
  PROBE_ITEM(const pugi::xml_node& element, int index, Log* log)
      : G_PAGES_ITEM(element, index),
        mLog(log),
        mWidth(element.attribute("w").as_int(100)),
        mHeight(element.attribute("h").as_int(50)),
        mTake(element.attribute("take").as_string()),
        mParts(element.attribute("parts").as_int(1)),
        mLayers(element.attribute("layers").as_bool(false)) {}
  ~PROBE_ITEM() override { fNote("deleted"); }

  int fGetWidth() const override { return mLoaded ? mWidth : 0; }
  int fGetHeight() const override { return mLoaded ? mHeight : 0; }
  void fLoadResources() override {
    mLoaded = true;
    fNote("load");
  }
  void fUnloadResources() override {
    mLoaded = false;
    fNote("unload");
  }
  // Logs where the item's centre lies on the screen when drawn.
  void fDraw() override {
    const MRV::MS_TRANSFORM3 world = mTransform.fGetWorld(false, false, false);
    fNote("draw " + std::to_string(static_cast<int>(world.position.x)) + "," +
          std::to_string(static_cast<int>(world.position.y)));
  }
  int fGetDrawPasses() const override { return mParts; }
  void fDrawPass(int pass) override { fNote("draw part " + std::to_string(pass)); }
  bool fLayersThePage() const override { return mLayers; }
  void fUpdate() override { fNote("update"); }
  int fButtonUp(int button) override {
    fNote("up " + std::to_string(button));
    return mTake.find("up") != std::string::npos ? MRV::RC_HANDLED : 0;
  }
  int fButtonDown(int button) override {
    fNote("down " + std::to_string(button));
    return mTake.find("down") != std::string::npos ? MRV::RC_HANDLED : 0;
  }
  int fPointerMove() override {
    fNote("move");
    return 0;
  }
  void fRefresh() override { fNote("refresh"); }
  void fCancelPress() override { fNote("cancel"); }

 private:
  void fNote(const std::string& what) { mLog->push_back(std::to_string(fGetIndex()) + " " + what); }

  Log* mLog;
  int mWidth;
  int mHeight;
  std::string mTake;
  int mParts;
  bool mLayers;
  bool mLoaded = false;
};

class PROBE_PAGES : public MRV_GF::gPages {
 public:
  explicit PROBE_PAGES(Log* log) : mLog(log) {}

  MRV::MC_BASE* fCreateItem(const pugi::xml_node& element, int index) override {
    if (std::string(element.name()) == "skip") return nullptr;
    return new PROBE_ITEM(element, index, mLog);
  }
  void fOnItemClicked(MRV::MC_BASE* item) override {
    clicked.push_back(static_cast<PROBE_ITEM*>(item)->fGetIndex());
  }
  void fReadExample(const pugi::xml_node& element) override {
    mLog->push_back(std::string("example ") + element.attribute("tag").as_string());
  }

  std::vector<int> clicked;

 private:
  Log* mLog;
};

// A page-list document: the root's attributes and `count` plain items.
inline std::string fListXml(const std::string& attributes, int count, const std::string& items = "") {
  std::string xml = "<list " + attributes + ">";
  for (int i = 0; i < count; ++i) xml += "<item/>";
  return xml + items + "</list>";
}

}  // namespace pages_test
