/*
 * Helpers that create an empty record and update its removal flag or reference count.
 */
#include "engine/resources/MC_RESOURCE.h"

namespace MRV {
MC_RESOURCE::MC_RESOURCE(const std::string& resourceName) : name(resourceName) {}

MC_RESOURCE* fNewResource(const std::string& name) { return new MC_RESOURCE(name); }

bool fFlagRemove(MC_RESOURCE* resource) {
  resource->removeWhenReleased = true;
  return !resource->loaded;
}

// An extra release pushes the count below zero and still answers true.
bool fDropReference(MC_RESOURCE* resource) {
  --resource->references;
  return resource->references <= 0;
}
}  // namespace MRV
