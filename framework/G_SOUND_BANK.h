#pragma once

#include <map>
#include <string>

namespace pugi {
class xml_document;
}

namespace MRV {
class MC_SOUND;
}

namespace MRV_GF {

// A flat set of named sounds read from its own XML document (child "sounds",
// one element per sound with name, path, buffcount and streamed). The game makes
// none; kept for tools and later games. Holds one reference to its document and
// one to each sound it loaded.
class G_SOUND_BANK {
 public:
  G_SOUND_BANK() = default;
  // Gives the document back.
  ~G_SOUND_BANK();
  G_SOUND_BANK(const G_SOUND_BANK&) = delete;
  G_SOUND_BANK& operator=(const G_SOUND_BANK&) = delete;

  // Takes the document; false when there is none or it has no "sounds".
  bool fOpen(const std::string& resourceName);
  // Loads every complete entry of the open document whose name is new.
  void fLoad();
  MRV::MC_SOUND* fFind(const std::string& name) const;
  // Gives every sound back to the repository and forgets it.
  void fReleaseAll();

 private:
  void fReleaseDocument();

  std::map<std::string, MRV::MC_SOUND*> sounds;
  std::string resourceName;
  pugi::xml_document* document = nullptr;
};

}  // namespace MRV_GF
