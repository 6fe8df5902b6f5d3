#pragma once

#include <type_traits>
#include <utility>

namespace MRV_GF {

// Turns a member function into the plain callback the windows, dialogs,
// effect queues and control panels take: the instance casts user to the class
// and calls the member (through the virtual table when it is virtual). The
// argument list comes from the slot the instance is stored in:
//   MT_EVENT_FN f = &fMethodCallback<cScreen, &cScreen::fOnFadeShown>;
// A null user calls nothing and answers a default value, so a slot registered
// without its object can never run a member on nothing.
template <class C, auto Member, class... Args>
auto fMethodCallback(void* user, Args... args)
    -> decltype((std::declval<C*>()->*Member)(std::forward<Args>(args)...)) {
  using R = decltype((std::declval<C*>()->*Member)(std::forward<Args>(args)...));
  if (user == nullptr) {
    if constexpr (std::is_void_v<R>)
      return;
    else
      return R{};
  }
  return (static_cast<C*>(user)->*Member)(std::forward<Args>(args)...);
}

}  // namespace MRV_GF
