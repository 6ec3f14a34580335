// OrvantaAppDelegate: start-up order, lifecycle saves and the switching between menu, tools and
// the settings screen.
#include "App/OrvantaAppDelegate.h"

#include "App/AppConfiguration.h"
#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/MenuView.h"
#include "App/ObituaryAlert.h"
#include "App/SettingsKeys.h"
#include "App/SettingsViewController.h"
#include "App/SoundEffects.h"
#include "Common/BaseView.h"
#include "Common/CustomAlertView.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/UIDeviceHardware.h"
#include "Common/UIView_Settings.h"
#include "Platform/Core/Paths.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/RatingPrompt.h"
#include "Platform/Devices/UsageReporter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Screen.h"
#include "TimeTools/LocalNotificationManager.h"

// Start-up builds the window, the root container and the menu in a fixed order; afterwards
// gCurrentTool decides which tool is paused, resumed, hidden or saved. Choosing a tool releases
// the others and builds the chosen one beneath the menu, while opening the menu pauses it. The
// settings screen takes over gCurrentTool: the tool's index waits in mCurrentTool and is put back
// on return, and the end of the flip animation drops the screen. The queued forms run the same
// operations later on the main loop. What differs between tools comes from their ToolRegistry
// entries.
std::shared_ptr<OrvantaAppDelegate> gAppDelegate;

namespace {
// Given to the flip back when it begins and compared in animationDidStop, so the end of another
// animation cannot finish the settings switch.
constexpr const char* kFlipBackAnimation = "switchFromSettingsToTool";
constexpr double kFlipDuration = 0.5;
}  // namespace

OrvantaAppDelegate::OrvantaAppDelegate() = default;

// Released from the inside out: tools, menu and settings go while the container and the window
// that hold their views still exist, whatever order the members are declared in.
OrvantaAppDelegate::~OrvantaAppDelegate() {
  for (auto& c : mToolControllers) c.reset();
  mMenuView.reset();
  mSettingsViewController.reset();
  mTransitionViewController.reset();
  mainWindow.reset();
}

// ---------------------------------------------------------------- start-up and lifecycle

bool OrvantaAppDelegate::didFinishLaunching(ui::Application& application, const ui::LaunchOptions& options) {
  // Creates mainWindow, which the next line dereferences, and fills it before it becomes visible.
  workAfterLaunching(options.localNotification);
  mainWindow->makeKeyAndVisible();
  return true;
}

void OrvantaAppDelegate::loadDimens() {
  // The 6 Plus table lays a 414-point screen out; a zoomed 6 Plus shows 375 points, where that
  // layout would spill off both sides, so it takes the table of the other 375-point phones.
  const bool wideScreen = ui::Screen::main().bounds().size.width >= 414;
  // Both conditions are needed: a 6 Plus at 414 points takes its own table, the same phone zoomed
  // to 375 takes the common one, and so does any other phone 414 points wide.
  loadDimensTable(core::Paths::shared().bundleFolder(),
                  UIDeviceHardware::isIphone6xPlus() && wideScreen ? DimensTable::Phone6Plus : DimensTable::Phone);
}

// The order matters: the dimension table is loaded before the timer metrics read it, the settings
// before auto-lock and the last used tool touch gGlobalInfo, and the screen size before the menu
// is laid out. The delegate must already be owned by a shared_ptr, because shared_from_this is
// called on the way.
void OrvantaAppDelegate::workAfterLaunching(const std::optional<ui::LocalNotification>& notification) {
  // 0. The first screen's pictures decode on the host's pool while the rest is set up, in the order
  // launching loads them: the timer cells' measures, the menu, the notice (small, so asked for
  // whether it shows or not).
  std::vector<std::string_view> pictures = {"button_info.png", "tile_base.png", "timer_cell_background_ninepatch.png"};
  // The menu names its own pictures, so a change to its list needs no change here.
  const auto& menuPictures = MenuView::pictureNames();
  pictures.insert(pictures.end(), menuPictures.begin(), menuPictures.end());
  pictures.insert(pictures.end(), {"led_screen_hole_ninepatch.png", "ad_button_rs.png", "ad_button_b.png"});
  decodeImagesAhead(pictures);
  // 1. Screen size, read once.
  const gfx::Rect screen = ui::Screen::main().bounds();
  // The cast drops any fraction of a point; initSubviews lays the menu out from these whole
  // numbers.
  gScreenWidth = static_cast<std::int32_t>(screen.size.width);
  gScreenHeight = static_cast<std::int32_t>(screen.size.height);
  // 2. Dimension table.
  loadDimens();
  // 3. The global reference, which keeps the delegate alive until termination.
  gAppDelegate = shared_from_this();
  ToolShell::setCurrent(gAppDelegate);
  // 4. Device orientation notifications.
  ui::Device::current().beginGeneratingDeviceOrientationNotifications();
  // 5. Window and root container.
  mainWindow = ui::make<ui::Window>(screen);
  mainWindow->setBackgroundColor(gfx::Color::black());
  mainWindow->setFrame(screen);
  mTransitionViewController = std::make_shared<TransitionViewController>();
  // From here on rootView() returns this container's view, the parent of the menu, the tools and
  // the settings screen.
  mainWindow->setRootViewController(mTransitionViewController);
  // 6. Settings; the timer count reads the screen and three pictures.
  setTimerCellMetricsSource([] {
    // Only the callback is handed over here; the screen, the table and the pictures are read when
    // it is called. It has to be in place before initGlobalInfo, which needs the timer count.
    TimerCellMetrics m;
    m.screenHeight = ui::Screen::main().bounds().size.height;
    m.buttonVMargin = dimenInt("GENERAL_BUTTON_VMARGIN");
    m.infoButtonHeight = loadImageWithName("button_info.png").size().height;
    const NinePatchSizes insets = getNinePatchContentSizes(loadImageWithName("tile_base.png"));
    m.frameInsetTop = insets[1];
    m.frameInsetBottom = insets[3];
    m.cellHeight = loadImageWithName("timer_cell_background_ninepatch.png").size().height;
    return m;
  });
  initGlobalInfo();
  // 7. Auto-lock.
  if (auto* app = ui::Application::shared()) {
    // Reads a setting, so it has to follow initGlobalInfo.
    app->setIdleTimerDisabled(gGlobalInfo[kGeneralAutoLockScreenDisable].boolValue());
  }
  // 8. Audio session.
  initSoundEffects();
  // 9. Notification permission: the desktop needs none.
  // 10. Badge.
  LocalNotificationManager::sharedInstance().clearBadgeCount();
  // 11. A launch from a timer's notification opens the menu on the timers.
  if (notification) gGlobalInfo.set(kGeneralLastUsedTool, core::Value(static_cast<int>(kToolTimers)));
  // 12. The menu.
  initSubviews();
  // 13. The discontinuation notice.
  ObituaryAlert::considerShowing(rootView());
  // 14-16. Rating prompt and usage reporter.
  const AppConfiguration config = AppConfiguration::current();
  auto& devices = dev::Devices::current();
  // The prompt and the reporter are both optional; when one is absent its steps are skipped and
  // start-up goes on.
  if (devices.ratingPrompt) {
    dev::RatingPromptSettings s;
    s.appId = std::to_string(config.storeIdentifier);
    s.daysUntilPrompt = 0;
    s.usesUntilPrompt = 3;
    s.significantEventsUntilPrompt = -1;
    s.daysBeforeReminding = 1;
    s.debug = false;
    devices.ratingPrompt->configure(s);
  }
  if (devices.usageReporter) {
    dev::UsageReporterSettings s;
    s.reportUncaughtExceptions = true;
    s.dispatchInterval = 20;
    s.logging = false;
    s.trackingId = config.trackingIdentifier;
    s.allowAdvertisingIdCollection = true;
    devices.usageReporter->configure(s);
  }
  // Follows configure, so the prompt has its settings before it hears of the launch.
  if (devices.ratingPrompt) devices.ratingPrompt->appLaunched(true);
}

void OrvantaAppDelegate::initSubviews() {
  const float w = static_cast<float>(gScreenWidth), h = static_cast<float>(gScreenHeight);
  mMenuView = ui::allocate<MenuView>();
  // The second rectangle is a square as wide as the screen, resting on the bottom edge: on a 375
  // by 667 screen it starts at y 292 and measures 375 by 375.
  mMenuView->initWithFrame(gfx::Rect{0, 0, w, h}, gfx::Rect{0, h - w, w, w});
  // During start-up no tool controller exists yet, so the pause inside showMenu finds no view and
  // does nothing.
  showMenu();
}

void OrvantaAppDelegate::didEnterBackground(ui::Application& application) {
  saveSessionAndSettings();
  if (auto& reporter = dev::Devices::current().usageReporter) reporter->dispatch();
}

void OrvantaAppDelegate::willEnterForeground(ui::Application& application) {
  if (auto& prompt = dev::Devices::current().ratingPrompt) prompt->appEnteredForeground(true);
  LocalNotificationManager::sharedInstance().clearBadgeCount();
}

void OrvantaAppDelegate::willTerminate(ui::Application& application) {
  saveSessionAndSettings();
  ui::Device::current().endGeneratingDeviceOrientationNotifications();
  CustomAlertView::closeAllWithoutAnswer();
  // Dropping this reference may destroy the delegate, so it comes last and no member is touched
  // afterwards. The comparison keeps a delegate that is not the global one from clearing another's
  // reference.
  if (gAppDelegate.get() == this) gAppDelegate.reset();
}

void OrvantaAppDelegate::didReceiveLocalNotification(ui::Application&, const ui::LocalNotification&) {
  LocalNotificationManager::sharedInstance().handleReceivedNotification();
}

// ---------------------------------------------------------------- helpers

ui::View* OrvantaAppDelegate::rootView() const {
  return mTransitionViewController ? mTransitionViewController->getView() : nullptr;
}

ui::ViewController* OrvantaAppDelegate::toolController(int index) const {
  return isToolIndex(index) ? mToolControllers[static_cast<std::size_t>(index)].get() : nullptr;
}

// Asking a controller for its view builds the view if it is not loaded yet; a caller that must not
// cause that checks isViewLoaded first, as saveSessionAndSettings does.
ui::View* OrvantaAppDelegate::toolView(int index) const {
  ui::ViewController* c = toolController(index);
  return c ? c->view().get() : nullptr;
}

void OrvantaAppDelegate::saveSessionAndSettings() {
  for (int i = 0; i < kToolCount; ++i) {
    const ToolEntry* entry = ToolRegistry::shared().entry(i);
    if (!entry) continue;
    // A tool with savesSessionWhileAlive is saved whenever its controller exists, even while the
    // settings screen holds gCurrentTool; one with only savesSession is saved just while it is the
    // current tool.
    const bool due = entry->policy.savesSessionWhileAlive || (entry->policy.savesSession && i == gCurrentTool);
    ui::ViewController* c = toolController(i);
    // A controller whose view was never built has no session to save (and asking would build it).
    if (!due || !c || !c->isViewLoaded()) continue;
    if (auto* owner = dynamic_cast<ToolSessionOwner*>(c->view().get())) owner->saveSession();
  }
  // Runs even when no session was due, and after the sessions, so whatever they put into
  // gGlobalInfo is written too.
  saveGlobalInfo();
}

void OrvantaAppDelegate::recordScreenView(const std::string& name) {
  if (auto& reporter = dev::Devices::current().usageReporter) {
    reporter->setScreenName(name);
    reporter->sendScreenView();
    // The name is cleared once the view is sent, so later reports do not carry this screen's name.
    reporter->setScreenName({});
  }
}

// The weak reference keeps a waiting call from prolonging the delegate's life; if the delegate is
// gone by then, the call is dropped. While the call runs, the locked pointer keeps it alive.
// Without a main loop the call is discarded, not run at once.
void OrvantaAppDelegate::queue(std::function<void(OrvantaAppDelegate&)> call) {
  auto* loop = core::RunLoop::main();
  if (!loop) return;
  std::weak_ptr<OrvantaAppDelegate> weak = weak_from_this();
  loop->post([weak, call = std::move(call)] {
    if (auto self = weak.lock()) call(*self);
  });
}

void OrvantaAppDelegate::queuePrecreateTool(int index) {
  queue([index](OrvantaAppDelegate& d) { d.precreateTool(index); });
}
void OrvantaAppDelegate::queueSwitchToSettingsFromTool(ui::ViewController* controller) {
  // The controller is looked up again when the call runs: it may have gone meanwhile.
  queue([controller](OrvantaAppDelegate& d) {
    for (auto& c : d.mToolControllers) {
      // The captured pointer is merely compared until a living controller matches it. Empty slots
      // hold null, so without the second test a null controller would match one of them.
      if (c.get() == controller && controller) return d.switchToSettingsFromTool(controller);
    }
  });
}
void OrvantaAppDelegate::queueSwitchFromSettingsToTool() {
  queue([](OrvantaAppDelegate& d) { d.switchFromSettingsToTool(); });
}
void OrvantaAppDelegate::queueHideCurrentTool() {
  queue([](OrvantaAppDelegate& d) { d.hideCurrentTool(); });
}
void OrvantaAppDelegate::queueResume() {
  queue([](OrvantaAppDelegate& d) { d.resume(); });
}

// ---------------------------------------------------------------- tool switching

void OrvantaAppDelegate::precreateTool(int n) {
  // The others go before the new tool is built, so two tools need not live side by side. With an
  // index out of range no tool is spared, and gCurrentTool keeps its value, which is then saved as
  // the last used tool.
  releaseAllToolsExcept(n);
  if (isToolIndex(n)) {
    gCurrentTool = n;
    const ToolEntry* entry = ToolRegistry::shared().entry(n);
    auto& slot = mToolControllers[static_cast<std::size_t>(n)];
    // A controller that survived the release is reused with its state; only an empty slot is
    // filled.
    if (!slot && entry) {
      slot = entry->makeController();
      // Placed below the menu, so the tool is already there when the menu leaves.
      if (ui::View* root = rootView()) root->insertSubviewBelow(slot->view(), mMenuView.get());
    }
    if (slot) {
      ui::View* view = slot->view().get();
      if (entry && entry->policy.pausedAtCreation) {
        // This lies outside the creation branch, so a kept controller is paused as well as a new
        // one.
        if (auto* base = dynamic_cast<BaseView*>(view)) base->pause();
      }
      // Undoes hideCurrentTool for a view that was kept.
      view->setHidden(false);
    }
  }
  gGlobalInfo.set(kGeneralLastUsedTool, core::Value(static_cast<int>(gCurrentTool)));
  // Written at once, so the choice does not depend on a later save.
  saveGlobalInfo();
}

void OrvantaAppDelegate::releaseAllToolsExcept(int keep) {
  const ToolRegistry& registry = ToolRegistry::shared();
  for (int i : registry.releaseOrder()) {
    if (i == keep) continue;
    const ToolEntry* entry = registry.entry(i);
    // Comes before the slot is checked, so an engine is destroyed even when its tool has no
    // controller.
    if (entry && entry->destroyEngine) entry->destroyEngine();
    auto& slot = mToolControllers[static_cast<std::size_t>(i)];
    if (!slot) continue;
    if (entry && entry->policy.stopsTimerOnRelease) {
      // The timer is stopped while the view can still be reached; after the reset below the slot
      // no longer leads to it.
      if (auto* owner = dynamic_cast<ToolTimerOwner*>(slot->view().get())) owner->stopTimer();
    }
    // Resetting the slot lets go of the controller alone, so the view has to be taken out of the
    // tree separately.
    slot->view()->removeFromSuperview();
    slot.reset();
  }
}

void OrvantaAppDelegate::pause() {
  const int t = gCurrentTool;
  const ToolEntry* entry = ToolRegistry::shared().entry(t);
  if (!entry || !entry->policy.pausesUnderMenu) return;
  // A missing controller gives a null view, and casting null gives null, so that case ends in the
  // same return as a view that is no BaseView.
  auto* view = dynamic_cast<BaseView*>(toolView(t));
  if (!view) return;
  if (entry->policy.savesSessionBeforePause) {
    // Leaves the method altogether: a view that is not this tool's own is neither saved nor
    // paused.
    if (!entry->isToolView(view)) return;
    if (auto* owner = dynamic_cast<ToolSessionOwner*>(view)) owner->saveSession();
  }
  view->pause();
}

void OrvantaAppDelegate::resume() {
  const int t = gCurrentTool;
  if (!isToolIndex(t)) return;
  if (!toolController(t)) {
    // The chosen instrument is not part of this program: bring the menu back rather than leave
    // an empty screen.
    if (mMenuView) showMenu();
    return;
  }
  const ToolEntry* entry = ToolRegistry::shared().entry(t);
  // The same policy test as in pause(), so a tool the menu leaves running is not resumed either.
  if (!entry || !entry->policy.pausesUnderMenu) return;
  if (auto* view = dynamic_cast<BaseView*>(toolView(t))) view->resume();
}

// Hides the view but keeps its controller and place in the tree, so precreateTool can show it
// again without rebuilding it.
void OrvantaAppDelegate::hideCurrentTool() {
  if (ui::View* view = toolView(gCurrentTool)) view->setHidden(true);
}

void OrvantaAppDelegate::showMenu() {
  // The menu is in the tree from its opening until its closing sequence has ended.
  if (!mMenuView || mMenuView->superview()) return;
  // Follows the check above, so a repeated request neither pauses the tool again nor reports the
  // screen twice.
  pause();
  if (ui::View* root = rootView()) root->addSubview(mMenuView);
  mMenuView->show();
  recordScreenView("MenuView");
}

void OrvantaAppDelegate::switchToSettingsFromTool(ui::ViewController* controller) {
  // The settings controller exists from here until the flip back has ended, so a request made
  // during either flip is refused.
  if (mSettingsTransition || mSettingsViewController || gCurrentTool == kToolSettings || !controller) return;
  loadSettingsCellImages();
  // pause() works on gCurrentTool, so it has to run before that becomes kToolSettings.
  // mCurrentTool then remembers where to return.
  pause();
  mCurrentTool = gCurrentTool;
  gCurrentTool = kToolSettings;
  mSettingsViewController = std::make_shared<SettingsViewController>();
  mSettingsViewController->setRootViewController(mTransitionViewController.get());
  mSettingsViewController->view()->setFrame(ui::Screen::main().bounds());
  ui::View* root = rootView();
  ui::View::beginAnimations();
  ui::View::setAnimationDuration(kFlipDuration);
  ui::View::setAnimationTransition(ui::AnimationTransition::FlipFromLeft, *root, true);
  // The exchange lies between begin and commit so that the flip animates it. Only the view leaves
  // the tree; the controller stays in its slot for the way back.
  controller->view()->removeFromSuperview();
  root->addSubview(mSettingsViewController->view());
  ui::View::commitAnimations();
  recordScreenView("SettingsViewController");
}

void OrvantaAppDelegate::switchFromSettingsToTool() {
  if (mSettingsTransition || gCurrentTool != kToolSettings) return;
  // Stays set until animationDidStop clears it, and blocks both directions meanwhile.
  mSettingsTransition = true;
  releaseSettingsCellImages();
  gCurrentTool = mCurrentTool;
  ui::View* root = rootView();
  std::string viewClass;
  std::shared_ptr<ui::ViewController> controller;
  if (isToolIndex(gCurrentTool)) {
    auto& slot = mToolControllers[static_cast<std::size_t>(gCurrentTool)];
    const ToolEntry* entry = ToolRegistry::shared().entry(gCurrentTool);
    if (entry) viewClass = entry->viewClassName;
    // Normally the tool's controller is still in its slot and is kept. It is rebuilt only when the
    // slot is empty or holds a view of another kind.
    if (!(slot && entry && entry->isToolView(slot->view().get()))) {
      if (slot) slot->view()->removeFromSuperview();
      slot.reset();
      if (entry) {
        slot = entry->makeController();
        root->addSubview(slot->view());
      }
    }
    controller = slot;
  }
  ui::View::beginAnimations(kFlipBackAnimation);
  ui::View::setAnimationDuration(kFlipDuration);
  // The delegate has to hear of the end, because animationDidStop clears the transition flag and
  // releases the settings screen. The weak pointer keeps the animation from owning it.
  ui::View::setAnimationDelegate(std::weak_ptr<ui::AnimationDelegate>(shared_from_this()));
  ui::View::setAnimationTransition(ui::AnimationTransition::FlipFromRight, *root, true);
  // A kept tool's view was removed on the way to the settings and is put back here; if a view with
  // the tool tag is already under the root, nothing is added twice.
  if (controller && !root->viewWithTag(kToolViewTag)) root->addSubview(controller->view());
  ui::View::commitAnimations();
  recordScreenView(viewClass);
}

// The finished flag is ignored, so an interrupted flip completes the switch as well.
void OrvantaAppDelegate::animationDidStop(const std::string& identifier, bool, void*) {
  if (identifier != kFlipBackAnimation) return;
  mSettingsTransition = false;
  if (gCurrentTool != kToolSettings && mSettingsViewController) {
    // The settings view stays in the tree during the flip and is removed only now, before the tool
    // resumes.
    mSettingsViewController->view()->removeFromSuperview();
    mSettingsViewController.reset();
  }
  if (isToolIndex(gCurrentTool)) resume();
}
