#pragma once

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BASE.h"

// Test animator for effect queues: answers "finished" on its n-th update and
// writes every update and its own deletion into a shared log, so tests can
// see which step ran in which frame and that deleting an effect frees it.
class PROBE_BOT : public MRV::MC_BASE {
 public:
  PROBE_BOT(std::vector<std::string>* log, std::string name, int updates)
      : mLog(log), mTag(std::move(name)), mLeft(updates) {}
  ~PROBE_BOT() override { mLog->push_back(mTag + " deleted"); }

  int fMessage(int code, int, int, int, void*) override {
    if (code != MRV::MSG_UPDATE) return 0;
    mLog->push_back(mTag);
    const int answer = --mLeft <= 0 ? MRV::RC_FINISHED : 0;
    if (!onUpdate) return answer;
    // The hook may delete this bot (with its effect): run a copy, touch nothing after.
    const std::function<void()> hook = onUpdate;
    hook();
    return answer;
  }

  // Runs inside the update, as a completion delegate would.
  std::function<void()> onUpdate;

 private:
  std::vector<std::string>* mLog;
  std::string mTag;
  int mLeft;
};
