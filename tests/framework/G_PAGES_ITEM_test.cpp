// A page item answers the page-list messages by calling its own operations.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "engine/core/MR_RESULTS.h"
#include "framework/G_PAGES_MESSAGES.h"
#include "tests/framework/PagesProbe.h"

using MRV_GF::fPackFloat;
using MRV_GF::fPackInt;
using pages_test::Log;
using pages_test::PROBE_ITEM;

namespace {

// The item is built from an element giving 120 by 80 and index 7; resources are loaded first so
// the size messages answer 120 and 80 rather than the 0 the last case shows once unloaded.
TEST(PageItem, EachMessageCallsItsOperationAndAnswersAsAgreed) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<item w='120' h='80' take='down up'/>"));
  Log log;
  PROBE_ITEM item(document.document_element(), 7, &log);
  EXPECT_EQ(item.mId, 7u) << "the index lives in the id";
  item.fMessage(MRV::MSG_LOAD_RESOURCES, 0, 0, 0, nullptr);

  struct CASE {
    int code;
    void* param;
    int answer;
    const char* logged;  // null: nothing
  };
  // Pointer down and up answer RC_HANDLED and log the packed pointer number; load, refresh and
  // unload answer 1; the rest answer 0 or a size.
  const CASE cases[] = {
      {MRV::MSG_UPDATE, nullptr, 0, "7 update"},
      {MRV::MSG_DRAW, nullptr, 0, "7 draw 0,0"},
      {MRV::MSG_GET_WIDTH, nullptr, 120, nullptr},
      {MRV::MSG_GET_HEIGHT, nullptr, 80, nullptr},
      {MRV::MSG_SET_HOT_SPOT, fPackInt(0), 0, nullptr},
      {MRV::MSG_POINTER_DOWN, fPackInt(2), MRV::RC_HANDLED, "7 down 2"},
      {MRV::MSG_POINTER_UP, fPackInt(1), MRV::RC_HANDLED, "7 up 1"},
      {MRV::MSG_POINTER_MOVE, nullptr, 0, "7 move"},
      {MRV::MSG_LOAD_RESOURCES, nullptr, 1, "7 load"},
      {MRV::MSG_REFRESH, nullptr, 1, "7 refresh"},
      {MRV::MSG_SET_STATE, fPackInt(1), 0, nullptr},
      {MRV::MSG_UNLOAD_RESOURCES, nullptr, 1, "7 unload"},
      {MRV::MSG_GET_WIDTH, nullptr, 0, nullptr},  // unloaded: no picture, no size
  };
  for (const CASE& c : cases) {
    log.clear();
    EXPECT_EQ(item.fMessage(c.code, 0, 0, 0, c.param), c.answer) << c.code;
    // Each message logs at most one line, so the log must be exactly that line or empty.
    EXPECT_EQ(log, c.logged ? Log{c.logged} : Log{}) << c.code;
  }
}

TEST(PageItem, PositionTravelsAsFloatBitsAndParentAsAPointer) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<item/>"));
  Log log;
  PROBE_ITEM item(document.document_element(), 0, &log);
  MRV::MS_TRANSFORM3 grid;
  grid.fSetPosition(100, 200, 5);
  EXPECT_EQ(item.fMessage(MRV::MSG_SET_PARENT, 0, 0, 0, &grid), 0);
  // Coordinates travel as float bits in the two integer arguments, and the parent travels as the
  // pointer argument.
  EXPECT_EQ(item.fMessage(MRV::MSG_SET_POSITION, fPackFloat(-12.5f), fPackFloat(0.25f), 0, nullptr), 1);
  EXPECT_EQ(item.fGetTransform()->parent, &grid);
  EXPECT_EQ(item.fGetTransform()->position, MRV::MS_VECTOR3(-12.5f, 0.25f, 0));
  item.fMessage(MRV::MSG_DRAW, 0, 0, 0, nullptr);
  // The drawn point is the grid's 100,200 plus the item's -12.5,0.25, that is 87.5,200.25, logged
  // as 87,200.
  EXPECT_EQ(log, (Log{"0 draw 87,200"}));
}

}  // namespace
