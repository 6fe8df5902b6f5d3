/*
 * Stores the given texts and number for the getters, keeping a null text as an empty string.
 */
#include "engine/objects/MC_BOT_CHART_BOOST.h"

namespace MRV {

void MC_BOT_CHART_BOOST::fSet(const char* first, const char* second, int number) {
  mFirst = first != nullptr ? first : "";
  mSecond = second != nullptr ? second : "";
  mNumber = number;
}

MC_BOT_CHART_BOOST* fNewBotChartBoost(const char* first, const char* second, int number) {
  auto* bot = new MC_BOT_CHART_BOOST();
  // fSet runs after default construction, so the plain object settings stay.
  bot->fSet(first, second, number);
  return bot;
}

}  // namespace MRV
