// The application's lifecycle as its delegate and the notification centre hear it, the device's
// orientation notifications, the screen per device class, and view controllers.
#include "Platform/Core/Value.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

// Turns each callback into one line of text, so a test can compare the whole sequence in a single
// check and a missing, extra or misplaced call shows up.
class LoggingDelegate : public ui::ApplicationDelegate {
 public:
  std::vector<std::string> log;
  bool didFinishLaunching(ui::Application&, const ui::LaunchOptions& o) override {
    // The identifier goes into the entry to prove that the launch options reached the delegate.
    log.push_back(o.localNotification ? "launch(notification " + o.localNotification->identifier + ")" : "launch");
    return true;
  }
  void didBecomeActive(ui::Application&) override { log.push_back("active"); }
  void willResignActive(ui::Application&) override { log.push_back("resign"); }
  void didEnterBackground(ui::Application&) override { log.push_back("background"); }
  void willEnterForeground(ui::Application&) override { log.push_back("foreground"); }
  void willTerminate(ui::Application&) override { log.push_back("terminate"); }
  void didReceiveLocalNotification(ui::Application&, const ui::LocalNotification& n) override {
    log.push_back("notification " + n.identifier);
  }
};

class AppTest : public uitest::UiTest {
 protected:
  // The test framework builds a new fixture for each test, so the log starts empty every time.
  std::shared_ptr<LoggingDelegate> delegate = std::make_shared<LoggingDelegate>();
};

TEST_F(AppTest, LifecycleRunsInOrderAndOnlyFromTheRightStates) {
  ui::Application app(delegate);
  std::vector<std::string> posted;
  // The empty name subscribes to notifications of whatever name, which is how one observer
  // collects the full sequence checked at the end.
  auto sub = core::NotificationCenter::defaultCenter().addObserver(
      "", [&](const core::Notification& n) { posted.push_back(n.name); });
  ui::LocalNotification n;
  n.identifier = "timer-3";
  app.receiveLocalNotification(n);  // not running yet: dropped
  ui::LaunchOptions options;
  options.localNotification = n;
  EXPECT_TRUE(app.launch(options));
  app.launch();            // a second launch does nothing
  app.enterForeground();   // not in the background: nothing
  app.enterBackground();
  app.enterForeground();
  app.receiveLocalNotification(n);
  app.terminate();
  app.receiveLocalNotification(n);  // after the end: dropped
  // The notification appears twice by different routes: inside the launch entry, and as an entry
  // of its own when it arrives while the application runs. The calls made before launch and after
  // termination leave nothing. Coming back to the foreground is followed by becoming active again.
  EXPECT_EQ(delegate->log, (std::vector<std::string>{"launch(notification timer-3)", "active", "resign", "background",
                                                     "foreground", "active", "notification timer-3", "terminate"}));
  EXPECT_EQ(app.state(), ui::Application::State::Terminated);
  // Seven names against the delegate's eight entries, in the same order: the delivery of a local
  // notification reaches the delegate but is not posted here.
  EXPECT_EQ(posted, (std::vector<std::string>{
                        ui::Application::kDidFinishLaunchingNotification, ui::Application::kDidBecomeActiveNotification,
                        ui::Application::kWillResignActiveNotification, ui::Application::kDidEnterBackgroundNotification,
                        ui::Application::kWillEnterForegroundNotification, ui::Application::kDidBecomeActiveNotification,
                        ui::Application::kWillTerminateNotification}));
}

TEST_F(AppTest, BadgeAndIdleTimerTellTheHostOfChanges) {
  ui::Application app(delegate);
  std::vector<int> badges;
  std::vector<bool> idle;
  app.onBadgeChanged = [&](int b) { badges.push_back(b); };
  app.onIdleTimerChanged = [&](bool d) { idle.push_back(d); };
  app.setApplicationIconBadgeNumber(3);
  // Setting the same number again is not a change, so 3, 3, 0 reaches the host as 3, 0.
  app.setApplicationIconBadgeNumber(3);
  app.setApplicationIconBadgeNumber(0);
  app.setIdleTimerDisabled(true);
  EXPECT_EQ(badges, (std::vector<int>{3, 0}));
  EXPECT_EQ(idle, (std::vector<bool>{true}));
  EXPECT_TRUE(app.isIdleTimerDisabled());
}

TEST_F(AppTest, KeyWindowIsForgottenWhenTheWindowGoes) {
  ui::Application app(delegate);
  {
    // The inner scope holds the owning pointer, so the window dies at the closing brace. The
    // application must neither keep it alive nor go on returning a dangling pointer.
    auto w = ui::make<ui::Window>(gfx::Rect(0, 0, 10, 10));
    w->makeKeyAndVisible();
    EXPECT_EQ(app.keyWindow(), w.get());
    EXPECT_TRUE(w->isKeyWindow());
  }
  EXPECT_EQ(app.keyWindow(), nullptr);
}

TEST_F(AppTest, OrientationIsPostedOnlyWhileSwitchedOnAndOnlyOnChange) {
  auto& d = ui::Device::current();
  // The device is shared by the whole process, so it is reset here and again at the end to keep
  // orientation state from passing between tests.
  d.reset();
  std::vector<std::int64_t> seen;
  auto sub = core::NotificationCenter::defaultCenter().addObserver(
      ui::Device::kOrientationDidChangeNotification, [&](const core::Notification& n) {
        EXPECT_EQ(n.sender, &d);
        seen.push_back(std::any_cast<core::Value>(n.object).integerValue());
      });
  using O = ui::DeviceOrientation;
  // Set while notifications are off: the value is remembered but hidden, and it becomes readable
  // once they are switched on.
  d.setOrientation(O::LandscapeLeft);
  EXPECT_EQ(d.orientation(), O::Unknown);  // unknown while not generating
  d.beginGeneratingDeviceOrientationNotifications();
  EXPECT_EQ(d.orientation(), O::LandscapeLeft);
  d.setOrientation(O::LandscapeRight);
  d.setOrientation(O::LandscapeRight);
  d.setOrientation(static_cast<O>(9));  // nonsense reads as unknown
  d.setOrientation(O::FaceDown);
  d.endGeneratingDeviceOrientationNotifications();
  d.setOrientation(O::Portrait);
  // LandscapeRight is 4 and posts once although it is set twice, the invalid 9 arrives as 0, and
  // FaceDown is 6. LandscapeLeft, 3, is absent because switching on does not post, and Portrait
  // because it came after switching off.
  EXPECT_EQ(seen, (std::vector<std::int64_t>{4, 0, 6}));
  d.reset();
}

TEST_F(AppTest, ScreenFollowsTheDeviceClass) {
  struct Case {
    const char* device;
    float w, h, scale, native;
    const char* model;
  };
  // The lookup takes a display name in either case, as "iphone 6 plus" shows, or a model
  // identifier such as "iPhone5,1". The 6 Plus is the one row whose two scales differ: it draws at
  // 3 but its panel has 1080 pixels for 414 points, about 2.608.
  const Case cases[] = {
      {"iPhone 6", 375, 667, 2, 2, "iPhone7,2"},
      {"iphone 6 plus", 414, 736, 3, 2.608f, "iPhone7,1"},
      {"iPhone 3GS", 320, 480, 1, 1, "iPhone2,1"},
      {"iPhone5,1", 320, 568, 2, 2, "iPhone5,1"},
  };
  for (const auto& c : cases) {
    const ui::DeviceProfile* p = ui::DeviceProfile::find(c.device);
    ASSERT_NE(p, nullptr) << c.device;
    ui::Screen::main().configure(*p);
    EXPECT_EQ(ui::Screen::main().bounds(), gfx::Rect(0, 0, c.w, c.h)) << c.device;
    EXPECT_FLOAT_EQ(ui::Screen::main().scale(), c.scale);
    EXPECT_FLOAT_EQ(ui::Screen::main().nativeScale(), c.native);
    EXPECT_EQ(p->modelIdentifier, c.model);
  }
  EXPECT_EQ(ui::DeviceProfile::find("Nokia 3310"), nullptr);
  // The main screen is shared too, so the default profile is put back for the tests that follow.
  ui::Screen::main().configure(ui::DeviceProfile::defaultProfile());
}

class LoggingController : public ui::ViewController {
 public:
  // Points at a list owned by the test, which must outlive the controller. Sharing it lets
  // completion blocks and controller callbacks land in one order.
  std::vector<std::string>* log;
  explicit LoggingController(std::vector<std::string>* l) : log(l) {}
  void loadView() override {
    log->push_back("loadView");
    setView(ui::make<ui::View>(gfx::Rect(0, 0, 50, 50)));
  }
  void viewDidLoad() override { log->push_back("viewDidLoad"); }
  void viewWillAppear(bool) override { log->push_back("willAppear"); }
  void viewDidAppear(bool) override { log->push_back("didAppear"); }
  void viewWillDisappear(bool) override { log->push_back("willDisappear"); }
  void viewDidDisappear(bool) override { log->push_back("didDisappear"); }
};

TEST_F(AppTest, ControllerLoadsItsViewOnceOnFirstUse) {
  std::vector<std::string> log;
  auto c = std::make_shared<LoggingController>(&log);
  EXPECT_FALSE(c->isViewLoaded());
  auto& v = c->view();
  // A second call that must not load again: the log below holds one loadView and one viewDidLoad.
  c->view();
  EXPECT_EQ(v->viewController(), c.get());
  EXPECT_EQ(log, (std::vector<std::string>{"loadView", "viewDidLoad"}));
  // Taken before the controller goes, since v is only a reference obtained from it. Expiry
  // afterwards shows that the controller was the view's last owner and that the two do not keep
  // each other alive.
  std::weak_ptr<ui::View> weakView = v;
  c.reset();
  EXPECT_TRUE(weakView.expired());
}

TEST_F(AppTest, ModalPresentationSlidesInAndOutWithCompletions) {
  ui::Application app(delegate);
  std::vector<std::string> log;
  auto window = ui::make<ui::Window>(gfx::Rect(0, 0, 320, 480));
  auto root = std::make_shared<ui::ViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  auto sheet = std::make_shared<LoggingController>(&log);
  root->presentViewController(sheet, true, [&] { log.push_back("presented"); });
  EXPECT_EQ(root->presentedViewController(), sheet.get());
  EXPECT_EQ(sheet->presentingViewController(), root.get());
  // The view was created 50 by 50, so presenting also has to resize it to fill the window. Layout
  // code sees the final frame from the start, while only the drawn position moves.
  EXPECT_EQ(sheet->view()->frame(), gfx::Rect(0, 0, 320, 480));  // the model is in place at once
  advance(0.1);
  // At rest the centre is at 480 / 2 = 240. Since y grows downwards, a larger value means the
  // sheet is still below its place.
  EXPECT_GT(sheet->view()->layer().presentationState().position.y, 240);  // still on its way up
  // Brings the total to 0.4 seconds, so the slide is over and its completion has run before the
  // dismissal starts.
  advance(0.3);
  sheet->dismissViewController(true, [&] { log.push_back("dismissed"); });
  advance(0.5);
  // In both directions the controller hears that the move is over before the caller's completion
  // runs: didAppear precedes "presented" and didDisappear precedes "dismissed".
  EXPECT_EQ(log, (std::vector<std::string>{"loadView", "viewDidLoad", "willAppear", "didAppear", "presented",
                                           "willDisappear", "didDisappear", "dismissed"}));
  // The test still holds the sheet, so the link is cleared by the dismissal itself and not by the
  // controller being destroyed.
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(sheet->view()->superview(), nullptr);
}

}  // namespace
