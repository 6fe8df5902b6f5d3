#pragma once

#include "framework/G_WINDOW.h"

// A window with no behaviour of its own: its layout is shown and its clicks
// do nothing. Made by the game's window factory, owned by the window manager.
class G_WINDOW_SIMPLE : public MRV_GF::G_WINDOW {
 public:
  explicit G_WINDOW_SIMPLE(const pugi::xml_node& node);
  ~G_WINDOW_SIMPLE() override;

 protected:
  void fOnControl(int controlId) override;
};
