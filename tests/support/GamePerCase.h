#pragma once

// Test kits that keep an object for the game's services to read (a folder of
// window files, a scene set on the game manager) keep one per test case: made
// on the case's first call, gone when the case ends, after the services that
// read it (they end with every case; see GameServicesPerCase.cpp).
#include <gtest/gtest.h>

#include <memory>

#include "game/app/GameServices.h"

namespace gametest {

template <class T>
class PerCase {
 public:
  // The object of the running case; `make` gives a new one on the case's
  // first call.
  template <class MAKE>
  static T& fGet(MAKE make) {
    static const bool ending = [] {
      testing::UnitTest::GetInstance()->listeners().Append(new Ending);
      return true;
    }();
    (void)ending;
    if (!fObject()) fObject().reset(make());
    return *fObject();
  }

 private:
  static std::unique_ptr<T>& fObject() {
    static std::unique_ptr<T> object;
    return object;
  }
  class Ending : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
      if (!fObject()) return;
      game::fEndGameServices();
      fObject().reset();
    }
  };
};

}  // namespace gametest
