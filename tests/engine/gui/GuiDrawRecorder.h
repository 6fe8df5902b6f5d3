#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/render/MC_RENDERER.h"
#include "engine/render/MS_VERTEX.h"
#include "tests/support/BatchVertices.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/RecordingRendererScope.h"

// A renderer on a recording device, so GUI tests can read back every quad
// that was drawn: its corners in world pixels, its texture rectangle and its
// colour, in drawing order.
struct DrawnQuad {
  float left = 0, top = 0, right = 0, bottom = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  uint32_t color = 0;
};

class GuiDrawRecorder {
 public:
  GuiDrawRecorder() {
    EXPECT_TRUE(scope.fCreateDevice());
    page = renderer->fCreateTexture(256, 128);
  }
  ~GuiDrawRecorder() { renderer->fFreeTexture(page); }
  GuiDrawRecorder(const GuiDrawRecorder&) = delete;
  GuiDrawRecorder& operator=(const GuiDrawRecorder&) = delete;

  // Forgets what was drawn so far.
  void fReset() { renderer->fFlush(); }

  // The quads drawn since the last call or reset: the batch is flushed to
  // the device and read back from its vertex stream.
  std::vector<DrawnQuad> fQuads() {
    std::vector<DrawnQuad> quads;
    const int count = renderer->fGetBatchVertexCount();
    renderer->fFlush();
    const RecordingDevice* device = RecordingDevice::gLast;
    if (!device || !device->mStream) return quads;
    const std::vector<MRV::MS_VERTEX> v = rendertest::fBatchVertices(device->mStream, count);
    for (int i = 0; i + 3 < count; i += 4) {
      DrawnQuad q;
      q.left = std::min({v[i].x, v[i + 1].x, v[i + 2].x, v[i + 3].x});
      q.right = std::max({v[i].x, v[i + 1].x, v[i + 2].x, v[i + 3].x});
      q.top = std::min({v[i].y, v[i + 1].y, v[i + 2].y, v[i + 3].y});
      q.bottom = std::max({v[i].y, v[i + 1].y, v[i + 2].y, v[i + 3].y});
      q.u0 = v[i].u;
      q.v0 = v[i].v;
      q.u1 = v[i + 2].u;
      q.v1 = v[i + 2].v;
      q.color = v[i].fGetColor();
      quads.push_back(q);
    }
    return quads;
  }

  RecordingRendererScope scope;
  MRV::MC_RENDERER* const renderer = scope.renderer;
  MRV::MC_TEXTURE* page = nullptr;  // 256 x 128
};

// The hand-written glyph table of tests/data/fonts.
inline pugi::xml_node fLoadHandFont(pugi::xml_document& document) {
  EXPECT_TRUE(document.load_file(NONOGRAM_TEST_DATA "/fonts/hand_font.xml"));
  return document.child("font");
}
