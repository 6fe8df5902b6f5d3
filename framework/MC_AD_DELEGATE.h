#pragma once

namespace MRV_GF {
class G_AD_PLACEMENTS;
struct G_AD_PLACEMENT;
}  // namespace MRV_GF

namespace MRV {

// Listener of the advert services: told when an advert of a placement was shown,
// closed or could not be shown. Kept in the engine's namespace, where the mobile
// ad services that call it live; nothing on the PC invokes it. The controller
// owns its implementation.
class MC_AD_DELEGATE {
 public:
  virtual ~MC_AD_DELEGATE() = default;
  virtual void fOnAdShown(MRV_GF::G_AD_PLACEMENTS* placements, MRV_GF::G_AD_PLACEMENT* placement) = 0;
  virtual void fOnAdClosed(MRV_GF::G_AD_PLACEMENTS* placements, MRV_GF::G_AD_PLACEMENT* placement) = 0;
  virtual void fOnAdFailed(MRV_GF::G_AD_PLACEMENTS* placements, MRV_GF::G_AD_PLACEMENT* placement) = 0;
};

}  // namespace MRV
