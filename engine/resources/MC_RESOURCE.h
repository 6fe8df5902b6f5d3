#pragma once

#include <cstdio>
#include <string>

namespace MRV {
// Kinds of object a resource record can hold.
enum {
  RK_NOTHING = 0,
  RK_FILE_BYTES = 1,
  RK_TEXTURE = 2,
  RK_SOUND = 3,
  RK_XML = 4,
  RK_RAW_DATA = 5,
};

// One resource file known to the repository: where it lives (a folder or a
// ZIP archive under the resource root, or the root itself) and, once a
// getter has loaded it, the object made from it with its reference count.
// Owned by the repository's group (or main map) that holds it.
class MC_RESOURCE {
 public:
  explicit MC_RESOURCE(const std::string& name);

  std::string name;       // file or entry name, the key in its group
  std::string container;  // group name relative to the resource root; empty for the root
  std::string password;   // archive password given at registration
  int size = 0;           // bytes of loaded file data (kinds 1 and 5)
  void* data = nullptr;   // bytes, texture, sound or XML document, by kind
  int references = 0;     // references handed out minus releases
  int kind = RK_NOTHING;
  bool loaded = false;  // data holds a converted object
  bool removeWhenReleased = false;
  void* soundBytes = nullptr;  // kind 3: the file bytes the sound decodes from
  FILE* stream = nullptr;      // an open file of fOpenStream
};

// A new record with that name and nothing loaded.
MC_RESOURCE* fNewResource(const std::string& name);

// Sets remove-when-released; true when the record holds no loaded object.
bool fFlagRemove(MC_RESOURCE* resource);

// One reference less; true when the count is now 0 or below.
bool fDropReference(MC_RESOURCE* resource);
}  // namespace MRV
