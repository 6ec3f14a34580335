// Pending notifications against the wall clock: one main-loop timer waits for the earliest.
#include "Platform/Devices/NotificationScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Devices/MainLoopTime.h"

namespace dev {

namespace {
// Keeps pending notifications on disk and delivers them once the wall clock reaches their fire
// date. Each change to the list is saved and followed by arm, which sets a single timer for the
// earliest date, at most a day ahead. When it fires, deliverDue takes out what is due and the
// timer is set again. Callbacks may destroy the scheduler, so code that continues after them
// checks a shared copy of mAlive.
constexpr double kLongestWait = 86400;
}  // namespace

NotificationScheduler::NotificationScheduler(NotificationStore store,
                                             std::shared_ptr<NotificationPresenter> presenter)
    : mStore(std::move(store)), mPresenter(std::move(presenter)) {
  mPending = mStore.load();
  // Identifiers must rise through the list: 3, 3, 0, 9 become 3, 4, 5, 9, and the next new one is
  // 10.
  for (auto& n : mPending) {
    // A file edited by hand may repeat or lack identifiers.
    if (n.identifier == 0 || n.identifier < mNextIdentifier) n.identifier = mNextIdentifier;
    mNextIdentifier = n.identifier + 1;
  }
  deliverDue(/*atStart=*/true);
  arm();
}

NotificationScheduler::~NotificationScheduler() { *mAlive = false; }

std::uint64_t NotificationScheduler::schedule(LocalNotification n) {
  // NaN compares false with everything, so it would never be found due.
  if (std::isnan(n.fireDate)) n.fireDate = mainLoopWallTime();
  n.identifier = mNextIdentifier++;
  mPending.push_back(std::move(n));
  save();
  arm();
  return mPending.back().identifier;
}

bool NotificationScheduler::cancel(std::uint64_t identifier) {
  auto it = std::find_if(mPending.begin(), mPending.end(),
                         [&](const LocalNotification& n) { return n.identifier == identifier; });
  if (it == mPending.end()) return false;
  mPending.erase(it);
  save();
  arm();
  return true;
}

void NotificationScheduler::cancelAll() {
  mPending.clear();
  save();
  arm();
}

void NotificationScheduler::setApplicationIconBadgeNumber(int badge) {
  if (badge == mBadge) return;
  // Stored before the callback runs, so that the callback reads the new number.
  mBadge = badge;
  if (auto cb = onBadgeChange) cb(badge);
}

void NotificationScheduler::save() const { mStore.save(mPending); }

void NotificationScheduler::arm() {
  mTimer.cancel();
  auto* loop = core::RunLoop::main();
  if (!loop) return;
  double earliest = std::numeric_limits<double>::infinity();
  for (const auto& n : mPending) earliest = std::min(earliest, n.fireDate);
  if (!std::isfinite(earliest)) return;  // nothing, or only dates that never come
  // Look again at least daily: the wall clock may jump while we wait.
  const double delay = std::clamp(earliest - mainLoopWallTime(), 0.0, kLongestWait);
  mTimer = loop->callAfter(delay, [this] {
    // The copy outlives the scheduler, whose own mAlive may be gone after deliverDue.
    auto alive = mAlive;
    deliverDue(/*atStart=*/false);
    if (*alive) arm();
  });
}

void NotificationScheduler::deliverDue(bool atStart) {
  const double now = mainLoopWallTime();
  // Due entries leave mPending before any callback runs, so a callback can schedule or cancel
  // without upsetting the loop over them.
  std::vector<LocalNotification> due;
  for (auto it = mPending.begin(); it != mPending.end();) {
    if (it->fireDate <= now) {
      due.push_back(std::move(*it));
      it = mPending.erase(it);
    } else {
      ++it;
    }
  }
  if (due.empty()) return;
  // Presented oldest first; equal dates keep the order in which they were scheduled.
  std::stable_sort(due.begin(), due.end(),
                   [](const LocalNotification& a, const LocalNotification& b) {
                     return a.fireDate < b.fireDate;
                   });
  save();

  auto alive = mAlive;
  for (const auto& n : due) {
    if (mPresenter) mPresenter->present(n);
    // mActive starts out true, so atStart is needed to give notifications missed between runs the
    // background treatment.
    if (atStart || !mActive) {
      if (n.applicationIconBadgeNumber != 0)
        setApplicationIconBadgeNumber(n.applicationIconBadgeNumber);
    } else if (auto cb = onReceive) {
      cb(n);
    }
    if (!*alive) return;
  }
}

}  // namespace dev
