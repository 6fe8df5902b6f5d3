/*
 * Keeps one group's records in a name-ordered map that owns them. New records come in through
 * fPut, fTake hands one back out of the map's ownership, and fClear, fRequestUnload or the
 * destructor delete them. Finding a record by its object scans every record and compares the
 * loaded pointer.
 */
#include "engine/resources/MC_RESOURCE_GROUP.h"

#include "engine/resources/MC_RESOURCE.h"

namespace MRV {
MC_RESOURCE_GROUP::MC_RESOURCE_GROUP(const std::string& groupName, const std::string& groupPassword)
    : name(groupName), password(groupPassword) {}

MC_RESOURCE_GROUP::~MC_RESOURCE_GROUP() { fClear(); }

MC_RESOURCE* MC_RESOURCE_GROUP::fFind(const std::string& fileName) const {
  auto it = records.find(fileName);
  return it == records.end() ? nullptr : it->second;
}

void MC_RESOURCE_GROUP::fPut(MC_RESOURCE* resource) {
  auto [it, inserted] = records.emplace(resource->name, resource);
  // Filing the same pointer twice changes nothing, so a record is never deleted while it is still
  // in the map.
  if (inserted || it->second == resource) return;
  if (it->second->loaded) {
    delete resource;
    return;
  }
  delete it->second;
  it->second = resource;
}

MC_RESOURCE* MC_RESOURCE_GROUP::fTake(const std::string& fileName) {
  auto it = records.find(fileName);
  if (it == records.end()) return nullptr;
  MC_RESOURCE* resource = it->second;
  records.erase(it);
  return resource;
}

int MC_RESOURCE_GROUP::fFreeUnreferenced(const std::function<bool(MC_RESOURCE*)>& freeOne) {
  int freed = 0;
  for (auto& entry : records)
    if (freeOne(entry.second)) ++freed;
  return freed;
}

MC_RESOURCE* MC_RESOURCE_GROUP::fFindByObject(const void* object) const {
  if (!object) return nullptr;
  for (const auto& entry : records)
    if (entry.second->loaded && entry.second->data == object) return entry.second;
  return nullptr;
}

bool MC_RESOURCE_GROUP::fRequestUnload() {
  unloadRequested = true;
  // Stops at the first loaded record: the records before it stay flagged and in the map, the later
  // ones are untouched, and nothing is deleted.
  for (auto& entry : records)
    if (!fFlagRemove(entry.second)) return false;
  fClear();
  return true;
}

void MC_RESOURCE_GROUP::fClear() {
  for (auto& entry : records) delete entry.second;
  records.clear();
}
}  // namespace MRV
