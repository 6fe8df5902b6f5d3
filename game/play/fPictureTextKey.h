#pragma once

#include <string>

namespace game {

// The text-table key that names a level's picture: "pic_" and the name its
// level file gives the picture ("heart" gives "pic_heart"), so every level a
// pack adds gets its key by the same rule. Empty for a level without a name.
inline std::string fPictureTextKey(const std::string& pictureName) {
  return pictureName.empty() ? std::string() : "pic_" + pictureName;
}

}  // namespace game
