// Keeps the notifications that came due, for tests and headless runs.
#pragma once

#include <vector>

#include "Platform/Devices/NotificationPresenter.h"

namespace dev {

class RecordingNotificationPresenter final : public NotificationPresenter {
 public:
  void present(const LocalNotification& notification) override;
  const std::vector<LocalNotification>& presented() const { return mPresented; }
  void clear() { mPresented.clear(); }

 private:
  std::vector<LocalNotification> mPresented;
};

}  // namespace dev
