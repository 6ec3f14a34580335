// Local notifications: the pending list kept across runs, delivery when due, and the badge.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/LocalNotification.h"
#include "Platform/Devices/NotificationPresenter.h"
#include "Platform/Devices/NotificationStore.h"

namespace dev {

class NotificationScheduler {
 public:
  // Loads the pending list; notifications that came due while the program was not running are
  // presented now (with their badge), as the desktop would have shown them.
  NotificationScheduler(NotificationStore store, std::shared_ptr<NotificationPresenter> presenter);
  ~NotificationScheduler();
  NotificationScheduler(const NotificationScheduler&) = delete;
  NotificationScheduler& operator=(const NotificationScheduler&) = delete;

  // Adds one notification (earlier ones stay); returns the identifier it was given. A fire date
  // that is not a number means now; one infinitely far away never comes.
  std::uint64_t schedule(LocalNotification notification);
  // False when no pending notification has that identifier.
  bool cancel(std::uint64_t identifier);
  void cancelAll();
  // In the order they were scheduled.
  const std::vector<LocalNotification>& pending() const { return mPending; }

  int applicationIconBadgeNumber() const { return mBadge; }
  void setApplicationIconBadgeNumber(int badge);

  // While active, a due notification also reaches onReceive; in the background its badge number
  // (when not 0) becomes the application's.
  void setApplicationActive(bool active) { mActive = active; }
  bool isApplicationActive() const { return mActive; }

  std::function<void(const LocalNotification&)> onReceive;
  std::function<void(int badge)> onBadgeChange;

 private:
  void deliverDue(bool atStart);
  void arm();
  void save() const;

  NotificationStore mStore;
  std::shared_ptr<NotificationPresenter> mPresenter;
  std::vector<LocalNotification> mPending;
  std::uint64_t mNextIdentifier = 1;
  int mBadge = 0;
  bool mActive = true;
  core::Timer mTimer;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace dev
