#include "framework/fMethodCallback.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"

namespace {

// The adapter reaches the member of the object given as user, through the
// virtual table, for every callback form the framework offers.
struct Listener {
  virtual ~Listener() = default;
  virtual void fShown() { calls += "base;"; }
  void fYes(bool yes) { calls += yes ? "yes;" : "no;"; }
  void fAnswer(int answer) { calls += std::to_string(answer) + ";"; }
  void fStep(int* subject) { calls += "step" + std::to_string(*subject) + ";"; }
  bool fAccept(std::wstring text) { return text == L"Ann"; }
  std::string calls;
};
struct DerivedListener : Listener {
  void fShown() override { calls += "derived;"; }
};

TEST(MethodCallback, EveryFormCallsTheMemberOfTheUser) {
  MRV_GF::G_WINDOW::MT_EVENT_FN shown = &MRV_GF::fMethodCallback<Listener, &Listener::fShown>;
  MRV_GF::G_WINDOW_CONFIRM::MT_BOOL_FN yes = &MRV_GF::fMethodCallback<Listener, &Listener::fYes>;
  MRV_GF::G_WINDOW::MT_CONTROL_FN answer = &MRV_GF::fMethodCallback<Listener, &Listener::fAnswer>;
  void (*step)(void*, int*) = &MRV_GF::fMethodCallback<Listener, &Listener::fStep>;
  MRV_GF::G_WINDOW_EDITBOX::MT_VALIDATOR_FN accept = &MRV_GF::fMethodCallback<Listener, &Listener::fAccept>;

  DerivedListener listener;
  int subject = 7;
  shown(&listener);
  yes(&listener, false);
  answer(&listener, -1);
  step(&listener, &subject);
  EXPECT_EQ(listener.calls, "derived;no;-1;step7;");
  EXPECT_TRUE(accept(&listener, L"Ann"));
  EXPECT_FALSE(accept(&listener, L"Bob"));

  // Without its object nothing runs and a value slot answers false.
  shown(nullptr);
  EXPECT_FALSE(accept(nullptr, L"Ann"));
  EXPECT_EQ(listener.calls, "derived;no;-1;step7;");
}

}  // namespace
