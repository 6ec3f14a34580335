// The settings screen's bar, page stack, page opening and the ways back.
#include "App/SettingsViewController.h"

#include <any>
#include <cmath>

#include "App/AboutView.h"
#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/OrvantaAppDelegate.h"
#include "App/PickerTable.h"
#include "App/PickerView.h"
#include "App/SettingsContentSize.h"
#include "App/SettingsKeys.h"
#include "App/ShellSettingsPages.h"
#include "App/SettingsView.h"
#include "App/SoundEffects.h"
#include "App/UINavigationBar_CustomBackground.h"
#include "App/UIViewStackManager.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/Format.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"

namespace {

// Runs the settings screen: notifications ask for pages, and each handler checks its request,
// builds the page and pushes it on the view stack. Only after a successful push does pagePushed()
// record the page and, if it has a title, add a bar item. The view stack, the bar's items,
// mTitleStack and mPageHasItem must therefore move together, and onBack() undoes them in step.
// loadView() creates the stack first; until then requests are ignored. Leaving goes through
// onDone(), which saves the settings and stops previews before it asks for the switch back to the
// tool.
const core::Value* objectValue(const core::Notification& n) { return std::any_cast<core::Value>(&n.object); }

float fontSize() { return static_cast<float>(dimenInt("TABLEVIEWCELL_FONT_SIZE")); }

bool soundEnabled() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

// The origin is zero because pages lie inside the view stack, which itself starts below the bar.
gfx::Rect pageFrame() {
  const gfx::Size s = getSettingsContentSize();
  return {0, 0, s.width, s.height};
}

}  // namespace

SettingsViewController::SettingsViewController() {
  auto& center = core::NotificationCenter::defaultCenter();
  mObservers.push_back(center.addObserver(kNotifyOpenSettings, [this](const core::Notification& n) { openSettings(n); }));
  mObservers.push_back(
      center.addObserver(kNotifyOpenUnitPicker, [this](const core::Notification& n) { openUnitPicker(n); }));
  // A picker that closes itself takes the same path as the back button, including the click and
  // the removal of its title.
  mObservers.push_back(center.addObserver(kNotifyCloseUnitPicker, [this](const core::Notification&) { onBack(); }));
  mObservers.push_back(
      center.addObserver(kNotifyOpenUnitPifscker, [this](const core::Notification& n) { openTimerCellSetting(n); }));
  // Without an application delegate the tool is -1, which names no row, so loadView() stays on the
  // root list.
  currentToolProvider = [] { return gAppDelegate ? gAppDelegate->currentTool() : -1; };
  switchFromSettingsToTool = [] {
    if (gAppDelegate) gAppDelegate->queueSwitchFromSettingsToTool();
  };
}

SettingsViewController::~SettingsViewController() {
  // The observers go first, so the notification posted next cannot call back into a controller
  // that is being destroyed.
  mObservers.clear();
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
}

ui::ViewController* SettingsViewController::rootViewController() const {
  if (mRootIsSelf) return const_cast<SettingsViewController*>(this);
  // Null once that controller is gone. The returned pointer does not keep it alive.
  return mRootViewController.lock().get();
}

void SettingsViewController::setRootViewController(ui::ViewController* controller) {
  // Being its own root is kept as a flag, which also works where weak_from_this() would still be
  // empty, such as during construction.
  mRootIsSelf = controller == this;
  mRootViewController = (controller && !mRootIsSelf) ? controller->weak_from_this() : std::weak_ptr<ui::ViewController>();
}

std::shared_ptr<ui::Button> SettingsViewController::makeDoneButton() {
  const gfx::Image image = loadImageWithName("settings_button_done.png");
  auto done = ui::make<ui::Button>(gfx::Rect{0, 0, image.size().width, image.size().height});
  done->setBackgroundImage(ui::StretchableImage(image), ui::ControlStates::Normal);
  done->setTitle("Done", ui::ControlStates::Normal);
  done->titleLabel().setFont(gfx::Font::boldSystemFont(fontSize()));
  done->addTarget(this, &SettingsViewController::onDone, ui::ControlEvent::TouchUpInside);
  return done;
}

std::shared_ptr<ui::View> SettingsViewController::makeTitleLabel(const std::string& title) const {
  auto label = ui::make<ui::Label>(gfx::Rect::zero());
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextColor(gfx::Color::white());
  label->setFont(gfx::Font::boldSystemFont(static_cast<float>(dimenInt("NAVIGATION_BAR_TITLE_FONT_SIZE"))));
  label->setText(title);
  label->sizeToFit();
  return label;
}

void SettingsViewController::loadView() {
  auto root = ui::make<ui::View>(gfx::Rect::zero());
  root->setBackgroundColor(gfx::Color::clear());
  setView(root);
  const gfx::Size content = getSettingsContentSize();
  const float barHeight = static_cast<float>(dimenInt("NAVIGATION_BAR_HEIGHT"));

  mNavigationBar = ui::make<UINavigationBar_CustomBackground>(gfx::Rect{0, 0, content.width, barHeight});
  root->addSubview(mNavigationBar);
  auto item = std::make_shared<ui::NavigationItem>();
  item->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(makeDoneButton()));
  item->setTitleView(makeTitleLabel(kRootTitle));
  // The root title lies at the bottom of the stack, so the first page opened gets it as the text
  // of its back button.
  mTitleStack.push_back(kRootTitle);
  mNavigationBar->pushNavigationItem(item, false);
  mNavigationBar->layoutIfNeeded();

  mViewStack = ui::make<UIViewStackManager>(gfx::Rect{0, barHeight, content.width, content.height});
  root->addSubview(mViewStack);

  auto list = shellSettingsPages().make("SettingsView", pageFrame());
  mSettingsView = dynamic_cast<SettingsView*>(list.get());
  // The root list is pushed without pagePushed(), so mPageHasItem counts only the pages above it.
  mViewStack->pushView(list, UIViewStackManager::kDirectionNone, 0);

  if (!mSettingsView || !currentToolProvider) return;
  // The current tool is a row of section 1: tool 11 lands on "Compass" and opens
  // CompassSettingsView over the root list, so going back leads to the list.
  const ui::IndexPath landing = ui::IndexPath::forRow(currentToolProvider(), 1);
  const std::string className = mSettingsView->classFromIndex(landing);
  if (className.empty()) return;
  core::Dictionary d;
  d["class"] = core::Value(className);
  d["title"] = core::Value(mSettingsView->titleFromIndex(landing));
  d["indexPath"] = core::Value(core::Array{core::Value(landing.section), core::Value(landing.row)});
  // Only the presence of this key counts; openSettings() does not read its value.
  d["noAnimation"] = core::Value(true);
  // Called directly rather than posted, so no other observer sees this first opening.
  openSettings(core::Notification{kNotifyOpenSettings, core::Value(std::move(d)), nullptr});
}

void SettingsViewController::pagePushed(const std::string* title) {
  // A page without a title gets an entry too; otherwise onBack() would take the bar item of the
  // page beneath it.
  mPageHasItem.push_back(title != nullptr);
  if (title) pushNavigationItem(*title);
}

void SettingsViewController::openSettings(const core::Notification& n) {
  const core::Value* dict = objectValue(n);
  if (!dict || !dict->isDictionary() || !dict->contains("class") || !mViewStack) return;
  const std::string className = (*dict)["class"].stringValue();
  std::shared_ptr<ui::View> page = shellSettingsPages().make(className, pageFrame());
  if (className == "AboutView") {
    if (auto* about = dynamic_cast<AboutView*>(page.get())) about->setMailController(rootViewController());
  }
  const std::int32_t direction =
      dict->contains("noAnimation") ? UIViewStackManager::kDirectionFromRightAtOnce : UIViewStackManager::kDirectionFromRight;
  // A refused push ends here, before the bar and the title records change, so they still match the
  // pages shown.
  if (!mViewStack->pushView(page, direction, static_cast<float>(kPageDuration))) return;
  const std::string title = (*dict)["title"].stringValue();
  pagePushed(dict->contains("title") ? &title : nullptr);
}

void SettingsViewController::openUnitPicker(const core::Notification& n) {
  const core::Value* dict = objectValue(n);
  if (!dict || !dict->isDictionary() || !mViewStack) return;
  const std::int32_t type = (*dict)["pickerType"].intValue();
  // A type no picker knows would show an empty list that stores nothing.
  if (!PickerTable::isValidType(type)) return;
  auto picker = std::make_shared<PickerView>();
  picker->initWithFrame(pageFrame(), type);
  if (!mViewStack->pushView(picker, UIViewStackManager::kDirectionFromRight, static_cast<float>(kPickerDuration))) return;
  const std::string title = (*dict)["title"].stringValue();
  pagePushed(dict->contains("title") ? &title : nullptr);
}

void SettingsViewController::openTimerCellSetting(const core::Notification& n) {
  const core::Value* number = objectValue(n);
  // Checked before the page is built, because building it needs gCurrentTimerCell changed, and
  // that should not happen during a transition.
  if (!number || !number->isNumber() || !mViewStack || mViewStack->isTransitioning()) return;
  const std::int64_t index = number->integerValue();
  // The smaller of the two counts is the limit: with a count of 5 but 3 dictionaries, only indices
  // 0 to 2 open a page.
  const std::int64_t timers = std::min<std::int64_t>(gTimerCellCount, static_cast<std::int64_t>(gTimerCellInfos.size()));
  if (index < 0 || index >= timers) return;
  // The page reads the open timer while it is built; a page that is not pushed leaves it as it was.
  const std::int32_t previous = gCurrentTimerCell;
  gCurrentTimerCell = static_cast<std::int32_t>(index);
  std::shared_ptr<ui::View> page = shellSettingsPages().make("TimerCellSettingsView", pageFrame());
  if (!mViewStack->pushView(page, UIViewStackManager::kDirectionFromRight, static_cast<float>(kPickerDuration))) {
    gCurrentTimerCell = previous;
    return;
  }
  // The title uses the position, not the timer's stored name: index 2 gives "Timer 3".
  const std::string title = core::format("Timer %d", static_cast<int>(index) + 1);
  pagePushed(&title);
}

void SettingsViewController::pushNavigationItem(const std::string& title) {
  if (!mNavigationBar) return;
  auto item = std::make_shared<ui::NavigationItem>();
  item->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(makeDoneButton()));
  item->setTitleView(makeTitleLabel(title));

  const gfx::Image image = loadImageWithName("settings_button_back.png");
  const gfx::Size is = image.size();
  // The back button names the page beneath, so this must read the top of mTitleStack before the
  // new title is pushed below.
  const std::string text = core::format("  %s ", mTitleStack.empty() ? "" : mTitleStack.back().c_str());
  const gfx::Font font = gfx::Font::boldSystemFont(fontSize());
  const float margin = static_cast<float>(dimenInt("NAVIGATION_BAR_BACK_BUTTON_TITLE_MARGIN"));
  // Text 61.5 wide with a margin of 10 gives 71.5, truncated to 71; a short title still gets at
  // least the image's own width.
  const float width = std::max(std::trunc(font.measure(text).width + margin), std::trunc(is.width));
  auto back = ui::make<ui::Button>(gfx::Rect{0, 0, width, is.height});
  // The image stretches from its middle, so its ends keep their shape: an image 30 wide has a left
  // cap of 15.
  back->setBackgroundImage(ui::StretchableImage(image, std::round(is.width / 2), 0), ui::ControlStates::Normal);
  back->setTitle(text, ui::ControlStates::Normal);
  back->titleLabel().setFont(font);
  // The width is truncated to whole points: the trailing space may be cut, never the title.
  back->titleLabel().setLineBreakMode(gfx::LineBreakMode::Clip);
  // The text moves right by the same margin that was added to the width.
  back->setContentEdgeInsets({0, margin, 0, 0});
  back->addTarget(this, &SettingsViewController::onBack, ui::ControlEvent::TouchUpInside);
  item->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));

  mTitleStack.push_back(title);
  mNavigationBar->pushNavigationItem(item, true);
}

void SettingsViewController::onBack() {
  // With one page or none there is nothing to go back to, so the root list cannot be popped.
  if (!mViewStack || mViewStack->count() < 2) return;
  // Must come before the pop, since it looks for the picker at the head of the stack.
  stopPreviewSound();
  if (soundEnabled()) playClickSound();
  auto* leaving = dynamic_cast<PickerView*>(mViewStack->headView());
  // When the stack refuses, the pending choice, the bar and the title records all stay as they
  // were.
  if (!mViewStack->popView()) return;
  // A choice still on its way must not start a preview on a page that has gone.
  if (leaving) leaving->cancelPendingCommit();
  // Tells whether the page that left had put an item on the bar; without one, the bar and
  // mTitleStack are left alone.
  const bool hadItem = !mPageHasItem.empty() && mPageHasItem.back();
  if (!mPageHasItem.empty()) mPageHasItem.pop_back();
  if (hadItem && mNavigationBar) {
    mNavigationBar->popNavigationItem(true);
    // The root title is kept even when the records run short.
    if (mTitleStack.size() > 1) mTitleStack.pop_back();
  }
}

void SettingsViewController::onDone() {
  // The flip back is already on its way.
  if (mLeaving) return;
  // Nothing here sets the flag back, so further taps on Done do nothing.
  mLeaving = true;
  saveGlobalInfo();
  stopPreviewSound();
  if (auto* picker = mViewStack ? dynamic_cast<PickerView*>(mViewStack->headView()) : nullptr) {
    // A sound tapped just before Done may still be waiting for its delay; dropping it keeps it
    // from being stored or previewed after the save.
    picker->cancelPendingCommit();
  }
  if (soundEnabled()) playClickSound();
  if (switchFromSettingsToTool) switchFromSettingsToTool();
}

void SettingsViewController::stopPreviewSound() {
  auto* picker = mViewStack ? dynamic_cast<PickerView*>(mViewStack->headView()) : nullptr;
  // Only a picker whose type has a looping preview is stopped here; for any other page this does
  // nothing.
  if (picker && PickerTable::hasLoopingPreview(picker->pickerType())) ::stopSoundPreview();
}
