// The menu's layout, its opening and closing chains and its own handling of device orientation.
// Opening: fade in, slide in, a blocking pause, the shutter opens, the tool beneath is hidden.
// Closing: the tool is built beneath, the shutter closes, a blocking pause, slide away, fade out,
// the tool resumes and the menu leaves the tree.
#include "App/MenuView.h"

#include <any>
#include <cmath>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/MenuLabelTexts.h"
#include "App/MenuOrientationRule.h"
#include "App/OrvantaAppDelegate.h"
#include "App/SettingsKeys.h"
#include "App/ShutterView.h"
#include "App/SoundEffects.h"
#include "App/SubMenuWheel.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/LedReadout.h"
#include "Common/LedScreenView.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Screen.h"

namespace {

// Builds the menu's views once and then drives them as a state machine. show and onOK each start a
// chain, and animationDidStop chooses the next step from the identifier of the animation that has
// ended, while mSequence tells which chain is running. Work on the tool beneath goes through one
// replaceable set of functions and is posted to the main loop. Device turns and settings changes
// arrive as notifications and end in rotateViewToOrientation, which also records the orientation
// in gGlobalInfo.
MenuView::DelegateCalls defaultDelegateCalls() {
  MenuView::DelegateCalls calls;
  // gAppDelegate is read when a call runs, not when the set is built, so the set may be made
  // before the delegate exists.
  calls.hideCurrentTool = [] {
    if (gAppDelegate) gAppDelegate->hideCurrentTool();
  };
  calls.precreateTool = [](int index) {
    if (gAppDelegate) gAppDelegate->precreateTool(index);
  };
  calls.resume = [] {
    if (gAppDelegate) gAppDelegate->resume();
  };
  return calls;
}

// One set shared by all menus, built on first use. The posted steps look it up again when they
// run, so a replacement made in between takes effect.
MenuView::DelegateCalls& delegateCalls() {
  static MenuView::DelegateCalls calls = defaultDelegateCalls();
  return calls;
}

// The delegate's calls wait for the next turn, so the menu finishes its own step first. They
// reach the delegate, never the menu, so nothing is left to outlive.
void onNextTurn(std::function<void()> call) {
  // Without a main loop, or with an empty function, the call is dropped.
  if (core::RunLoop* loop = core::RunLoop::main(); loop && call) loop->post(std::move(call));
}

bool soundOn() { return gGlobalInfo[kGeneralSoundEnable].boolValue(); }

float screenWidth() { return static_cast<float>(gScreenWidth); }
float screenHeight() { return static_cast<float>(gScreenHeight); }

}  // namespace

const std::vector<std::string_view>& MenuView::pictureNames() {
  static const std::vector<std::string_view> names = {
      "led_screen_hole_small_ninepatch.png", "tile_dot.png", "menu_background.png",
      "menu_wheel_led_screen.png", "menu_items_led.png", "menu_wheel_rim.png", "menu_items.png",
      "menu_wheel_background.png", "menu_wheel_gear.png", "menu_wheel_pivot.png", "menu_ok_button.png",
      "menu_wheel_led_mask.png", "menu_shutter_iris.png", "menu_fake_rim.png", "menu_tile_background.png"};
  return names;
}

void MenuView::setDelegateCalls(DelegateCalls calls) { delegateCalls() = std::move(calls); }
void MenuView::resetDelegateCalls() { delegateCalls() = defaultDelegateCalls(); }

void MenuView::initWithFrame(const gfx::Rect& frame, const gfx::Rect&) {
  BaseView::initWithFrame(frame);
  setTile(true);
  setBackgroundFile("menu_tile_background.png");
  setBackgroundColor(gfx::Color::clear());
  setClipsToBounds(true);
  // The views must exist before the observers are added and before the first turn, because
  // rotateViewToOrientation moves the wheel and the shutter through their pointers.
  buildSubviews();

  auto& centre = core::NotificationCenter::defaultCenter();
  mPickerObserver = centre.addObserver(kNotifyCloseUnitPicker, [this](const core::Notification&) { updateSettingsChanged(); });
  mOrientationObserver = centre.addObserver(ui::Device::kOrientationDidChangeNotification,
                                            [this](const core::Notification& n) { onOrientationChanged(n); });

  const long long mode = gGlobalInfo[kMenuOrientation].integerValue();
  const core::DeviceOrientation start = MenuOrientationRule::startingOrientation(
      mode, core::deviceOrientationFromNumber(gGlobalInfo[kMenuLastOrientation].integerValue()),
      ui::Device::current().orientation());
  // A fixed mode whose stored value is not an upright orientation skips the turn and keeps the
  // portrait placing from buildSubviews.
  if (MenuOrientationRule::isTurnable(start)) rotateViewToOrientation(start, false);
}

void MenuView::buildSubviews() {
  const float sh = screenHeight();

  // 1. The LED strip, sized by its frame picture without the picture's marker border.
  const gfx::Image hole = loadImageWithName("led_screen_hole_small_ninepatch.png");
  // The marker border is one pixel on each side, which is 2 / scale points in all: at scale 2 a
  // picture 21 points wide counts as 20. A scale that is not positive is taken as 2, which also
  // avoids a division by zero.
  const float scale = ui::Screen::main().scale() > 0 ? ui::Screen::main().scale() : 2;
  const float holeW = hole.isNull() ? 0 : hole.size().width - 2 / scale;
  const float holeH = hole.isNull() ? 0 : hole.size().height - 2 / scale;
  mLedFrameView = ui::make<LedScreenView>(gfx::Rect(static_cast<float>(dimenInt("MENU_LED_SCREEN_LEFT_MARGIN")),
                                                    static_cast<float>(dimenInt("MENU_LED_SCREEN_TOP_MARGIN")),
                                                    5.5f * holeW, 2.25f * holeH));
  mLedFrameView->setUserInteractionEnabled(false);
  addSubview(mLedFrameView);

  // 2, 3. The code at the top right and the name at the bottom left of the strip's content.
  const float codeSize = static_cast<float>(dimenInt("MENU_LED_TOOL_CODE_FONT_SIZE"));
  const float nameSize = static_cast<float>(dimenInt("MENU_LED_TOOL_NAME_FONT_SIZE"));
  // One capital letter gives the line height, so the labels fit a single line of their font.
  const float codeH = LedReadout::font(codeSize).measure("X").height;
  const float nameH = LedReadout::font(nameSize).measure("X").height;
  // A frame picture that is missing has no insets: they count as 0.
  const auto insets = mLedFrameView->getContentSizes().value_or(std::array<float, 4>{0, 0, 0, 0});
  const float left = insets[0], top = insets[1], right = insets[2], bottom = insets[3];
  const float stripW = mLedFrameView->bounds().size.width, stripH = mLedFrameView->bounds().size.height;
  const float contentW = stripW - left - right;
  mCodeLabel = LedReadout::makeLabel(codeSize, gfx::TextAlignment::Right);
  // The shift moves the right-aligned code 5 points in from the content's right edge. With a strip
  // of 110 and insets of 5 the label spans 0 to 100, while the content ends at 105.
  mCodeLabel->setFrame(gfx::Rect(left - 5, top, contentW, codeH));
  mNameLabel = LedReadout::makeLabel(nameSize, gfx::TextAlignment::Left);
  mNameLabel->setFrame(gfx::Rect(left, stripH - nameH - bottom, contentW, nameH));
  mLedFrameView->addSubview(mCodeLabel);
  mLedFrameView->addSubview(mNameLabel);

  // 4. The wheel square and the LED window.
  const gfx::Size plate = loadImageWithName("menu_background.png").size();
  const gfx::Size window = loadImageWithName("menu_wheel_led_screen.png").size();
  const float bw = plate.width, bh = plate.height, lw = window.width, lh = window.height;

  // 5. The ring first: it must be listening when the wheel announces its starting turn.
  mSubMenuWheel = ui::make<SubMenuWheel>(gfx::Rect(std::round((lw - bw) / 2), lh - bh + 10, bw, bh));

  // 6. The wheel in the lower square.
  mMenuWheel = ui::allocate<MenuWheel>();
  mMenuWheel->initWithFrame(gfx::Rect(0, sh - bh, bw, bh), gfx::Rect(0, 0, bw, bh));
  addSubview(mMenuWheel);

  // 7. The LED window in the wheel's lower rim, above all the wheel's parts; the ring's lower arc
  // shows through it.
  const gfx::Size wheelSize = mMenuWheel->bounds().size;
  mLedWindow = ui::make<ui::ImageView>(gfx::Rect(std::round((wheelSize.width - lw) / 2), wheelSize.height - lh - 10, lw, lh));
  mLedWindow->setImage(ui::StretchableImage(loadImageWithName("menu_wheel_led_screen.png")));
  mLedWindow->setClipsToBounds(true);
  const gfx::Image maskImage = loadImageWithName("menu_wheel_led_mask.png");
  auto mask = ui::Layer::make();
  // The mask is placed in the window's own coordinates, from its top left corner and at the size
  // of its picture.
  mask->setFrame(gfx::Rect(gfx::Point{0, 0}, maskImage.size()));
  mask->setContents(maskImage);
  mLedWindow->layer().setMask(mask);
  mLedWindow->addSubview(mSubMenuWheel);
  mMenuWheel->addSubview(mLedWindow);

  // 8. The shutter exactly over the wheel.
  mShutterView = ui::make<ShutterView>(gfx::Rect(0, sh - bh, bw, bh));
  addSubview(mShutterView);

  // 9. Labels, strip in front, then hidden away.
  updateLabels(mMenuWheel->getCurrentItem());
  bringSubviewToFront(mLedFrameView.get());
  // Transparent and one screen height away is the state from which show begins, and the state to
  // which the closing chain returns.
  setAlphaBackground(true, false);
  setPositionSubviews(true, false);
}

// The whole bounds are passed on, whatever part was asked for.
void MenuView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) { BaseView::drawRect(canvas, bounds()); }

ui::View* MenuView::hitTest(gfx::Point point, const ui::Event* event) {
  // From onOK until the fade has ended, a touch inside lands on the menu itself, so the wheel and
  // the OK button get none either.
  if (mSequence == Sequence::Closing && !isHidden() && pointInside(point, event)) return this;
  return BaseView::hitTest(point, event);
}

// ---------------------------------------------------------------- labels

void MenuView::updateLabels(int index) {
  // An index outside the table keeps the texts that are showing; codeFor and nameFor would blank
  // them.
  if (!MenuLabelTexts::isToolIndex(index)) return;
  mCodeLabel->setText(MenuLabelTexts::codeFor(index));
  mNameLabel->setText(MenuLabelTexts::nameFor(index));
}

void MenuView::updateLabelsWithObject(const core::Value& item) {
  if (item.isNull()) return;
  const long long index = item.integerValue();
  // The range is checked on the wide integer before the cast: 4294967296 cut to 32 bits would be 0
  // and pass as the first tool.
  if (MenuLabelTexts::isToolIndex(index)) updateLabels(static_cast<int>(index));
}

// ---------------------------------------------------------------- sequences

void MenuView::show() {
  // A second request while the menu opens or closes would tangle the two chains.
  if (isRunningSequence()) return;
  mSequence = Sequence::Opening;
  // Lets onOrientationChanged follow the device again after an earlier closing.
  mIsOK = false;
  // Locks the wheel until the shutter is open; the kShutterDidOpen step releases it.
  mMenuWheel->setAnimating(true);
  setAlphaBackground(false, true);
}

void MenuView::onOK(const core::Value& item) {
  // A second request would post precreateTool again and restart the shutter in the middle of the
  // chain.
  if (mSequence == Sequence::Closing) return;
  mSequence = Sequence::Closing;
  // From here the menu ignores device turns, so its layout holds still while the chain runs.
  mIsOK = true;
  // An item that holds no index chooses nothing; the menu still closes.
  if (!item.isNull()) {
    const int index = item.intValue();
    onNextTurn([index] {
      if (delegateCalls().precreateTool) delegateCalls().precreateTool(index);
    });
  }
  // The irises must be visible, and the rim that stands in for them gone, before the shutter
  // moves. The kShutterDidOpen step does the reverse once the movement is over.
  mShutterView->showIrises();
  mShutterView->hideFakeRim();
  mShutterView->closeShutter();
}

void MenuView::setPositionSubviews(bool away, bool animated) {
  if (animated) {
    if (soundOn()) playMenuSlideSound();
    // The identifier selects the next step in animationDidStop: opening goes on to the shutter,
    // closing to the fade.
    ui::View::beginAnimations(away ? kMenuDidTransitionClose : kMenuDidTransitionOpen);
    ui::View::setAnimationDuration(kStepDuration);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    ui::View::setAnimationDelegate(weakAs<ui::AnimationDelegate>());
  }
  // The full screen height clears the view in landscape too, where the bounds are only as high as
  // the screen is wide. The offset is a transform, so the centres set by placeWheelParts stay
  // valid while the parts are away.
  const float h = screenHeight();
  // The wheel and the shutter leave upwards, the strip downwards: they cross on the way.
  const auto up = away ? gfx::AffineTransform::makeTranslation(0, -h) : gfx::AffineTransform::makeTranslation(0, 0);
  const auto down = away ? gfx::AffineTransform::makeTranslation(0, h) : gfx::AffineTransform::makeTranslation(0, 0);
  mMenuWheel->setTransform(up);
  mShutterView->setTransform(up);
  mLedFrameView->setTransform(down);
  if (animated) ui::View::commitAnimations();
}

void MenuView::setAlphaBackground(bool transparent, bool animated) {
  if (animated) {
    ui::View::beginAnimations(transparent ? kMenuDidTransparent : kMenuDidOpaque);
    ui::View::setAnimationDuration(kStepDuration);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDelegate(weakAs<ui::AnimationDelegate>());
  }
  // This is the alpha of the whole menu, so the strip and the wheel fade with the background. In
  // both chains the parts are away during the fade.
  setAlpha(transparent ? 0.0f : 1.0f);
  if (animated) ui::View::commitAnimations();
}

// The finished flag is not looked at: an animation reported as cut short still leads to the next
// step, so the chain does not stall halfway.
void MenuView::animationDidStop(const std::string& identifier, bool, void*) {
  if (identifier == kMenuDidOpaque) {
    setPositionSubviews(false, true);
  } else if (identifier == kMenuDidTransitionOpen) {
    if (core::RunLoop* loop = core::RunLoop::main()) loop->blockFor(kPauseBeforeOpening);
    mShutterView->openShutter();
  } else if (identifier == ShutterView::kShutterDidOpen) {
    mShutterView->hideIrises();
    mShutterView->showFakeRim();
    mMenuWheel->setAnimating(false);
    // If onOK has come in meanwhile, the state is Closing and must stay so, or hitTest would let
    // touches through to the tool.
    if (mSequence == Sequence::Opening) mSequence = Sequence::Open;
    // The menu is opaque and in place by now, so the tool disappears unseen.
    onNextTurn([] {
      if (delegateCalls().hideCurrentTool) delegateCalls().hideCurrentTool();
    });
  } else if (identifier == ShutterView::kShutterDidClose) {
    if (core::RunLoop* loop = core::RunLoop::main()) loop->blockFor(kPauseAfterClosing);
    setPositionSubviews(true, true);
  } else if (identifier == kMenuDidTransitionClose) {
    setAlphaBackground(true, true);
  } else if (identifier == kMenuDidTransparent) {
    // Being posted, resume runs after the lines below, when the menu is Hidden and out of the
    // tree.
    onNextTurn([] {
      if (delegateCalls().resume) delegateCalls().resume();
    });
    // Releases the lock that MenuWheel::onOK set when the button was pressed.
    mMenuWheel->setAnimating(false);
    mSequence = Sequence::Hidden;
    // Last, because leaving the tree may release the menu; no member is touched after it.
    removeFromSuperview();
  }
  // kMenuDidRotate: nothing follows a turn.
}

// ---------------------------------------------------------------- orientation

void MenuView::placeWheelParts(gfx::Point centre) {
  mShutterView->setCenter(centre);
  mMenuWheel->setCenter(centre);
}

void MenuView::rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) {
  auto layout = MenuOrientationRule::layoutFor(orientation, screenWidth(), screenHeight());
  // An orientation that is flat or unknown changes nothing, including the stored value.
  if (!layout) return;
  if (animated) {
    ui::View::beginAnimations(kMenuDidRotate);
    ui::View::setAnimationDuration(kStepDuration);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDelegate(weakAs<ui::AnimationDelegate>());
  }
  // Bounds and rotation work together: on a 320 by 480 screen the landscape bounds are 480 by 320,
  // and a quarter turn makes them cover the screen again.
  setBounds(gfx::Rect(0, 0, layout->boundsWidth, layout->boundsHeight));
  setTransform(gfx::AffineTransform::makeRotation(layout->rotation));
  mViewOrientation = orientation;
  // Changes the dictionary in memory; the file gets it at the next save. A fixed mode starts from
  // this value when the menu is next built.
  gGlobalInfo.set(kMenuLastOrientation, core::Value(core::toNumber(orientation)));
  setNeedsDisplay();
  placeWheelParts({layout->wheelCentreX, layout->wheelCentreY});
  if (animated) ui::View::commitAnimations();
}

void MenuView::onOrientationChanged(const core::Notification& notification) {
  if (mIsOK) return;
  core::DeviceOrientation orientation = ui::Device::current().orientation();
  // A number carried by the notification takes precedence over the device's reading. The pointer
  // form of any_cast gives null for another type instead of throwing.
  if (const core::Value* v = std::any_cast<core::Value>(&notification.object)) {
    orientation = core::deviceOrientationFromNumber(v->integerValue());
  }
  const long long mode = gGlobalInfo[kMenuOrientation].integerValue();
  if (MenuOrientationRule::follows(mode, orientation)) rotateViewToOrientation(orientation, true);
}

void MenuView::updateSettingsChanged() {
  // Mode 2 goes to LandscapeLeft even from LandscapeRight; mode 0 yields no value and leaves the
  // menu as it stands.
  if (auto o = MenuOrientationRule::orientationAfterSettingsChange(gGlobalInfo[kMenuOrientation].integerValue())) {
    rotateViewToOrientation(*o, false);
  }
}
