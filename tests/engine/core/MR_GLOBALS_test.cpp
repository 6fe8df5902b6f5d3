#include "engine/core/MR_GLOBALS.h"

#include <gtest/gtest.h>

#include "engine/core/MR_RESULTS.h"

namespace {

using namespace MRV;

// The error text is the process's: a case that sets it gives back the text it
// found, so the text a process starts with is there for any case after it.
class Globals : public ::testing::Test {
 protected:
  void TearDown() override { fSetLastError(found); }

  const std::string found = fGetLastError();
};

TEST_F(Globals, DelegateTableStartsEmptyAndErrorTextIsSet) {
  MS_DELEGATE* const slots[] = {DLG_UPDATE,        DLG_DRAW,        DLG_ON_INIT,          DLG_FRAME,
                                DLG_ON_DEACTIVATE, DLG_ON_ACTIVATE, DLG_KEY_DOWN,         DLG_KEY_UP,
                                DLG_MOUSE_MOVE,    DLG_ENTRY,       DLG_ON_START,         DLG_ON_EXIT,
                                DLG_ON_CLOSE,      DLG_ERROR,       DLG_RELEASE_RESOURCE, DLG_LET_GO};
  for (MS_DELEGATE* slot : slots) {
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(fInvokeDelegate(slot), RC_NO_DELEGATE);
  }
  EXPECT_EQ(gLastError, "Created with Morvane2 30.07.12");
  EXPECT_EQ(fGetLastError(), "Created with Morvane2 30.07.12");
}

TEST_F(Globals, LastErrorSetterIsSeenByTheGlobal) {
  fSetLastError("Main repository is empty");
  EXPECT_EQ(gLastError, "Main repository is empty");
  EXPECT_EQ(fGetLastError(), "Main repository is empty");
}

}  // namespace
