#pragma once

#include <functional>
#include <map>
#include <string>

namespace MRV {
class MC_RESOURCE;

// One registered folder or ZIP archive: its records by file name. Owned by
// the repository; owns its records.
class MC_RESOURCE_GROUP {
 public:
  MC_RESOURCE_GROUP(const std::string& name, const std::string& password);
  ~MC_RESOURCE_GROUP();
  MC_RESOURCE_GROUP(const MC_RESOURCE_GROUP&) = delete;
  MC_RESOURCE_GROUP& operator=(const MC_RESOURCE_GROUP&) = delete;

  MC_RESOURCE* fFind(const std::string& fileName) const;

  // Files the record under its name. A record of that name already there is
  // replaced (and deleted) unless it holds a loaded object that others may
  // still use; then it stays and the new record is deleted instead.
  void fPut(MC_RESOURCE* resource);

  // Takes the record out of the map without deleting it.
  MC_RESOURCE* fTake(const std::string& fileName);

  // Calls freeOne on every record; returns how many it answered true for.
  int fFreeUnreferenced(const std::function<bool(MC_RESOURCE*)>& freeOne);

  MC_RESOURCE* fFindByObject(const void* object) const;

  // Flags the records for removal in name order up to the first loaded one
  // (false then). When none is loaded every record is deleted: true.
  bool fRequestUnload();

  // Deletes every record and empties the map.
  void fClear();

  std::string name;
  std::string password;
  std::map<std::string, MC_RESOURCE*> records;
  bool unloadRequested = false;
};
}  // namespace MRV
