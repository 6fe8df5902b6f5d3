#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "framework/G_AD_PLACEMENT.h"
#include "framework/MC_AD_DELEGATE.h"

namespace MRV_GF {

// The edition's advertisement placements. Loaded once, only by a free edition on
// a mobile platform; the PC build looks placements up and shows nothing. Owned by
// the controller; owns its placements, not the listener.
class G_AD_PLACEMENTS {
 public:
  G_AD_PLACEMENTS() = default;
  ~G_AD_PLACEMENTS();
  G_AD_PLACEMENTS(const G_AD_PLACEMENTS&) = delete;
  G_AD_PLACEMENTS& operator=(const G_AD_PLACEMENTS&) = delete;

  // Appends every valid child in file order; false when already loaded or the
  // element is null.
  bool fLoad(pugi::xml_node element);
  // The first placement of the name, or null.
  G_AD_PLACEMENT* fFind(const char* name) const;
  // Whether the list was loaded; the name is not looked at.
  bool fIsReady(const char* name) const;
  bool fPrepare(const char* name) const;
  // Shows nothing on this platform: 0.
  int fShow(const char* name) const;
  void fSetDelegate(MRV::MC_AD_DELEGATE* listener) { delegate = listener; }
  MRV::MC_AD_DELEGATE* fGetDelegate() const { return delegate; }
  int fGetCount() const { return static_cast<int>(placements.size()); }

 private:
  MRV::MC_AD_DELEGATE* delegate = nullptr;
  bool loaded = false;
  std::vector<std::unique_ptr<G_AD_PLACEMENT>> placements;
};

}  // namespace MRV_GF
