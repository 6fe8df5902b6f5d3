#include "engine/SERVICE/MC_GAME.h"

#include <algorithm>
#include <pugixml.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <iostream>
#include <thread>

#include "engine/core/MC_RANDOM.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_DISPLAY_LOSS.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/platform/MR_VIDEO.h"
#include "engine/platform/MS_THREAD.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/sound/MC_SOUND_MAKER.h"
#include "engine/sound/MC_SOUND_SYSTEM.h"

namespace MRV {

MC_GAME* mcGAME = nullptr;

namespace {

std::atomic<bool> gStopSoundThread{false};

constexpr float kNearPlane = 0.1f;
constexpr float kFarPlane = 0.0f;
constexpr int kSoundThreadRestMs = 10;

int fFrameForwarder(void*, void*) { return mcGAME != nullptr ? mcGAME->fFrame() : RC_NO_DELEGATE; }

// A name read into the settings path must stay one folder name.
bool fIsFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

template <class T>
void fDestroy(T*& object) {
  delete object;
  object = nullptr;
}

// A game that cannot be seen cannot be played or closed: without a display
// start-up fails with a message instead of running invisibly.
bool fDisplayFound() {
  if (fHasDisplay()) return true;
  std::cerr << "No display found: set DISPLAY (or WAYLAND_DISPLAY), or choose a video driver "
               "with SDL_VIDEODRIVER."
            << std::endl;
  return false;
}

// The sound system exists from here on; only its device's opening runs on
// the other thread, and nothing else touches the system until it has ended.
// When no thread can be started, the opening runs on this one when waited for.
std::future<int> fStartOpeningSound() {
  new MC_SOUND_SYSTEM();  // becomes mcSOUND
  return std::async(std::launch::async | std::launch::deferred, [] { return mcSOUND->fOpen(); });
}

// The box has no owner: the game's window is not on the screen yet.
void fWarnWithoutSound(int openResult) {
  if (openResult != RC_OK) {
    fShowMessageBox(nullptr, "Warning",
                    "No sound device has been detected. The game will continue without audio.");
  }
}

}  // namespace

MC_GAME::MC_GAME() {
  mcINPUT = nullptr;
  mcWINDOW = nullptr;
  mcRENDERER = nullptr;
  mcTIMER = nullptr;
  mcRANDOM = nullptr;
  mcFILESYSTEM = nullptr;
  mcSOUND = nullptr;
  mcREPOSITORY = nullptr;
  mcFILESYSTEM = fGetFileSystem();
}

MC_GAME* MC_GAME::fGetGame() {
  static MC_GAME game;
  return &game;
}

int MC_GAME::fInit(const std::string& title) {
  gameName = title;
  fNameBoxesAfter(title);
  fReturnLargeBlocks();
  mcINPUT = new MC_INPUT();
  if (!fDisplayFound()) {
    return RC_STARTUP_FAILED;
  }
  // Opening the sound device and making the window and its renderer each take
  // tens of milliseconds and share nothing: the device opens on a thread of
  // its own meanwhile, so the first frame waits for the slower of the two.
  std::future<int> soundOpened = fStartOpeningSound();
  if (!fCreateWindow()) {
    soundOpened.wait();
    fDestroy(mcSOUND);
    return RC_STARTUP_FAILED;
  }
  desktopSize = fGetDesktopSize();
  mcRENDERER = new MC_RENDERER();
  if (mcRENDERER->fCreateDevice(mcWINDOW->fGetHandle(), kNearPlane, kFarPlane) == RC_OK) {
    fApplyToRenderer(windowSize.x, windowSize.y, fullscreen, desktopResolution);
  }
  mcTIMER = new MC_TIMER();
  mcTIMER->output = &gFrameStep;
  new MC_RANDOM(0);  // becomes mcRANDOM
  // The window comes on the screen only once the warning is answered: the
  // box belongs to another process, so a window manager would raise the
  // game's window above it at a click, and the box's OK would take no more.
  fWarnWithoutSound(soundOpened.get());
  mcWINDOW->fShow();
  fFollowTheWindow();
  mcREPOSITORY = new MC_REPOSITORY(fGetRendererTextureMaker(), fGetSoundSystemMaker());
  DLG_RELEASE_RESOURCE = fNewDelegate(fReleaseResourceByObject);
  DLG_FRAME = fNewDelegate(fFrameForwarder);
  return fInvokeDelegate(DLG_ON_INIT);
}

// Without a window, start-up fails with a message too. The window is made
// off the screen in the display mode chosen before the start (or full
// screen where a window has no room); fInit shows it, so a full-screen
// start is never on the screen as a window.
bool MC_GAME::fCreateWindow() {
  mcWINDOW = new MC_WINDOW();
  mcWINDOW->fSetSize(windowSize.x, windowSize.y);
  mcWINDOW->fSetStartMode(fullscreen, desktopResolution, fullscreenWhereNoRoom);
  mcWINDOW->fCreateHidden(gameName);
  if (mcWINDOW->fGetHandle() == nullptr) {
    std::cerr << "The game window could not be created: " << fGetVideoError() << std::endl;
    return false;
  }
  fullscreen = mcWINDOW->fIsFullscreen();
  fWatchForDisplayLoss(mcWINDOW->fGetHandle());
  return true;
}

void MC_GAME::fRun() {
  if (mcINPUT == nullptr || mcRENDERER == nullptr || mcRANDOM == nullptr) {
    return;
  }
  // A loop started again after it ended lets the last sound thread's record go.
  fFreeThread(mSoundThread);
  gStopSoundThread.store(false);
  mSoundThread = fStartThread(fSoundThread, nullptr);
  running = true;
  fInvokeDelegate(DLG_ON_START);
  if (fHasExternalLoop() || fGetPlatform() == 1) {
    return;
  }
  while (fFrame() == RC_OK) {
  }
  fInvokeDelegate(DLG_ON_EXIT);
  fStopSoundThread();
}

void MC_GAME::fStopSoundThread() {
  gStopSoundThread.store(true);
  fWaitThread(mSoundThread);
}

// Each pass tells the window system's watch that the loop came round, and
// whether it goes on (MR_DISPLAY_LOSS).
int MC_GAME::fFrame() {
  const int result = fPass();
  fNoteFramePass(result == RC_OK);
  return result;
}

int MC_GAME::fPass() {
  if (!running) {
    return RC_HANDLED;
  }
  fUpdateStep();
  if (!running) {
    return RC_HANDLED;  // the close handler ran during the pump: no draw this pass
  }
  fDrawStep();
  return RC_OK;
}

// A limiter's second is over: the time past it stays with the next second
// (dropping it would let the schedule slip by up to a frame every second),
// unless it is a frame or more, after a stall, or no rate is set.
float MC_GAME::fCarryIntoNextSecond(float accumulator, int rate) {
  float rest = accumulator - 1.0f;
  return (rate > 0 && rest < 1.0f / static_cast<float>(rate)) ? rest : 0.0f;
}

// Until the first frame has been presented (on a renderer), updates and
// draws are due at once: the first frame shows as soon as it can be drawn,
// and the schedule goes on as if it had come at its time.
int MC_GAME::fUpdateStep() {
  if (fEndAfterALoss()) return 0;
  if (fFirstFrameDue()) fMakeDue(mUpdateAccumulator, mUpdateCounter, targetUpdateRate);
  if (!fUpdateLimiter()) {
    // No update ran, so no game time passed: the draw that follows shows the
    // same moment and must not add the last step a second time.
    gFrameStep.store(0.0f);
    return 0;
  }
  ++mUpdateCounter;
  if (mUpdateAccumulator >= 1.0f) {
    updateRate = mUpdateCounter;
    mUpdateAccumulator = fCarryIntoNextSecond(mUpdateAccumulator, targetUpdateRate);
    mUpdateCounter = 0;
  }
  if (mcTIMER != nullptr) {
    mcTIMER->fTick();
  }
  fInvokeDelegate(DLG_UPDATE);
  // A sound thread that could not start leaves its work to the frames.
  if (mSoundThread != nullptr && !fThreadStarted(mSoundThread) && mcSOUND != nullptr) {
    mcSOUND->fUpdateAll();
  }
  if (mcINPUT != nullptr) {
    mcINPUT->fEndFrame();
  }
  fPumpMessages(mcINPUT, mcWINDOW);
  if (fEndAfterALoss()) return 0;
  fFollowTheWindow();
  return 0;
}

// A window the window system took away ends the game as a close does. Once
// the loss is noted (in this pass's calls, or in the last pass's drawing),
// nothing more is asked of the window system: SDL's reading of the events
// of a dead connection can crash.
bool MC_GAME::fEndAfterALoss() {
  if (!fIsDisplayLost()) return false;
  running = false;
  return true;
}

void MC_GAME::fFollowTheWindow() {
  if (mcWINDOW == nullptr || !mcWINDOW->fFollowTheWindowSize()) return;
  clientSize = mcWINDOW->fGetReportedSize();
  if (mcRENDERER != nullptr) mcRENDERER->fSetWindowSize(clientSize);
}

// The window's size decides the back buffer in full screen only: it goes in
// before a switch to full screen and after a switch to a window.
void MC_GAME::fApplyToRenderer(int width, int height, bool fullscreenMode, bool desktopResolutionMode) {
  if (mcWINDOW != nullptr) clientSize = mcWINDOW->fGetReportedSize();
  if (fullscreenMode) mcRENDERER->fSetWindowSize(clientSize);
  mcRENDERER->fSetDisplayMode(width, height, fullscreenMode, desktopResolutionMode);
  if (!fullscreenMode) mcRENDERER->fSetWindowSize(clientSize);
}

bool MC_GAME::fFirstFrameDue() const { return !mFirstDrawn && mcRENDERER != nullptr; }

void MC_GAME::fMakeDue(float& accumulator, int counter, int rate) {
  if (rate > 0)
    accumulator = std::max(accumulator, static_cast<float>(counter + 1) / static_cast<float>(rate));
}

bool MC_GAME::fUpdateLimiter() {
  mUpdateAccumulator += mOwnTimer.fTick();
  if (targetUpdateRate == 0) {
    return true;
  }
  const float due = static_cast<float>(mUpdateCounter + 1) / static_cast<float>(targetUpdateRate);
  if (mUpdateAccumulator < due) {
    fSleep(static_cast<int>((due - mUpdateAccumulator) * 1000.0f));
    return false;
  }
  return true;
}

void MC_GAME::fDrawStep() {
  // Game time of passes that draw nothing is handed to the next draw, so a
  // game that advances in its draw handler loses none of it.
  mUndrawnStep += gFrameStep.load();
  if (fFirstFrameDue()) fMakeDue(mDrawAccumulator, mDrawCounter, targetDrawRate);
  if (!fDrawLimiter()) {
    return;
  }
  if (mcRENDERER == nullptr || mcRENDERER->fBeginFrame() != RC_OK) {
    return;
  }
  ++mDrawCounter;
  if (mDrawAccumulator >= 1.0f) {
    drawRate = mDrawCounter;
    mDrawAccumulator = fCarryIntoNextSecond(mDrawAccumulator, targetDrawRate);
    mDrawCounter = 0;
  }
  gFrameStep.store(mUndrawnStep);
  mUndrawnStep = 0.0f;
  fInvokeDelegate(DLG_DRAW);
  mcRENDERER->fEndFrame();
  mFirstDrawn = true;
}

bool MC_GAME::fDrawLimiter() {
  // A pass whose update slept adds nothing: its step is 0.
  mDrawAccumulator += gFrameStep.load();
  if (targetDrawRate == 0) {
    return true;
  }
  // Steps are whole milliseconds: a frame up to one short is on time.
  const float due = static_cast<float>(mDrawCounter + 1) / static_cast<float>(targetDrawRate);
  return mDrawAccumulator + STEP_RESOLUTION >= due;
}

void MC_GAME::fSetDisplayMode(int width, int height, bool fullscreenMode, bool desktopResolutionMode) {
  if (windowSize == MS_POINT2I(width, height) && fullscreen == fullscreenMode &&
      desktopResolution == desktopResolutionMode) {
    return;
  }
  windowSize = MS_POINT2I(width, height);
  fullscreen = fullscreenMode;
  desktopResolution = desktopResolutionMode;
  if (mcWINDOW != nullptr) {
    mcWINDOW->fSetDisplayMode(width, height, fullscreenMode, desktopResolutionMode);
  }
  if (mcRENDERER != nullptr) {
    fApplyToRenderer(width, height, fullscreenMode, desktopResolutionMode);
  }
}

void MC_GAME::fSetDrawRate(int perSecond) {
  targetDrawRate = fHasExternalLoop() ? 0 : perSecond;
  mDrawAccumulator = 0.0f;
  mDrawCounter = 0;
}

void MC_GAME::fSetUpdateRate(int perSecond) {
  targetUpdateRate = fHasExternalLoop() ? 0 : perSecond;
  mUpdateAccumulator = 0.0f;
  mUpdateCounter = 0;
}

void MC_GAME::fSetResourceRoot(const std::string& folder) {
  if (mcFILESYSTEM != nullptr) {
    mcFILESYSTEM->fSetResourcePath(mcFILESYSTEM->fGetBasePath() + folder);
  }
}

std::string MC_GAME::fGetSettingsPath() const {
  return G_FILE_SYSTEM::fGetUserDataFolder() + "/" + companyName + "/" + gameName + "/config.xml";
}

bool MC_GAME::fSaveSettings() {
  const std::string folder = G_FILE_SYSTEM::fGetUserDataFolder();
  if (folder.empty() || !fIsFolderName(companyName) || !fIsFolderName(gameName) ||
      !G_FILE_SYSTEM::fCreatePath(folder + "/" + companyName + "/" + gameName)) {
    return false;
  }
  pugi::xml_document document;
  pugi::xml_node settings = document.append_child("morvane_settings");
  settings.append_attribute("game_name") = gameName.c_str();
  settings.append_attribute("company_name") = companyName.c_str();
  settings.append_attribute("resolution") = windowSize.fToText();
  return document.save_file(fGetSettingsPath().c_str(), "", pugi::format_indent | pugi::format_write_bom,
                            pugi::encoding_utf8);
}

bool MC_GAME::fLoadSettings() {
  if (!fIsFolderName(companyName) || !fIsFolderName(gameName)) {
    return false;
  }
  if (G_FILE_SYSTEM::fGetPathKind(fGetSettingsPath()) == 0 && !fSaveSettings()) {
    return false;
  }
  pugi::xml_document document;
  if (!document.load_file(fGetSettingsPath().c_str())) {
    return false;
  }
  const pugi::xml_node settings = document.first_child();
  gameName = settings.attribute("game_name").as_string();
  companyName = settings.attribute("company_name").as_string();
  windowSize.fFromText(settings.attribute("resolution").as_string());
  return true;
}

// The sound thread stops before the sounds it updates go; the renderer gives
// back its device (and the device its GL objects) before it is deleted. A
// window the window system took away takes the drawing with it: the renderer
// asks nothing more of the dead connection and stays for the process's end.
int MC_GAME::fRelease() {
  if (mSoundThread) {
    fStopSoundThread();
    fFreeThread(mSoundThread);
    mSoundThread = nullptr;
  }
  fDestroy(mcINPUT);
  if (!fIsDisplayLost()) {
    if (mcRENDERER) mcRENDERER->fRelease();
    fDestroy(mcRENDERER);
  }
  fDestroy(mcWINDOW);
  fDestroy(mcTIMER);
  fDestroy(mcRANDOM);
  fDestroy(mcSOUND);
  fDestroy(mcREPOSITORY);
  fDestroy(DLG_RELEASE_RESOURCE);
  fDestroy(DLG_FRAME);
  return RC_OK;
}

void MC_GAME::fReset() {
  static_cast<MS_APP_SETTINGS&>(*this) = MS_APP_SETTINGS();
  mcFILESYSTEM = fGetFileSystem();
  mDrawAccumulator = 0.0f;
  mUndrawnStep = 0.0f;
  mUpdateAccumulator = 0.0f;
  mOwnTimer = MC_TIMER();
  mDrawCounter = 0;
  mUpdateCounter = 0;
  mFirstDrawn = false;
}

int fSoundThread(void*) {
  while (!gStopSoundThread.load()) {
    if (mcSOUND != nullptr) {
      mcSOUND->fUpdateAll();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kSoundThreadRestMs));
  }
  return 0;
}

}  // namespace MRV
