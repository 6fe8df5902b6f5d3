#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/platform/MC_INPUT.h"

// Test-side helpers for the GUI controls: an input state driven frame by frame
// the way the message pump drives it, and a control that reports what it is
// told to and logs every call it receives.
namespace guitest {

// Owns the current input state; build it before any control, since controls
// read the pointer through the state they find at construction.
class InputDriver {
 public:
  MRV::MC_INPUT input;

  // A new frame (edges age), then the pointer moves.
  void fMoveTo(int x, int y) {
    input.fEndFrame();
    input.fOnMouseMove(x, y);
  }
  // A new frame, then the key (1 left button, 2 right, 4 middle) goes down/up.
  void fPress(int key = 1) {
    input.fEndFrame();
    input.fOnKeyDown(key);
  }
  void fRelease(int key = 1) {
    input.fEndFrame();
    input.fOnKeyUp(key);
  }
};

// One entry per call a probe received: "<name>:<what>".
using CallLog = std::vector<std::string>;

// A control that answers each pass with the type it was given (0 = nothing)
// and logs passes, drawing, resources and its own deletion. A hook may run in
// a pass before the answer, e.g. to change the tree as a click handler would.
class MC_PROBE : public MRV::MC_GUI_OBJECT {
 public:
  MC_PROBE(int id, std::string name, CallLog* log) : MC_GUI_OBJECT(id), mName(std::move(name)), mLog(log) {}
  ~MC_PROBE() override { fLogCall("deleted"); }

  int answerUpdate = 0, answerUp = 0, answerDown = 0, answerMove = 0;
  std::function<void()> hook;

  MRV::MS_GUI_EVENT* fUpdate() override { return fAnswer("update", answerUpdate); }
  MRV::MS_GUI_EVENT* fButtonUp() override { return fAnswer("up", answerUp); }
  MRV::MS_GUI_EVENT* fButtonDown() override { return fAnswer("down", answerDown); }
  MRV::MS_GUI_EVENT* fPointerMove() override { return fAnswer("move", answerMove); }
  void fDraw() override { fLogCall("draw"); }
  void fAcquireResources() override { fLogCall("acquire"); }
  void fReleaseResources() override { fLogCall("release"); }
  void fAnswerAll(int type) { answerUpdate = answerUp = answerDown = answerMove = type; }

 private:
  void fLogCall(const char* what) {
    if (mLog) mLog->push_back(mName + ":" + what);
  }
  MRV::MS_GUI_EVENT* fAnswer(const char* what, int type) {
    fLogCall(what);
    if (hook) hook();
    return fReport(type);
  }

  std::string mName;
  CallLog* mLog;
};

}  // namespace guitest
