#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/G_WINDOW.h"

namespace windowtest {

// A window that logs its hooks, its clicks and (through the callbacks it
// registers on itself) its window events, in the order they happen.
class ProbeWindow : public MRV_GF::G_WINDOW {
 public:
  ProbeWindow(const pugi::xml_node& node, std::vector<std::string>* log) : G_WINDOW(node), mLog(log) {
    for (unsigned event = 0; event < 8; ++event) fSetEventCallback(event, this, &ProbeWindow::fEventSeen);
  }
  // The event callbacks log "name:eN"; a test may replace any of them.
  static void fEventSeen(void* user) {
    auto* self = static_cast<ProbeWindow*>(user);
    self->fLog("e" + std::to_string(self->mCurrentEvent));
  }

 protected:
  void fOnShowBegin() override { fHook("showBegin", MRV_GF::WE_SHOW_BEGIN); }
  void fOnShowStarted() override { fHook("showStarted", MRV_GF::WE_SHOW_STARTED); }
  void fOnShown() override { fHook("shown", MRV_GF::WE_SHOWN); }
  void fOnHideBegin() override { fHook("hideBegin", MRV_GF::WE_HIDE_BEGIN); }
  void fOnHideStarted() override { fHook("hideStarted", MRV_GF::WE_HIDE_STARTED); }
  void fOnHidden() override { fHook("hidden", MRV_GF::WE_HIDDEN); }
  void fOnDeactivated() override { fHook("deactivated", MRV_GF::WE_DEACTIVATED); }
  void fOnActivated() override { fHook("activated", MRV_GF::WE_ACTIVATED); }
  void fOnResourcesLoaded() override { fLog("loaded"); }
  void fOnResourcesUnloaded() override { fLog("unloaded"); }
  void fOnControl(int id) override { fLog("control" + std::to_string(id)); }

 private:
  // The event raised right after each hook is the hook's own.
  void fHook(const char* what, int event) {
    mCurrentEvent = event;
    fLog(what);
  }
  void fLog(const std::string& what) {
    if (mLog) mLog->push_back(fGetName() + ":" + what);
  }
  std::vector<std::string>* mLog;
  int mCurrentEvent = -1;
};

}  // namespace windowtest
