#pragma once

#include <string>

#include "engine/core/MS_POINT2I.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_CLOCK.h"

// Small system services the engine and the game call: sleeping, clocks, opening
// files and web pages with the desktop, key text, desktop size, memory figures,
// message boxes and the questions whose answers differ between platforms.
namespace MRV {

// The desktop size, read each time a window record is made: the size of the
// game's display, the one it fills in full screen. That is the first display
// the platform lists (under X11 the primary monitor).
constexpr int kGameDisplay = 0;
extern int gDesktopWidth;
extern int gDesktopHeight;
void fReadDesktopSize();

void fSleep(int milliseconds);
// Lets tests take the place of sleeping (so a loop can run on a hand-driven
// clock); null restores real sleeping.
using MT_SLEEP_FN = void (*)(int milliseconds);
void fSetSleepFunction(MT_SLEEP_FN sleep);

// Opens a file, folder or address with the desktop's opener, which is started as
// a separate program with the target as its one argument. False when the target
// is empty, looks like an option, names a missing file, or the opener cannot start.
bool fShellOpen(const std::string& path);
bool fOpenUrl(const std::string& address);

// The characters the key being pressed produced, written into buffer (at most
// capacity - 1 characters and a terminating 0): 1 when there were some, else -1
// with the buffer untouched. The key state is accepted for the desktop form of
// the call; the text comes from the platform's text input.
int fKeyToChar(int key, const unsigned char* keyState, wchar_t* buffer, int capacity);

std::string fGetSystemLocale();
int fSetWallpaper(const std::string& imagePath);
int fGetTime();
int fGetMillisecondsInto(int& out);

MS_POINT2I fGetDesktopSize();
void fGetDesktopSize(MS_POINT2I& out);
void fGetDesktopSize(int& width, int& height);

// Free physical memory in whole MB (0 when unknown).
int fGetFreeMemoryMB();
// Blocks of a picture's size and more (256 KiB) are mapped on their own and
// given back to the system when freed, whatever was freed before: the C
// library would otherwise raise that limit as large blocks come and go and
// keep later pictures' buffers in its heap long after they are freed. Up to
// 4 MiB freed at the top of the heap stays with the process, for the next
// frame's passing needs.
constexpr int kLargeBlockBytes = 256 * 1024;
constexpr int kKeptHeapTopBytes = 4 * 1024 * 1024;
void fReturnLargeBlocks();
// Gives back to the system every whole page lying free inside the C library's
// heaps, the main one and each thread's: the small blocks a load takes and
// frees leave such pages between the blocks that stay, and no picture (mapped
// on its own) ever fills them again. Walks every free block once.
void fReturnFreePages();
// This process's resident memory in whole MB, also stored in the window's record; 0 on failure.
int fGetProcessMemoryMB(MC_WINDOW* window);

// Every box shown from now on names the program in its title:
// "program: caption" (the program's name alone when the caption is that name).
void fNameBoxesAfter(const std::string& program);
// A plain message box with an OK button; returns 1 (OK) once it is closed.
// Headless runs (see fIsHeadless) and failing boxes write "caption: text" to
// standard error instead. The box is shown by the program run afresh (see
// fShowRequestedBox) in processes of their own, which hold none of this
// program's descriptors and end with it however it ends; without an owner
// there. A SIGTERM, SIGINT or SIGHUP the program catches takes the box down
// while it is up, whichever of the program's threads it reaches, once the
// program's own handler has run (MR_STOP_SIGNALS); a signal the program
// ignores (hang-ups under nohup) is ignored by the box as well. Once such a
// stop has come, no box waits for an answer any more: its caption and text go
// to standard error, as in a headless run. The owner is
// used only when the box cannot be shown apart and this process shows it
// itself; the box's helper process then holds none of the descriptors kept
// from helpers (MS_HELPERS_TIED) and ends with this process.
int fShowMessageBox(MT_WINDOW_HANDLE owner, const std::string& caption, const std::string& text);
// The same box, without owner, shown by a program that ends once it is closed:
// a SIGTERM, SIGINT or SIGHUP while it is up takes the box down and ends the
// program by that signal, whatever the program does with it, unless the
// program ignores that signal. The program sees the box closed whatever it
// does with SIGCHLD. Call it before the program starts threads of its own.
// Returns 1 when the box was closed.
int fShowClosingMessageBox(const std::string& caption, const std::string& text);
// In a program run afresh to show a box for the two calls above: shows it,
// with the program's window class (MC_BOX_TAGGER), and returns true once it
// is closed, and the program ends. False in every other run.
bool fShowRequestedBox();

// A hang-up (SIGHUP: the terminal the game was started from closed) is
// taken as SIGTERM, which SDL turns into a close, so the game ends as it
// does for a SIGTERM or a SIGINT, saving first. Nothing changes when hang-ups
// are ignored (started under nohup) or already caught. Call it once SDL has
// taken the stop signals (after the video has started).
void fTakeHangUpAsTerminate();

// A write on a connection whose other end is gone (the X server ended, the
// game's connection killed by another program) raises SIGPIPE, whose default
// ends the process before Xlib tells the game of the loss, so without its
// exit save: the signal is caught by a handler that does nothing, so the
// write fails and the loss is noted as any other. Caught, not ignored, so a
// program the game runs (the opener of pages, a box's process) starts with
// it at its default again. Nothing changes when it is ignored or caught.
void fSurviveABrokenConnection();

// Platform code: 0, the desktop build.
int fGetPlatform();
bool fHasExternalLoop();

// The figures behind the memory statistics, from /proc.
struct MS_MEMINFO {
  long long totalKb = 0;
  long long availableKb = 0;
};
bool fParseMeminfo(const std::string& text, MS_MEMINFO& out);
int fFreeMemoryMBFrom(const MS_MEMINFO& info);

}  // namespace MRV
