// libFuzzer target: any bytes as the trophy file: every trophy is read or
// left out, and checking each against values of every type (zero, one,
// extremes, not-a-number), then resetting them all, never crashes or traps on
// the file's thresholds.
#include <cstdint>
#include <limits>
#include <string>

#include "framework/gTrophies.h"
#include "tests/fuzz/support/FuzzGameData.h"
#include "tests/fuzz/support/FuzzRepository.h"
#include "tests/fuzz/support/FuzzTree.h"

namespace {

const MRV_GF::gTrophyValue kValues[] = {
    MRV_GF::gTrophyValue::fFromInt(0),
    MRV_GF::gTrophyValue::fFromInt(1),
    MRV_GF::gTrophyValue::fFromInt(-1),
    MRV_GF::gTrophyValue::fFromInt(std::numeric_limits<int32_t>::min()),
    MRV_GF::gTrophyValue::fFromInt(std::numeric_limits<int32_t>::max()),
    MRV_GF::gTrophyValue::fFromUInt(std::numeric_limits<uint32_t>::max()),
    MRV_GF::gTrophyValue::fFromFloat(0.5f),
    MRV_GF::gTrophyValue::fFromFloat(std::numeric_limits<float>::quiet_NaN()),
    MRV_GF::gTrophyValue::fFromFloat(-std::numeric_limits<float>::infinity()),
    MRV_GF::gTrophyValue::fFromBool(true),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzdata::fStage();
  FuzzTree::fGet().fWrite(std::string(fuzzdata::kOtherFolder) + "/trophies.xml", data, size);
  FuzzRepository repository(pugi::xml_node(), {fuzzdata::kOtherFolder});
  MRV_GF::gTrophies trophies;
  trophies.fLoad(std::string(fuzzdata::kOtherFolder) + " trophies.xml");
  for (const auto& trophy : trophies.fGetAll()) {
    for (const MRV_GF::gTrophyValue& value : kValues) {
      const MRV_GF::gTrophyEvent event{"", value};
      for (const MRV_GF::gTrophyCondition& condition : trophy->fGetConditions()) condition.fEvaluate(event);
      trophies.fCheck(trophy->fGetName(), event);
    }
    trophies.fIsUnlocked(trophy->fGetName());
  }
  trophies.fResetAll();
  return 0;
}
