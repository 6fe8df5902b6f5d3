#pragma once

namespace MRV {

struct MS_DELEGATE;

// The five delegates a stand-alone button or toggle reports through. They
// stay their owner's: the control only invokes them, without argument, so each
// call reaches the delegate's own object.
struct MS_SIMPLE_DELEGATES {
  MS_DELEGATE* enter = nullptr;
  MS_DELEGATE* leave = nullptr;
  MS_DELEGATE* press = nullptr;
  MS_DELEGATE* click = nullptr;
  MS_DELEGATE* rightClick = nullptr;
};

}  // namespace MRV
