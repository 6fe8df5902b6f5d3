#include "tools/soak/SoakRun.h"

#include <malloc.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/AppCallbacks.h"
#include "game/app/GameServices.h"
#include "game/screens/GameWindowFactory.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live heap bytes (gcc ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {

namespace {

SoakRun* gRun = nullptr;

void fReplaceSlot(MRV::MS_DELEGATE*& slot, MRV::MS_DELEGATE* replacement) {
  delete slot;
  slot = replacement;
}

// A "Vm..." line of the process's status, in kilobytes; -1 when unreadable.
long fStatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) != 0) continue;
    std::istringstream fields(line.substr(key.size() + 1));
    long kb = -1;
    fields >> kb;
    return kb;
  }
  return -1;
}

// The bytes the game holds on the heap, in kilobytes: under AddressSanitizer
// the sanitizer's own count of live blocks (its quarantine and shadow memory,
// which swell the resident size for minutes, are not the game's), else
// malloc's count of blocks in use.
long fHeapKb() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

std::string fShownNames() {
  std::string names;
  for (const MRV_GF::G_WINDOW* window : game::fGetWindowManager()->fGetShown()) {
    names += (names.empty() ? "" : ",") + window->fGetName();
  }
  return names.empty() ? "-" : names;
}

}  // namespace

SoakRun::SoakRun(const SoakOptions& options) : mOptions(options), mDriver(options.seed) { gRun = this; }

SoakRun::~SoakRun() { gRun = nullptr; }

// The frame loop ends whenever the player confirms the exit; it is started
// again until the time is up. A loop that ends before its first frame means
// the game could not go on.
int SoakRun::fRun() {
  std::cout << "soak: seed " << mOptions.seed << " for " << mOptions.seconds << " s" << std::endl;
  mStarted = std::chrono::steady_clock::now();
  MRV::DLG_ON_START = MRV::fNewDelegate(&SoakRun::fOnStart);
  int status = 0;
  // Put together as the game's entry puts it together.
  game::fSetWindowFactory(&game::fCreateGameWindow);
  if (game::fGameEntry(nullptr, nullptr) != MRV::RC_EXIT_OK) {
    std::cout << "soak: the game did not start" << std::endl;
    status = 1;
  }
  while (status == 0 && !mOver) {
    const long framesBefore = mFrames;
    MRV::mcGAME->fRun();
    if (mFrames == framesBefore) {
      std::cout << "soak: the frame loop stopped at once" << std::endl;
      status = 1;
    }
  }
  if (MRV::mcGAME != nullptr && game::fIsLoadingFinished()) {
    fReport("end");
    game::fOnExit(nullptr, nullptr);
  }
  fReplaceSlot(MRV::DLG_ON_START, nullptr);
  MRV::MC_GAME::fGetGame()->fRelease();
  fSummary();
  return status;
}

// The game's handlers are in their slots by now: the update step (which the
// game leaves empty) and the exit handler are taken over, and the draw
// handler is wrapped to tell the driver that a frame was drawn.
int SoakRun::fOnStart(void*, void*) {
  fReplaceSlot(MRV::DLG_UPDATE, MRV::fNewDelegate(&SoakRun::fOnUpdate));
  fReplaceSlot(MRV::DLG_ON_EXIT, MRV::fNewDelegate(&SoakRun::fOnExitAsked));
  fReplaceSlot(MRV::DLG_DRAW, MRV::fNewDelegate(&SoakRun::fOnDraw));
  return MRV::RC_OK;
}

int SoakRun::fOnDraw(void* target, void* argument) {
  gRun->mDrawn = true;
  return game::fOnFrame(target, argument);
}

int SoakRun::fOnUpdate(void* target, void* argument) {
  game::fOnUpdate(target, argument);
  gRun->fStep();
  return MRV::RC_OK;
}

int SoakRun::fOnExitAsked(void*, void*) {
  if (!gRun->mOver) {
    ++gRun->mExitsIgnored;
    std::cout << "soak: the player left the game at " << static_cast<long>(gRun->fElapsed())
              << " s; it goes on" << std::endl;
  }
  return MRV::RC_OK;
}

// The game reads its input when it draws: the next event waits for a draw.
void SoakRun::fStep() {
  if (!mDrawn) return;
  mDrawn = false;
  ++mFrames;
  if (!game::fIsLoadingFinished()) {
    mDriver.fStep();
    return;
  }
  if (mStartRssKb < 0) {
    mStartRssKb = fStatusKb("VmRSS");
    fReport("start");
    mNextReport = fElapsed() + mOptions.reportEvery;
  }
  fNoteShownWindows();
  if (fElapsed() >= mNextReport) {
    fReport("at");
    mNextReport += mOptions.reportEvery;
  }
  if (fElapsed() >= mOptions.seconds) {
    mOver = true;
    MRV::mcGAME->running = false;
    return;
  }
  mDriver.fStep();
}

void SoakRun::fNoteShownWindows() {
  for (const MRV_GF::G_WINDOW* window : game::fGetWindowManager()->fGetShown()) {
    ++mWindowsSeen[window->fGetName()];
  }
}

void SoakRun::fReport(const char* label) {
  std::cout << "soak: " << label << " " << static_cast<long>(fElapsed()) << " s rss " << fStatusKb("VmRSS")
            << " kB peak " << fStatusKb("VmHWM") << " kB heap " << fHeapKb() << " kB frames " << mFrames
            << " actions " << mDriver.fGetActionCount() << " shown " << fShownNames() << std::endl;
}

void SoakRun::fSummary() {
  std::cout << "soak: windows seen " << mWindowsSeen.size() << ":";
  for (const auto& [name, frames] : mWindowsSeen) std::cout << " " << name << "=" << frames;
  std::cout << std::endl;
  std::cout << "soak: done after " << static_cast<long>(fElapsed()) << " s, " << mFrames << " frames, "
            << mDriver.fGetActionCount() << " actions, " << mExitsIgnored << " exits ignored, rss at start "
            << mStartRssKb << " kB" << std::endl;
}

double SoakRun::fElapsed() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStarted).count();
}

}  // namespace soak
