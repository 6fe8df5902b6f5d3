#include "game/app/cAdDelegate.h"

#include "framework/G_AD_PLACEMENTS.h"

namespace game {

namespace {

constexpr int kProviderApple = 0;
constexpr int kProviderLarkspire = 2;

bool fIsProvider(const MRV_GF::G_AD_PLACEMENT* placement, int provider) {
  return placement != nullptr && placement->provider == provider;
}

}  // namespace

// A full-screen advert was shown: its readiness is asked again (the services
// refill their caches on that question).
void cAdDelegate::fOnAdShown(MRV_GF::G_AD_PLACEMENTS* placements, MRV_GF::G_AD_PLACEMENT* placement) {
  if (placements == nullptr || !fIsProvider(placement, kProviderLarkspire)) {
    return;
  }
  placements->fIsReady(placement->name.c_str());
  placements->fIsReady(placement->name.c_str());
}

// After a full-screen advert the banners are prepared again and the top one shown.
void cAdDelegate::fOnAdClosed(MRV_GF::G_AD_PLACEMENTS* placements, MRV_GF::G_AD_PLACEMENT* placement) {
  if (placements == nullptr || !fIsProvider(placement, kProviderLarkspire)) {
    return;
  }
  placements->fPrepare("apple_top");
  placements->fPrepare("flurry_top");
  placements->fPrepare("larkspire_fs");
  placements->fShow("apple_top");
}

// A failed banner of the first network gives its place to the second network's.
void cAdDelegate::fOnAdFailed(MRV_GF::G_AD_PLACEMENTS* placements, MRV_GF::G_AD_PLACEMENT* placement) {
  if (placements == nullptr || !fIsProvider(placement, kProviderApple)) {
    return;
  }
  placements->fIsReady(placement->name.c_str());
  placements->fShow("flurry_top");
}

}  // namespace game
