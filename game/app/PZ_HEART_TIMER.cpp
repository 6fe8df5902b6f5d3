#include "game/app/PZ_HEART_TIMER.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "framework/G_XML_VALUES.h"
#include "game/app/XmlValues.h"

namespace game {

namespace {

std::int64_t fSystemClock() { return static_cast<std::int64_t>(std::time(nullptr)); }

PZ_HEART_TIMER::tClock gClock = fSystemClock;

}  // namespace

void PZ_HEART_TIMER::fSetClock(tClock clock) { gClock = clock != nullptr ? clock : fSystemClock; }

std::int64_t PZ_HEART_TIMER::fNow() { return gClock(); }

PZ_HEART_TIMER::PZ_HEART_TIMER(const PZ_HEART_TIMER& other, const MRV_GF::gPlayer* owner)
    : mRefilling(other.mRefilling),
      mHearts(other.mHearts),
      mPeriod(other.mPeriod),
      mCountdown(other.mCountdown),
      mOwner(owner),
      mQueue(other.mQueue) {}

int PZ_HEART_TIMER::fGetMaximum() const { return mOwner != nullptr ? mOwner->fGetItemCount("health") : 0; }

bool PZ_HEART_TIMER::fStop() {
  mRefilling = false;
  mCountdown = 0.0;
  return false;
}

void PZ_HEART_TIMER::fQueueRefill() {
  const std::int64_t start = mQueue.empty() ? fNow() : static_cast<std::int64_t>(mQueue.back()) + mPeriod;
  mQueue.push_back(static_cast<std::int32_t>(start));
}

bool PZ_HEART_TIMER::fSpendHeart() {
  if (mHearts <= 0) return false;
  --mHearts;
  fQueueRefill();
  fUpdate();
  return true;
}

bool PZ_HEART_TIMER::fAddHeart() {
  if (mHearts >= fGetMaximum()) return false;
  ++mHearts;
  if (!mQueue.empty()) mQueue.pop_front();
  fUpdate();
  return true;
}

// The refill queued last is the one furthest from its end: the bought heart
// stands in for it. A queue no longer than the hearts still missing (only a
// maximum beyond kMostQueued leaves it so) keeps all of its refills.
bool PZ_HEART_TIMER::fBuyHeart() {
  fUpdate();
  if (fIsFull()) return false;
  ++mHearts;
  const auto missing = static_cast<std::size_t>(std::max(fGetMaximum() - mHearts, 0));
  if (mQueue.size() > missing) mQueue.pop_back();
  fUpdate();
  return true;
}

// The recompute queues a refill for every missing heart, after those under way.
void PZ_HEART_TIMER::fFillRaisedMaximum(int previousMax) {
  const int max = fGetMaximum();
  if (mHearts >= previousMax && mHearts < max) mHearts = max;
  fUpdate();
}

void PZ_HEART_TIMER::fQueueMissing() {
  const std::int64_t missing = static_cast<std::int64_t>(fGetMaximum()) - mHearts;
  const auto wanted = static_cast<std::size_t>(std::clamp<std::int64_t>(missing, 0, kMostQueued));
  while (mQueue.size() < wanted) fQueueRefill();
}

// A refill queued while the clock was ahead (and set right since) would take
// as much longer as the clock was ahead: such a refill starts again now, and
// each one after it no later than the one before it ends.
void PZ_HEART_TIMER::fStartNoLaterThan(std::int64_t now) {
  std::int64_t latest = now;
  for (std::int32_t& start : mQueue) {
    if (start > latest) start = static_cast<std::int32_t>(latest);
    latest = static_cast<std::int64_t>(start) + mPeriod;
  }
}

bool PZ_HEART_TIMER::fUpdate() {
  // Each pass credits one ended refill; the loop ends at the maximum or at a
  // refill still running. A missing heart with no refill under way (a profile
  // of an older game) starts its refill now; refills that take no time give
  // every missing heart back at once.
  while (mHearts < fGetMaximum()) {
    if (mQueue.empty() && mPeriod <= 0) {
      mHearts = fGetMaximum();
      break;
    }
    if (mQueue.empty()) fQueueRefill();
    const std::int64_t now = fNow();
    fStartNoLaterThan(now);
    const std::int64_t start = mQueue.front();
    if (now - start < mPeriod) {
      fQueueMissing();
      mRefilling = true;
      mCountdown = static_cast<double>(start + mPeriod - now);
      return true;
    }
    ++mHearts;
    mQueue.pop_front();
  }
  return fStop();
}

// Hearts below the maximum with nothing counting down (a timer not yet
// recomputed, or one read as refilling with nothing queued whose countdown
// has run out) get their refills from the clock here, so the countdown the
// hearts panel shows always runs.
void PZ_HEART_TIMER::fTick(float step) {
  if (mRefilling) {
    mCountdown -= step;
    if (mCountdown > 0.0) return;
    if (!mQueue.empty()) {
      fAddHeart();
      return;
    }
  }
  fUpdate();
}

void PZ_HEART_TIMER::fReadXml(pugi::xml_node health) {
  mRefilling = health.attribute("increment").as_bool();
  mHearts = MRV_GF::fXmlBoundedInt(health, "count", 0, INT_MAX, 0, kPlayerTemplateName);
  mCountdown = MRV_GF::fXmlBoundedFloat(health, "countdown", 0.0f, kLongestRefill, 0.0f, kPlayerTemplateName);
  // Truncated to whole seconds.
  mPeriod = MRV_GF::fXmlBoundedInt(health, "time_refill_heart", 0, kLongestRefill, 0, kPlayerTemplateName);
}

void PZ_HEART_TIMER::fWriteXml(pugi::xml_node health) const {
  health.append_attribute("increment").set_value(fBoolText(mRefilling));
  health.append_attribute("count").set_value(mHearts);
  fSetNumberAttribute(health, "countdown", mCountdown);
  health.append_attribute("time_refill_heart").set_value(mPeriod);
}

void PZ_HEART_TIMER::fReadBinary(MRV_GF::G_BINARY_FILE& file) {
  file.fReadBool(mRefilling);
  file.fReadInt(mHearts);
  file.fReadDouble(mCountdown);
  file.fReadLong(mPeriod);
  std::uint32_t count = 0;
  file.fReadCount(count, 4);
  for (std::uint32_t i = 0; i < count && file.fIsGood(); ++i) {
    std::int32_t start = 0;
    file.fReadLong(start);
    if (file.fIsGood()) mQueue.push_back(start);
  }
  const char* stored = MRV_GF::gPlayer::kPlayersFileName;
  mHearts = MRV::fBoundedInt(mHearts, 0, INT_MAX, 0, stored, "health count");
  mCountdown = MRV::fClampedFloat(mCountdown, 0.0, kLongestRefill, 0.0, stored, "health countdown");
  mPeriod = MRV::fClampedInt(mPeriod, 0, kLongestRefill, stored, "health refill period");
}

void PZ_HEART_TIMER::fWriteBinary(MRV_GF::G_BINARY_FILE& file) const {
  file.fWriteBool(mRefilling);
  file.fWriteInt(mHearts);
  file.fWriteDouble(mCountdown);
  file.fWriteLong(mPeriod);
  file.fWriteUInt(static_cast<std::uint32_t>(mQueue.size()));
  for (const std::int32_t start : mQueue) file.fWriteLong(start);
}

}  // namespace game
