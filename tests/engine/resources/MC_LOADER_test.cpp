#include "engine/platform/MS_THREAD.h"
#include "engine/resources/MC_LOADER.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <atomic>
#include <thread>

#include "support/ProcessLimit.h"

using namespace MRV;

namespace {
// A loading screen that draws nothing; the tests drive it directly.
class TestLoader : public MC_LOADER {
 public:
  using MC_LOADER::MC_LOADER;
  void fDraw() override {}
  void fUpdate() override {}
};

pugi::xml_document fItemList(int items) {
  std::string xml = "<list>";
  for (int i = 0; i < items; ++i)
    xml += "<entry TYPE=\"Sound\" PATH=\"data s" + std::to_string(i) + ".ogg\"/>";
  xml += "<entry/></list>";  // an item without attributes
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(xml.c_str()));
  return document;
}

// Holds a task until the test lets it go, so "running" can be observed.
std::atomic<bool> gRelease{false};
std::atomic<bool> gStarted{false};
int fBlockedFailingTask(MC_LOADER* loader) {
  loader->fSetProgress(40);
  gStarted = true;
  while (!gRelease.load()) std::this_thread::yield();
  loader->fSetProgress(100);
  return -112;
}

// Publishes every percentage in turn, as a real loading task does.
int fCountingTask(MC_LOADER* loader) {
  for (int percent = 1; percent <= 100; ++percent) loader->fSetProgress(percent);
  return 1;
}
}  // namespace

TEST(Loader, KindFromTypeLetter) {
  struct {
    const char* type;
    int kind;
  } cases[] = {{"Image", 0}, {"S", 1}, {"Sound", 1}, {"Music", 2}, {"V", 3}, {"X", 4},
               {"XML", 4},   {"i", 5}, {"s", 5},     {"", 5},      {"Z", 5}, {" I", 5}};
  for (const auto& c : cases) EXPECT_EQ(fKindFromLetter(c.type), c.kind) << '"' << c.type << '"';
}

TEST(Loader, ProgressSequenceOfTheBuiltInTask) {
  struct {
    int count;
    std::vector<int> expected;
  } cases[] = {{4, {25, 50, 75, 100}}, {3, {33, 66, 100}}, {1, {100}}, {7, {14, 28, 42, 57, 71, 85, 100}}};
  for (const auto& c : cases) {
    std::vector<int> sequence;
    for (int number = 1; number <= c.count; ++number) sequence.push_back(fLoaderProgress(number, c.count));
    EXPECT_EQ(sequence, c.expected) << c.count;
  }
}

TEST(Loader, ReadsItemsAndTheBuiltInTaskEmptiesTheListOnTheWorker) {
  pugi::xml_document document = fItemList(3);
  TestLoader loader(document.child("list"));
  ASSERT_EQ(loader.fGetItemCount(), 4);
  ASSERT_EQ(loader.fGetItems().size(), 4u);
  EXPECT_EQ(loader.fGetItems()[0]->kind, 1);
  EXPECT_EQ(loader.fGetItems()[2]->path, "data s2.ogg");
  EXPECT_EQ(loader.fGetItems()[3]->kind, 5);
  EXPECT_EQ(loader.fGetItems()[3]->path, "");

  EXPECT_EQ(loader.fGetThreadState(), 0);
  loader.fStart();
  EXPECT_EQ(loader.fWaitThread(), 1);
  EXPECT_EQ(loader.fGetThreadState(), 1);
  EXPECT_EQ(loader.fGetProgress(), 100);
  EXPECT_TRUE(loader.fGetItems().empty());
  EXPECT_EQ(fDefaultLoaderTask(nullptr), -1);
}

// Nothing to load, or a task that never reports: the finished task still
// ends at 100.
TEST(Loader, FinishedTaskReportsHundredWithoutItems) {
  pugi::xml_document empty;
  ASSERT_TRUE(empty.load_string("<list/>"));
  TestLoader listed(empty.child("list"));
  TestLoader silent([](MC_LOADER*) { return 1; });
  for (TestLoader* loader : {&listed, &silent}) {
    loader->fStart();
    EXPECT_EQ(loader->fWaitThread(), 1);
    EXPECT_EQ(loader->fGetProgress(), 100);
  }
}

TEST(Loader, ThreadStateIsRunningThenTheTaskResult) {
  TestLoader loader(&fBlockedFailingTask);
  EXPECT_EQ(loader.fGetThreadState(), 0);
  EXPECT_EQ(loader.fWaitThread(), 0);
  loader.fStart();
  while (!gStarted.load()) std::this_thread::yield();
  EXPECT_EQ(loader.fGetThreadState(), THREAD_STILL_ACTIVE);
  EXPECT_EQ(loader.fGetProgress(), 40);
  gRelease = true;
  EXPECT_EQ(loader.fWaitThread(), -112);
  EXPECT_EQ(loader.fGetThreadState(), -112);
  EXPECT_EQ(loader.fGetProgress(), 100);
}

// The main thread polls while the worker publishes: it never sees a value go
// back, and it sees 100 once the worker is done.
TEST(Loader, ProgressReadAcrossThreadsOnlyRises) {
  TestLoader loader(&fCountingTask);
  loader.fStart();
  int last = 0;
  bool fell = false;
  while (loader.fGetThreadState() == THREAD_STILL_ACTIVE) {
    int now = loader.fGetProgress();
    fell = fell || now < last;
    last = now;
  }
  EXPECT_FALSE(fell);
  EXPECT_EQ(loader.fWaitThread(), 1);
  EXPECT_EQ(loader.fGetProgress(), 100);
}

// At the limit of processes no thread starts: the task runs on the thread
// that starts the loader, which finds it done, as once a worker has ended.
TEST(Loader, WithoutAThreadTheTaskRunsOnTheStartingThread) {
  if (!fCanTakeAnotherUser()) GTEST_SKIP() << "only the super-user can run a process at the limit here";
  const int status = fAtProcessLimit(0, [] {
    TestLoader loader(fCountingTask);
    loader.fStart();
    return loader.fGetProgress() == 100 && loader.fGetThreadState() == 1 && loader.fWaitThread() == 1;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}
