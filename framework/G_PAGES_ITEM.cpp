/*
 * Gives paged-list items their base dispatch: fMessage decodes each message's packed arguments
 * with the G_PAGES_MESSAGES helpers and calls the matching virtual. The default button handlers
 * answer 0, which does not stop the press.
 */
#include "framework/G_PAGES_ITEM.h"

#include <cstdint>

#include "framework/G_PAGES_MESSAGES.h"

namespace MRV_GF {

// The element is ignored here. The index is kept as its unsigned bit pattern in mId, and fGetIndex
// casts it back, so a negative index round-trips.
G_PAGES_ITEM::G_PAGES_ITEM(const pugi::xml_node&, int index) { mId = static_cast<std::uint32_t>(index); }

G_PAGES_ITEM::~G_PAGES_ITEM() = default;

int G_PAGES_ITEM::fButtonUp(int) { return 0; }

int G_PAGES_ITEM::fButtonDown(int) { return 0; }

int G_PAGES_ITEM::fMessage(int code, int a, int b, int, void* param) {
  switch (code) {
    case MRV::MSG_UPDATE:
      fUpdate();
      return 0;
    case MRV::MSG_DRAW:
      fDraw();
      return 0;
    case MRV::MSG_SET_POSITION:
      // The x and y positions arrive as float bit patterns in a and b, and z is reset to 0.
      mTransform.fSetPosition(fUnpackFloat(a), fUnpackFloat(b), 0.0f);
      return 1;
    case MRV::MSG_GET_WIDTH:
      return fGetWidth();
    case MRV::MSG_GET_HEIGHT:
      return fGetHeight();
    case MRV::MSG_SET_PARENT:
      mTransform.parent = static_cast<MRV::MS_TRANSFORM3*>(param);
      return 0;
    case MRV::MSG_POINTER_DOWN:
      // The button travels in param, not in a or b.
      return fButtonDown(fUnpackInt(param));
    case MRV::MSG_POINTER_UP:
      return fButtonUp(fUnpackInt(param));
    case MRV::MSG_POINTER_MOVE:
      return fPointerMove();
    case MRV::MSG_LOAD_RESOURCES:
      fLoadResources();
      return 1;
    case MRV::MSG_UNLOAD_RESOURCES:
      fUnloadResources();
      return 1;
    case MRV::MSG_REFRESH:
      fRefresh();
      return 1;
    case MRV::MSG_CANCEL_PRESS:
      fCancelPress();
      return 1;
    default:  // the hot spot among them: items are always centred on their cell
      return 0;
  }
}

}  // namespace MRV_GF
