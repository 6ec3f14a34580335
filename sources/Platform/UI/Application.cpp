// The application lifecycle.
#include "Platform/UI/Application.h"

#include "Platform/Core/NotificationCenter.h"

namespace ui {

namespace {
// Runs the lifecycle as a state machine: each step checks the current state, sets the new one,
// calls the delegate and then posts the matching notification. The delegate thus hears of a step
// before the observers do, and already reads the new state. Applications form a chain through
// mPrevious, with gShared at the newest.
Application* gShared = nullptr;
}

Application::Application(std::shared_ptr<ApplicationDelegate> delegate)
    : mDelegate(std::move(delegate)), mPrevious(gShared) {
  gShared = this;
}

Application::~Application() {
  // Going while another application is the shared one leaves that one in place.
  if (gShared == this) gShared = mPrevious;
}

Application* Application::shared() { return gShared; }

void Application::post(const char* name) { core::NotificationCenter::defaultCenter().post(name, {}, this); }

bool Application::launch(const LaunchOptions& options) {
  if (mState != State::NotRunning) return false;
  mState = State::Inactive;
  // Already Inactive here, so local notifications reach the delegate during launch. A false answer
  // is only passed on to the caller; activation still follows.
  bool answer = mDelegate ? mDelegate->didFinishLaunching(*this, options) : true;
  post(kDidFinishLaunchingNotification);
  // The delegate or an observer may have sent the application to the background or ended it
  // meanwhile; then it must not become active.
  if (mState == State::Inactive) {
    mState = State::Active;
    if (mDelegate) mDelegate->didBecomeActive(*this);
    post(kDidBecomeActiveNotification);
  }
  return answer;
}

void Application::enterBackground() {
  if (mState != State::Active && mState != State::Inactive) return;
  if (mState == State::Active) {
    mState = State::Inactive;
    if (mDelegate) mDelegate->willResignActive(*this);
    post(kWillResignActiveNotification);
  }
  mState = State::Background;
  if (mDelegate) mDelegate->didEnterBackground(*this);
  post(kDidEnterBackgroundNotification);
}

void Application::enterForeground() {
  if (mState != State::Background) return;
  mState = State::Inactive;
  if (mDelegate) mDelegate->willEnterForeground(*this);
  post(kWillEnterForegroundNotification);
  mState = State::Active;
  if (mDelegate) mDelegate->didBecomeActive(*this);
  post(kDidBecomeActiveNotification);
}

void Application::terminate() {
  if (mState == State::NotRunning || mState == State::Terminated) return;
  // Set first, so a terminate() called from the delegate returns at the check above.
  mState = State::Terminated;
  if (mDelegate) mDelegate->willTerminate(*this);
  post(kWillTerminateNotification);
}

void Application::receiveLocalNotification(const LocalNotification& notification) {
  if (mState == State::NotRunning || mState == State::Terminated) return;
  if (mDelegate) mDelegate->didReceiveLocalNotification(*this, notification);
}

void Application::setIdleTimerDisabled(bool disabled) {
  // The host hears of real changes only.
  if (mIdleTimerDisabled == disabled) return;
  mIdleTimerDisabled = disabled;
  if (onIdleTimerChanged) onIdleTimerChanged(disabled);
}

void Application::setApplicationIconBadgeNumber(int badge) {
  if (mBadge == badge) return;
  mBadge = badge;
  if (onBadgeChanged) onBadgeChanged(badge);
}

}  // namespace ui
