#pragma once

#include <string>

#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Stand-in for a mobile ad service's animator: holds two texts and a number
// that nothing reads, and finishes at its first update. Keeps the plain
// object settings and takes neither a delegate nor message 45.
class MC_BOT_CHART_BOOST : public MC_BOT_BASE {
 public:
  MC_BOT_CHART_BOOST() = default;

  void fSet(const char* first, const char* second, int number);

  const std::string& fGetFirst() const { return mFirst; }
  const std::string& fGetSecond() const { return mSecond; }
  int fGetNumber() const { return mNumber; }

 protected:
  int fUpdate() override { return fEnd(); }
  bool fCanFinish() const override { return false; }
  bool fTakesDelegate() const override { return false; }

 private:
  std::string mFirst;
  std::string mSecond;
  int mNumber = 0;
};

MC_BOT_CHART_BOOST* fNewBotChartBoost(const char* first, const char* second, int number);

}  // namespace MRV
