/*
 * Tests creating and invoking MS_DELEGATE objects. fRecord stores each call in the global gCall,
 * which each invoking case resets first, and returns 42 so a real call can be told apart from the
 * result codes. The parameterised cases show the target the function receives: the argument when
 * it is non-null, otherwise the delegate's stored object.
 */
#include "engine/core/MS_DELEGATE.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/MR_RESULTS.h"

namespace {

using namespace MRV;

// Records what the delegate function was called with.
struct Call {
  int count = 0;
  void* target = nullptr;
  void* argument = nullptr;
};
Call gCall;

int fRecord(void* target, void* argument) {
  ++gCall.count;
  gCall.target = target;
  gCall.argument = argument;
  return 42;
}

// Integers turned into pointer values that are only compared, never dereferenced.
void* fAsPointer(std::intptr_t value) { return reinterpret_cast<void*>(value); }

struct InvokeCase {
  const char* label;
  bool hasFunction;
  void* object;
  void* argument;
  int result;
  int calls;
  void* target;
};

void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.label; }

class DelegateInvoke : public ::testing::TestWithParam<InvokeCase> {};

TEST_P(DelegateInvoke, PassesTargetAndArgumentByTheRules) {
  const InvokeCase& c = GetParam();
  gCall = Call{};
  // The test owns the new delegate and deletes it with delete.
  std::unique_ptr<MS_DELEGATE> d(fNewDelegate(c.hasFunction ? fRecord : nullptr, nullptr, c.object));
  EXPECT_EQ(fInvokeDelegate(d.get(), c.argument), c.result);
  EXPECT_EQ(gCall.count, c.calls);
  // Target and argument mean nothing when no call happened.
  if (c.calls > 0) {
    EXPECT_EQ(gCall.target, c.target);
    EXPECT_EQ(gCall.argument, c.argument);
  }
}

void* const kObject = fAsPointer(0x1000);
void* const kArgument = fAsPointer(0x2000);

// A delegate without a function returns RC_NOTHING and calls nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelegateInvoke,
    ::testing::Values(
        InvokeCase{"argumentReplacesObject", true, kObject, kArgument, 42, 1, kArgument},
        InvokeCase{"nullArgumentPassesObject", true, kObject, nullptr, 42, 1, kObject},
        InvokeCase{"keyCodeInBothParameters", true, nullptr, fAsPointer(65), 42, 1, fAsPointer(65)},
        // Key code 0 travels as a null pointer, so the handler gets the object.
        InvokeCase{"keyCodeZeroCountsAsMissing", true, kObject, fAsPointer(0), 42, 1, kObject},
        InvokeCase{"noObjectNoArgument", true, nullptr, nullptr, 42, 1, nullptr},
        InvokeCase{"noFunctionGivesNothing", false, kObject, kArgument, RC_NOTHING, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// A null delegate gives RC_NO_DELEGATE with or without an argument.
TEST(Delegate, NullDelegateGivesNoDelegateAndCallsNothing) {
  gCall = Call{};
  EXPECT_EQ(fInvokeDelegate(nullptr, kArgument), RC_NO_DELEGATE);
  EXPECT_EQ(fInvokeDelegate(nullptr), RC_NO_DELEGATE);
  EXPECT_EQ(gCall.count, 0);
}

TEST(Delegate, NewDelegateKeepsFunctionObjectAndName) {
  std::unique_ptr<MS_DELEGATE> unnamed(fNewDelegate(fRecord));
  // The name defaults to empty and the object to null.
  EXPECT_EQ(unnamed->name, "");
  EXPECT_EQ(unnamed->object, nullptr);
  EXPECT_EQ(unnamed->function, &fRecord);

  std::unique_ptr<MS_DELEGATE> named(fNewDelegate(fRecord, "on_click", kObject));
  EXPECT_EQ(named->name, "on_click");
  EXPECT_EQ(named->object, kObject);
}

TEST(Delegate, ReturnsTheFunctionsOwnResult) {
  // A lambda without captures converts to the plain function pointer that fNewDelegate stores.
  auto negate = [](void*, void* argument) {
    return -static_cast<int>(reinterpret_cast<std::intptr_t>(argument));
  };
  std::unique_ptr<MS_DELEGATE> d(fNewDelegate(negate));
  EXPECT_EQ(fInvokeDelegate(d.get(), fAsPointer(7)), -7);
  // The function's value passes through unchanged, even when it equals a result code.
  EXPECT_EQ(fInvokeDelegate(d.get(), fAsPointer(RC_EXIT_OK)), -RC_EXIT_OK);
}

}  // namespace
