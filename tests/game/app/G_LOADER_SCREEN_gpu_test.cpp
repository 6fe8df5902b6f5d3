// The loading screen driven frame by frame on an offscreen OpenGL window: the
// splash clock and presses, the hand-over through "Fade_Transition", the
// windows kept out until the task has published 100, and what is drawn.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/MC_TIMER.h"
#include "engine/render/MC_QUAD.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/cSplashPreload.h"
#include "tests/engine/objects/SpriteGpuFixture.h"
#include "tests/support/PngBytes.h"
#include "tests/support/ProcessLimit.h"

using namespace MRV_GF;
using game::G_LOADER_SCREEN;

namespace {

constexpr uint32_t kClear = 0x444444;
constexpr uint32_t kGreen = 0x00ff00;
constexpr uint32_t kBlue = 0x0000ff;
constexpr uint32_t kRed = 0xff0000;
constexpr float kStep = 0.125f;  // exact in binary, so 16 steps make 2.0 s

// The test's loading task: publishes 10, waits until the test lets it finish.
std::atomic<bool> gTaskMayEnd{true};

int fTestTask(MRV::MC_LOADER* loader) {
  loader->fSetProgress(10);
  while (!gTaskMayEnd.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  loader->fSetProgress(100);
  return 1;
}

std::string fSplash(const char* file) {
  return std::string("<splash><FILE>") + file +
         "</FILE><POS>512 384</POS><HOT_SPOT>HS_MID</HOT_SPOT></splash>";
}

const char* const kFadeFile = R"(<w file="pics fade.xml"/>)";

class LoaderScreenTest : public sprite_test::SpriteGpuFixture {
 protected:
  void SetUp() override {
    gTaskMayEnd = true;
    fPicture("pics/white.png", 8, 8, 0xffffffffu);
    fPicture("splash/green.png", 64, 64, 0xff00ff00u);
    tree.fWrite("Resources/pics/fade.xml",
                R"(<w _type="G_WINDOW_SIMPLE" _name="Fade_Transition" _typeOpen="SH_FADE" _typeClose="SH_FADE"
                   _timeShow="0.25" layer="100"/>)");
    tree.fWrite("Resources/pics/red.xml", R"(<w _type="G_WINDOW_SIMPLE" _name="Red" _typeOpen="SH_MOMENTAL">
        <background START_COLOR="255 255 0 0" END_COLOR="255 255 0 0" SIZE="1024 768">white.png</background></w>)");
    MRV::gFrameStep = kStep;
  }
  void TearDown() override {
    gTaskMayEnd = true;
    loader.reset();
    MRV::gFrameStep = 0.0f;
    windows.reset();
    SpriteGpuFixture::TearDown();
  }
  void fPicture(const std::string& name, int width, int height, uint32_t argb) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < width * height; ++i) {
      rgba.insert(rgba.end(), {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                               static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)});
    }
    tree.fWrite("Resources/" + name, fEncodePng(width, height, rgba.data()));
  }
  // Opens the repository with the loading screen's file (none for an empty
  // text) and the windows listed, then starts the loading screen.
  void fStart(const std::string& loadingXml, const std::string& windowFiles) {
    ASSERT_NO_FATAL_FAILURE(fOpenFiles(loadingXml, windowFiles));
    ASSERT_NO_FATAL_FAILURE(fStartLoader());
  }
  void fOpenFiles(const std::string& loadingXml, const std::string& windowFiles) {
    if (!loadingXml.empty()) tree.fWrite("Resources/data/share/main/other/screen_loading.xml", loadingXml);
    tree.fWrite("Resources/data/share/main/other/keep.txt", "");
    tree.fWrite("Resources/pics/scenes.xml", "<scenes>" + windowFiles + "</scenes>");
    ASSERT_NO_FATAL_FAILURE(fOpen());
    ASSERT_EQ(repository->fLoad("data/share/main/other"), 1);
  }
  void fStartLoader() {
    windows = std::make_unique<G_WINDOW_MANAGER>([](const pugi::xml_document& document) -> G_WINDOW* {
      return new G_WINDOW_SIMPLE(document.document_element());
    });
    ASSERT_TRUE(windows->fLoad("pics scenes.xml"));
    loader = std::make_unique<G_LOADER_SCREEN>(fTestTask, windows.get());
    loader->fLoadResources();
    loader->fStart();
  }
  // One frame as the callbacks run it: update, draw, then the done question.
  bool fFrame() {
    loader->fUpdate();
    loader->fDraw();
    return loader->fIsDone();
  }
  GlPixels fDrawnFrame() {
    return fDrawFrame([this] { loader->fDraw(); });
  }
  // The loading screen as the game starts it: its splashes decoded first, while
  // the engine would be starting.
  void fStartPreloaded(const std::string& loadingXml) {
    ASSERT_NO_FATAL_FAILURE(fOpenFiles(loadingXml, kFadeFile));
    game::cSplashPreload& preload = game::fGetSplashPreload();
    preload.fStart();
    preload.fWait();
    ASSERT_NO_FATAL_FAILURE(fStartLoader());
  }
  // How many times the text occurs in what was said.
  static size_t fCount(const std::string& said, const std::string& text) {
    size_t found = 0;
    for (size_t at = said.find(text); at != std::string::npos; at = said.find(text, at + 1)) ++found;
    return found;
  }

  std::unique_ptr<G_WINDOW_MANAGER> windows;
  std::unique_ptr<G_LOADER_SCREEN> loader;
};

// The loading screen's own picture (a background) under one green splash on
// an opaque black backing.
const std::string kCoveredBackground =
    "<loading><background><FILE>pics white.png</FILE><POS>512 384</POS>"
    "<HOT_SPOT>HS_MID</HOT_SPOT></background>"
    "<splashes back_color=\"255 0 0 0\">" +
    fSplash("splash/green.png") + "</splashes></loading>";

TEST_F(LoaderScreenTest, SplashesFadeOnTheClockAndTheFadeWindowOpensWithTheLastFade) {
  const std::string three =
      fSplash("splash/green.png") + fSplash("splash/green.png") + fSplash("splash/green.png");
  ASSERT_NO_FATAL_FAILURE(fStart(
      "<loading><splashes time_per_splash=\"2.0\" time_fade=\"0.2\">" + three + "</splashes></loading>",
      kFadeFile));
  ASSERT_EQ(loader->fGetSplashCount(), 3u);
  EXPECT_FLOAT_EQ(loader->fGetTimeFade(), 0.2f);
  std::vector<int> fadeFrames;
  int fadeShownAt = -1;
  for (int frame = 1; frame <= 60 && fadeShownAt < 0; ++frame) {
    const unsigned before = loader->fGetCurrentSplash();
    EXPECT_FALSE(fFrame());
    if (frame == 2) loader->fWaitThread();  // started in this frame, after the first was drawn
    if (loader->fGetCurrentSplash() != before) fadeFrames.push_back(frame);
    if (windows->fIsShown("Fade_Transition")) fadeShownAt = frame;
  }
  // 16 frames of 0.125 s make 2 s.
  EXPECT_EQ(fadeFrames, (std::vector<int>{16, 32, 48}));
  EXPECT_EQ(fadeShownAt, 48);
  // Once the fade window is fully shown the screen is done and the fade closes.
  bool done = false;
  for (int frame = 0; frame < 10 && !done; ++frame) done = fFrame();
  EXPECT_TRUE(done);
  // The fade closes: after its hiding time it has left the screen.
  for (int frame = 0; frame < 4; ++frame) fFrame();
  EXPECT_FALSE(windows->fIsShown("Fade_Transition"));
}

TEST_F(LoaderScreenTest, APressFadesTheSplashAtOnceAndLaterPressesChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(fStart("<loading><splashes>" + fSplash("splash/green.png") +
                                     fSplash("splash/green.png") + fSplash("splash/missing.png") +
                                     "</splashes></loading>",
                                 kFadeFile));
  ASSERT_EQ(loader->fGetSplashCount(), 2u);  // a missing picture is left out
  EXPECT_FLOAT_EQ(loader->fGetTimePerSplash(), 2.0f);
  EXPECT_FLOAT_EQ(loader->fGetTimeFade(), 0.2f);
  for (int frame = 0; frame < 16; ++frame) fFrame();
  ASSERT_EQ(loader->fGetCurrentSplash(), 1u);
  for (int frame = 0; frame < 8; ++frame) fFrame();  // one second into the second splash
  loader->fOnClick();
  EXPECT_EQ(loader->fGetCurrentSplash(), 2u);
  loader->fOnClick();
  loader->fOnClick();
  EXPECT_EQ(loader->fGetCurrentSplash(), 2u);
}

TEST_F(LoaderScreenTest, ASlowTaskKeepsTheWindowsOutUntilItPublishes) {
  gTaskMayEnd = false;
  ASSERT_NO_FATAL_FAILURE(fStart("<loading><splashes/></loading>", R"(<w file="pics red.xml"/>)"));
  ASSERT_TRUE(windows->fShow("Red", true));
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(fFrame());
  fExpectAt(fDrawnFrame(), 512, 384, kClear);
  gTaskMayEnd = true;
  loader->fWaitThread();
  // No fade window: done as soon as the task has published 100.
  EXPECT_TRUE(fFrame());
  fExpectAt(fDrawnFrame(), 512, 384, kRed);
}

TEST_F(LoaderScreenTest, WithoutItsFileTheScreenHasNoSplashAndTheDefaultTimes) {
  ASSERT_NO_FATAL_FAILURE(fStart("", kFadeFile));
  EXPECT_EQ(loader->fGetSplashCount(), 0u);
  EXPECT_FLOAT_EQ(loader->fGetTimePerSplash(), 2.0f);
  EXPECT_FLOAT_EQ(loader->fGetTimeFade(), 0.2f);
  loader->fWaitThread();
  fFrame();
  EXPECT_TRUE(windows->fIsShown("Fade_Transition"));
}

// Splash times that are not a number, not finite, negative or past a day are
// refused and named with the file, and the default times stand (a fade of
// NaN never ended and turned a NaN into a colour channel).
TEST_F(LoaderScreenTest, HostileSplashTimesAreRefusedNamedAndTheDefaultsUsed) {
  testing::internal::CaptureStderr();
  ASSERT_NO_FATAL_FAILURE(fStart("<loading><splashes time_per_splash=\"-1e30\" time_fade=\"nan\">" +
                                     fSplash("splash/green.png") + "</splashes></loading>",
                                 kFadeFile));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("screen_loading.xml: splashes time_fade \"nan\""), std::string::npos) << said;
  EXPECT_NE(said.find("screen_loading.xml: splashes time_per_splash \"-1e30\""), std::string::npos) << said;
  EXPECT_FLOAT_EQ(loader->fGetTimePerSplash(), 2.0f);
  EXPECT_FLOAT_EQ(loader->fGetTimeFade(), 0.2f);
  loader->fOnClick();
  loader->fWaitThread();
  bool done = false;
  for (int frame = 0; frame < 40 && !done; ++frame) done = fFrame();
  EXPECT_TRUE(done);
}

TEST_F(LoaderScreenTest, ASplashLiesOverItsBackingAndBothFadeTogether) {
  ASSERT_NO_FATAL_FAILURE(fStart("<loading><splashes time_fade=\"0.25\" back_color=\"255 0 0 255\">" +
                                     fSplash("splash/green.png") + "</splashes></loading>",
                                 kFadeFile));
  GlPixels pixels = fDrawnFrame();
  fExpectAt(pixels, 512, 384, kGreen);
  fExpectAt(pixels, 20, 20, kBlue);
  fExpectAt(pixels, 1000, 740, kBlue);
  loader->fOnClick();
  for (int frame = 0; frame < 2; ++frame) loader->fUpdate();  // the fade starts, then runs half-way
  pixels = fDrawnFrame();
  fExpectAt(pixels, 20, 20, 0x2222a1);  // half of the blue over the clear colour
  for (int frame = 0; frame < 3; ++frame) loader->fUpdate();
  pixels = fDrawnFrame();
  fExpectAt(pixels, 512, 384, kClear);
  fExpectAt(pixels, 20, 20, kClear);
}

// The first frame of a splash over an opaque backing waits for nothing it
// does not show: the pictures under the splash and the task (which must have
// the repository to itself) begin at the next update, once it has been drawn.
TEST_F(LoaderScreenTest, UnderAnOpaqueSplashThePicturesAndTheTaskWaitForTheFirstFrame) {
  ASSERT_NO_FATAL_FAILURE(fStart(kCoveredBackground, kFadeFile));
  EXPECT_FALSE(loader->fArePicturesLoaded());
  EXPECT_FALSE(loader->fIsTaskStarted());
  loader->fUpdate();
  EXPECT_FALSE(loader->fIsTaskStarted());  // nothing drawn yet
  fExpectAt(fDrawnFrame(), 512, 384, kGreen);
  loader->fUpdate();
  EXPECT_TRUE(loader->fArePicturesLoaded());
  EXPECT_TRUE(loader->fIsTaskStarted());
  EXPECT_EQ(loader->fWaitThread(), 1);
  // The background shows as soon as the splash has faded.
  loader->fOnClick();
  for (int frame = 0; frame < 3; ++frame) loader->fUpdate();
  fExpectAt(fDrawnFrame(), 512, 384, 0xffffff);
}

// The game's own start: the splash decoded while the engine started shows in
// the very first frame. The pictures under it and the task (which decodes
// sounds on another core) wait until that frame has been presented, so that
// the player's first picture waits for nothing it hides; then they begin, and
// show when the splash fades.
TEST_F(LoaderScreenTest, UnderAPreloadedSplashThePicturesAndTheTaskWaitUntilItHasBeenPresented) {
  ASSERT_NO_FATAL_FAILURE(fStartPreloaded(kCoveredBackground));
  fExpectAt(fDrawnFrame(), 512, 384, kGreen);
  EXPECT_FALSE(loader->fArePicturesLoaded()) << "loaded while the splash frame was drawn";
  EXPECT_FALSE(loader->fIsTaskStarted()) << "started while the splash frame was drawn";
  loader->fUpdate();
  EXPECT_TRUE(loader->fArePicturesLoaded());
  EXPECT_TRUE(loader->fIsTaskStarted());
  EXPECT_EQ(loader->fWaitThread(), 1);
  fExpectAt(fDrawnFrame(), 512, 384, kGreen);
  loader->fOnClick();
  for (int frame = 0; frame < 5; ++frame) loader->fUpdate();
  fExpectAt(fDrawnFrame(), 512, 384, 0xffffff);
}

// A splash skipped before its frame came uncovers what lies under it at once:
// the pictures load (and the task starts) in the update that begins the fade,
// so its first frame already shows them through the splash.
TEST_F(LoaderScreenTest, ASplashSkippedBeforeItShowedLetsThePicturesUnderItLoadAtOnce) {
  ASSERT_NO_FATAL_FAILURE(fStartPreloaded(kCoveredBackground));
  loader->fOnClick();
  loader->fUpdate();
  EXPECT_TRUE(loader->fArePicturesLoaded());
  EXPECT_TRUE(loader->fIsTaskStarted());
  EXPECT_EQ(loader->fWaitThread(), 1);
}

// Without a splash, or with one that lets the window show through, the
// first frame has everything and the task runs from the start.
TEST_F(LoaderScreenTest, WithoutACoveringSplashEverythingStartsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(
      fStart("<loading><background><FILE>pics white.png</FILE><POS>512 384</POS>"
             "<HOT_SPOT>HS_MID</HOT_SPOT></background>"
             "<splashes>" +
                 fSplash("splash/green.png") + "</splashes></loading>",
             kFadeFile));
  EXPECT_TRUE(loader->fArePicturesLoaded());
  EXPECT_TRUE(loader->fIsTaskStarted());
}

// A window closed before the first frame: the task still runs, so the exit
// finds the players read.
TEST_F(LoaderScreenTest, ATaskWaitingForTheFirstFrameStartsWhenAskedAtExit) {
  ASSERT_NO_FATAL_FAILURE(fStart(
      "<loading><splashes back_color=\"255 0 0 0\">" + fSplash("splash/green.png") + "</splashes></loading>",
      kFadeFile));
  EXPECT_EQ(loader->fWaitThread(), 0);  // never started
  loader->fStartWaitingTask();
  EXPECT_EQ(loader->fWaitThread(), 1);
}

// A splash decoded while the engine started is the one shown: the file on
// disk is not read again (here it has changed since), and each picture is
// handed over once.
TEST_F(LoaderScreenTest, ASplashDecodedWhileTheEngineStartedIsShownWithoutReadingItAgain) {
  ASSERT_NO_FATAL_FAILURE(fOpenFiles("<loading><splashes>" + fSplash("splash/green.png") +
                                         fSplash("splash/none.png") + "</splashes></loading>",
                                     kFadeFile));
  game::cSplashPreload& preload = game::fGetSplashPreload();
  preload.fStart();
  preload.fWait();
  fPicture("splash/green.png", 64, 64, 0xff0000ffu);  // now blue on disk
  ASSERT_NO_FATAL_FAILURE(fStartLoader());
  ASSERT_EQ(loader->fGetSplashCount(), 1u);
  fExpectAt(fDrawnFrame(), 512, 384, kGreen);
  EXPECT_EQ(preload.fTake("splash/green.png"), nullptr);
  // Without a decoded picture the file is read as it is now.
  loader.reset();
  ASSERT_NO_FATAL_FAILURE(fStartLoader());
  fExpectAt(fDrawnFrame(), 512, 384, kBlue);
}

// At the limit of processes the splash pictures get no thread of their own:
// they are decoded on the starting thread, and the start goes on.
TEST_F(LoaderScreenTest, AtTheLimitOfProcessesTheSplashesAreDecodedOnTheStartingThread) {
  if (!fCanTakeAnotherUser()) GTEST_SKIP() << "only the super-user can run a process at the limit here";
  ASSERT_NO_FATAL_FAILURE(
      fOpenFiles("<loading><splashes>" + fSplash("splash/green.png") + "</splashes></loading>", kFadeFile));
  fOpenToEveryone(tree.fRoot());
  // The case runs its own program: this one runs the GL driver's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (!fTakeProcessLimitHere(0)) std::_Exit(2);
        game::cSplashPreload& preload = game::fGetSplashPreload();
        preload.fStart();
        const std::unique_ptr<game::cSplashPreload::sPicture> green = preload.fTake("splash/green.png");
        std::fflush(nullptr);
        std::_Exit(green != nullptr && green->width == 64 && green->height == 64 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Splashes are read as every resource is: a name that leaves the resource
// folder, a device, a pipe (which would wait for a writer for ever) and a
// link to a device are each refused at once, by the preload and by the
// loading screen alike, and left out as a missing one is; the others show.
TEST_F(LoaderScreenTest, SplashesOutsideTheResourcesOrNotRegularFilesAreLeftOutAtOnce) {
  alarm(120);  // a reader that blocks or reads without end fails the test instead of hanging it
  fPicture("../outside.png", 64, 64, 0xffff0000u);
  ASSERT_EQ(mkfifo((tree.fRoot() / "Resources/splash/pipe.png").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", tree.fRoot() / "Resources/splash/zero.png");
  const char* const refused[] = {"/dev/zero", "splash/pipe.png", "splash/zero.png", "../outside.png",
                                 "splash/../../outside.png"};
  std::string splashes;
  for (const char* file : refused) splashes += fSplash(file);
  ASSERT_NO_FATAL_FAILURE(fOpenFiles(
      "<loading><splashes>" + splashes + fSplash("splash/green.png") + "</splashes></loading>", kFadeFile));

  game::cSplashPreload& preload = game::fGetSplashPreload();
  preload.fStart();
  preload.fWait();
  ASSERT_NO_FATAL_FAILURE(fStartLoader());
  alarm(0);
  EXPECT_EQ(loader->fGetSplashCount(), 1u);
  fExpectAt(fDrawnFrame(), 512, 384, kGreen);
  for (const char* file : refused) {
    std::string bytes;
    EXPECT_FALSE(game::cSplashPreload::fReadSplash(file, bytes)) << file;
    EXPECT_EQ(preload.fTake(file), nullptr) << file;
  }
}

// A splash list of any length shows the first eight, saying on stderr how
// many it left out, and a picture named again is read once: its splashes
// share one texture, whether the picture was decoded while the engine
// started or is read by the loading screen itself.
TEST_F(LoaderScreenTest, AtMostEightSplashesShowAndAPictureNamedAgainIsOneTexture) {
  fPicture("splash/blue.png", 64, 64, 0xff0000ffu);
  std::string splashes = fSplash("splash/blue.png");
  for (int i = 0; i < 999; ++i) splashes += fSplash("splash/green.png");
  ASSERT_NO_FATAL_FAILURE(fOpenFiles(
      "<loading><splashes back_color=\"255 0 0 0\">" + splashes + "</splashes></loading>", kFadeFile));
  game::cSplashPreload& preload = game::fGetSplashPreload();
  preload.fStart();
  preload.fWait();
  for (const char* way : {"decoded while the engine started", "read by the loading screen"}) {
    SCOPED_TRACE(way);
    loader.reset();
    const size_t texturesBefore = renderer->fGetTextureCount();
    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(fStartLoader());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("loading screen: 992 splashes after the first 8 left out"), std::string::npos)
        << said;
    ASSERT_EQ(loader->fGetSplashCount(), 8u);
    fDrawnFrame();
    loader->fUpdate();  // pictures decoded at the start become textures now
    fExpectAt(fDrawnFrame(), 512, 384, kBlue);
    MRV::MC_TEXTURE* green = loader->fGetSplash(1)->fGetTexture();
    EXPECT_NE(green, loader->fGetSplash(0)->fGetTexture());
    for (unsigned i = 2; i < 8; ++i) EXPECT_EQ(loader->fGetSplash(i)->fGetTexture(), green) << i;
    // The backing, the blue picture and the green one.
    EXPECT_EQ(renderer->fGetTextureCount(), texturesBefore + 3);
    loader->fOnClick();
    for (int frame = 0; frame < 3; ++frame) loader->fUpdate();
    fExpectAt(fDrawnFrame(), 512, 384, kGreen);
  }
}

// A splash picture that does not decode shows the renderer's fallback, as
// before, and is named once on stderr with the reason, however often it is
// named in the file and whether or not the engine's start tried it first;
// the pictures that decode say nothing.
TEST_F(LoaderScreenTest, ASplashThatDoesNotDecodeIsNamedOnceWithTheReason) {
  std::vector<unsigned char> rgba(64 * 64 * 4, 0xff);
  const std::string png = fEncodePng(64, 64, rgba.data());
  tree.fWrite("Resources/splash/cut.png", png.substr(0, png.size() / 2));
  tree.fWrite("Resources/splash/words.png", "these are words, not a picture");
  ASSERT_NO_FATAL_FAILURE(fOpenFiles("<loading><splashes back_color=\"255 0 0 0\">" +
                                         fSplash("splash/cut.png") + fSplash("splash/words.png") +
                                         fSplash("splash/cut.png") + fSplash("splash/green.png") +
                                         "</splashes></loading>",
                                     kFadeFile));
  for (const bool preloaded : {true, false}) {
    SCOPED_TRACE(preloaded ? "tried while the engine started" : "read by the loading screen alone");
    loader.reset();
    testing::internal::CaptureStderr();
    if (preloaded) {
      game::fGetSplashPreload().fStart();
      game::fGetSplashPreload().fWait();
    }
    ASSERT_NO_FATAL_FAILURE(fStartLoader());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fCount(said, "loading screen: splash \"splash/cut.png\" not shown: damaged PNG data ("), 1u)
        << said;
    EXPECT_EQ(fCount(said, "loading screen: splash \"splash/words.png\" not shown: not a PNG picture"), 1u)
        << said;
    EXPECT_EQ(fCount(said, "\n"), 2u) << said;
    ASSERT_EQ(loader->fGetSplashCount(), 4u);
    for (unsigned i = 0; i < 3; ++i)
      EXPECT_EQ(loader->fGetSplash(i)->fGetTexture(), renderer->fGetDefaultTexture()) << i;
    fDrawnFrame();
    loader->fUpdate();
    EXPECT_NE(loader->fGetSplash(3)->fGetTexture(), renderer->fGetDefaultTexture());
  }
}

}  // namespace

// A splash decoded while the engine started, over an opaque backing: the
// first frame already shows it, with the backing around it, and the picture
// has been handed over.
TEST_F(LoaderScreenTest, TheFirstFrameShowsAPreloadedSplashOverItsBacking) {
  const std::string loading = "<loading><splashes back_color=\"255 200 100 50\">" +
                              fSplash("splash/green.png") + "</splashes></loading>";
  ASSERT_NO_FATAL_FAILURE(fStartPreloaded(loading));
  ASSERT_EQ(loader->fGetSplashCount(), 1u);
  EXPECT_EQ(game::fGetSplashPreload().fTake("splash/green.png"), nullptr);
  const GlPixels first = fDrawnFrame();
  fExpectAt(first, 512, 384, kGreen);
  // Where the splash does not reach, the backing: its texture and vertex
  // colour are both (200, 100, 50), so they multiply.
  for (const auto& [x, y] : {std::pair{20, 20}, std::pair{1000, 740}}) fExpectAt(first, x, y, 0x9d270a);
}
