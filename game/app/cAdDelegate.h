#pragma once

#include "framework/MC_AD_DELEGATE.h"

namespace game {

// The game's listener for advert events. Only mobile builds hand it to the
// advert placements; on the PC nothing calls it. One instance is embedded in
// the application controller.
class cAdDelegate : public MRV::MC_AD_DELEGATE {
 public:
  void fOnAdShown(MRV_GF::G_AD_PLACEMENTS* placements, MRV_GF::G_AD_PLACEMENT* placement) override;
  void fOnAdClosed(MRV_GF::G_AD_PLACEMENTS* placements, MRV_GF::G_AD_PLACEMENT* placement) override;
  void fOnAdFailed(MRV_GF::G_AD_PLACEMENTS* placements, MRV_GF::G_AD_PLACEMENT* placement) override;
};

}  // namespace game
