#pragma once

#include <string>

namespace MRV {
class MC_SOUND;
}

namespace MRV_GF {

// One sound of a sound group as the sound-groups file lists it, with the engine
// sound once the group is loaded (the repository's, referenced once). Owned by
// its G_SOUND_GROUP.
struct G_SOUND_RECORD {
  std::string name;
  std::string path;
  bool looped = false;  // kept; playing does not use it
  bool streamed = false;
  int cnt_buffers = 0;
  MRV::MC_SOUND* sound = nullptr;
};

}  // namespace MRV_GF
