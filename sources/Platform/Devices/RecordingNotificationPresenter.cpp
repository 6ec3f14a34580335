// Recording presenter.
#include "Platform/Devices/RecordingNotificationPresenter.h"

namespace dev {

// Appends each notification to a list that callers can read back.
void RecordingNotificationPresenter::present(const LocalNotification& notification) {
  mPresented.push_back(notification);
}

}  // namespace dev
