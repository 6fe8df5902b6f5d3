#pragma once

#include <cstdint>
#include <deque>

#include <pugixml.hpp>

#include "framework/G_BINARY_FILE.h"
#include "framework/gPlayer.h"

namespace game {

// A player's hearts and their refill: each heart below the maximum has a
// refill queued that starts when the one before it ends, and comes back after
// the refill period by the wall clock, also while the game is closed. The
// maximum is the owner's item "health". A member of the player profile it
// belongs to.
// Start times are kept as the 32-bit seconds the players file stores, so
// they wrap in January 2038.
class PZ_HEART_TIMER {
 public:
  // Seconds of the wall clock; tests put a fake one in.
  using tClock = std::int64_t (*)();
  // Null puts the system's clock back.
  static void fSetClock(tClock clock);

  explicit PZ_HEART_TIMER(const MRV_GF::gPlayer* owner) : mOwner(owner) {}
  // Everything of `other` but the owner.
  PZ_HEART_TIMER(const PZ_HEART_TIMER& other, const MRV_GF::gPlayer* owner);
  PZ_HEART_TIMER(const PZ_HEART_TIMER&) = delete;
  PZ_HEART_TIMER& operator=(const PZ_HEART_TIMER&) = delete;

  // False with no heart left; otherwise one heart less and its refill queued.
  bool fSpendHeart();
  // False at the maximum; otherwise one heart more, the oldest refill done.
  bool fAddHeart();
  // A heart bought: the clock is brought up to date first; false when that
  // leaves the hearts at the maximum. Otherwise one heart more in place of
  // the refill queued last, so the one counting down goes on untouched.
  bool fBuyHeart();
  // The maximum has just been raised from `previousMax` (a heart slot
  // bought). Full hearts take the new slots at once; otherwise a refill is
  // queued for every missing heart, so the hearts reach the new maximum.
  // Called with the clock brought up to date before the raise.
  void fFillRaisedMaximum(int previousMax);
  // Credits every refill that has ended, up to the maximum, then queues a
  // refill for every heart still missing without one, after the last one
  // queued (from now when none is); true while a refill is counting down,
  // which it always is below the maximum unless refills take no time. A
  // refill queued to start after now (the clock was set back) starts now:
  // the countdown is never longer than one refill period.
  bool fUpdate();
  // The per-frame countdown; when it runs out the oldest refill comes back.
  // Hearts below the maximum with no countdown running are recomputed.
  void fTick(float step);

  bool fIsRefilling() const { return mRefilling; }
  int fGetHearts() const { return mHearts; }
  // The owner's item "health"; 0 without an owner.
  int fGetMaximum() const;
  bool fIsFull() const { return mHearts >= fGetMaximum(); }
  int fGetRefillPeriod() const { return mPeriod; }
  double fGetCountdown() const { return mCountdown; }
  const std::deque<std::int32_t>& fGetQueue() const { return mQueue; }

  // The longest refill period in seconds, and so the longest countdown,
  // either stored form may give: a day, far past any an edition sets.
  static constexpr int kLongestRefill = 86400;

  // The template's "health" element; every value is assigned, absent ones
  // as false or 0. The queue is not in the XML. Negative hearts, and a
  // countdown or a period outside 0..kLongestRefill, are refused and 0 used.
  void fReadXml(pugi::xml_node health);
  void fWriteXml(pugi::xml_node health) const;
  // Appends the stored refills to the queue. Negative hearts become 0; a
  // countdown or a period is brought within 0..kLongestRefill, one that is
  // not a number becomes 0; each change is named on stderr.
  void fReadBinary(MRV_GF::G_BINARY_FILE& file);
  void fWriteBinary(MRV_GF::G_BINARY_FILE& file) const;

 private:
  static std::int64_t fNow();
  // Stops the countdown; the queue stays.
  bool fStop();
  // One refill more, starting when the last queued one ends (now when none is).
  void fQueueRefill();
  // Refills queued until every missing heart has one, at most kMostQueued.
  void fQueueMissing();
  // No refill starts after `now` or after the one before it ends, so none
  // takes longer than one period from now.
  void fStartNoLaterThan(std::int64_t now);

  // A maximum read from a damaged file must not fill memory with refills;
  // the queue is topped up again as they end. The shop sells far fewer slots.
  static constexpr std::int64_t kMostQueued = 1024;

  bool mRefilling = false;
  int mHearts = 0;
  std::int32_t mPeriod = 0;
  double mCountdown = 0.0;
  const MRV_GF::gPlayer* mOwner;
  std::deque<std::int32_t> mQueue;
};

}  // namespace game
