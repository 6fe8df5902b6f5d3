// libFuzzer target: any document read as a GUI layout builds a control tree
// that takes its pictures and fonts, is updated, drawn, pointed at, clicked and
// typed into over the whole screen, and gives everything back, without
// crashing or leaking. Pictures the layout names exist as stand-ins.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/platform/MC_TIMER.h"
#include "framework/G_GUI_LAYOUT.h"
#include "tests/fuzz/support/FuzzPointer.h"
#include "tests/fuzz/support/FuzzRepository.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  FuzzRepository repository(document);
  FuzzPointer pointer;
  MRV::gFrameStep = 0.125f;
  {
    MRV::MC_GUI_ROOT gui;
    MRV_GF::fLoadGuiLayout(gui, document.document_element(), nullptr);
    gui.fAcquireResources();
    pointer.fSweep({[&gui] { gui.fUpdate(); }, [&gui] { gui.fPointerMove(); }, [&gui] { gui.fButtonDown(); },
                    [&gui] { gui.fButtonUp(); }});
    gui.fDraw();
    gui.fReleaseResources();
  }
  MRV::gFrameStep = 0.0f;
  return 0;
}
