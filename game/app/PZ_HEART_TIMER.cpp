#include "game/app/PZ_HEART_TIMER.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/objects/G_MATH.h"
#include "game/app/XmlValues.h"

namespace game {

namespace {

std::int64_t fSystemClock() { return static_cast<std::int64_t>(std::time(nullptr)); }

PZ_HEART_TIMER::tClock gClock = fSystemClock;

constexpr double kLargestCountdown = std::numeric_limits<double>::max();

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
// stands in for it. A queue shorter than the hearts missing (a profile of an
// older game) keeps all of its refills.
bool PZ_HEART_TIMER::fBuyHeart() {
  fUpdate();
  if (fIsFull()) return false;
  ++mHearts;
  const auto missing = static_cast<std::size_t>(std::max(fGetMaximum() - mHearts, 0));
  if (mQueue.size() > missing) mQueue.pop_back();
  fUpdate();
  return true;
}

// Only the shop raises the maximum, one slot at a time up to its last
// offer, so the loop queues no more refills than the slots it sells.
void PZ_HEART_TIMER::fFillRaisedMaximum(int previousMax) {
  const int max = fGetMaximum();
  if (mHearts >= previousMax && mHearts < max) mHearts = max;
  while (mHearts < max && static_cast<std::int64_t>(mQueue.size()) < static_cast<std::int64_t>(max) - mHearts)
    fQueueRefill();
  fUpdate();
}

bool PZ_HEART_TIMER::fUpdate() {
  // Each pass credits one ended refill; the loop ends at the maximum, at an
  // empty queue or at a refill still running.
  while (mHearts < fGetMaximum() && !mQueue.empty()) {
    const std::int64_t start = mQueue.front();
    const std::int64_t now = fNow();
    if (now - start < mPeriod) {
      mRefilling = true;
      mCountdown = static_cast<double>(start + mPeriod - now);
      return true;
    }
    ++mHearts;
    mQueue.pop_front();
  }
  return fStop();
}

void PZ_HEART_TIMER::fTick(float step) {
  if (!mRefilling) return;
  mCountdown -= step;
  if (mCountdown > 0.0) return;
  // A refill flag with nothing queued (read that way from a file) ends here
  // instead of giving a heart every frame.
  if (mQueue.empty())
    fStop();
  else
    fAddHeart();
}

void PZ_HEART_TIMER::fReadXml(pugi::xml_node health) {
  mRefilling = health.attribute("increment").as_bool();
  mHearts = health.attribute("count").as_int();
  mCountdown = MRV::fTextToFloat(health.attribute("countdown").value());
  const float period = MRV::fTextToFloat(health.attribute("time_refill_heart").value());
  // Truncated to whole seconds; kept where an int32 reaches.
  mPeriod = static_cast<std::int32_t>(MRV_GF::fFiniteClamp(period, -2147483648.0f, 2147483520.0f, 0.0f));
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
  if (mHearts < 0) mHearts = 0;
  mCountdown = MRV_GF::fFiniteClamp(mCountdown, 0.0, kLargestCountdown, 0.0);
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
