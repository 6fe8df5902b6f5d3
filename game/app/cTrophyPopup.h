#pragma once

namespace MRV_GF {
class gTrophy;
}  // namespace MRV_GF

namespace game {

// The trophy pop-up window as the application controller sees it: the window
// named "Trophy_Get" implements it and shows the trophy it is given.
class cTrophyPopup {
 public:
  virtual void fSetTrophy(MRV_GF::gTrophy* trophy) = 0;

 protected:
  ~cTrophyPopup() = default;
};

}  // namespace game
