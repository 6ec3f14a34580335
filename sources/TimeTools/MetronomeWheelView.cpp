// The tempo wheel: scale drawing, touch turning with the dead stop, snapping and animations.
#include "TimeTools/MetronomeWheelView.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/UIDeviceHardware.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Touch.h"
#include "TimeTools/MetronomeSettings.h"
#include "TimeTools/WheelScale.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
float toRad(double deg) { return static_cast<float>(deg * std::numbers::pi / 180.0); }
double toDeg(float rad) { return rad * 180.0 / std::numbers::pi; }

const gfx::Color kBlue(0.5216f, 0.6471f, 0.8f, 1.0f);
const gfx::Color kWhite(0.9f, 0.9f, 0.9f, 0.9f);
const gfx::Color kNumber(1.0f, 1.0f, 0.9f, 0.9f);

// The numbers of the scale, one every 9° from 9 o'clock on; the empty ones fall in the middle of
// the stop and on the closing mark, which the first one already holds.
std::vector<std::string> scaleLabels() {
  const std::string all =
      "58 56 54 52 50 48 46 44 42 40  208 200 192 184 176 168 160 152 144 138 132 126 120 116 112 108 104 100 96 92 86 "
      "84 80 76 72 69 66 63 60 ";
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = all.find(' ', start);
    if (space == std::string::npos) {
      parts.push_back(all.substr(start));
      break;
    }
    parts.push_back(all.substr(start, space - start));
    start = space + 1;
  }
  return parts;
}

int scaled(const char* key, float s) { return static_cast<int>(static_cast<float>(dimenInt(key)) * s); }

}  // namespace

void MetronomeWheelView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<MetronomeWheelView> weak = std::static_pointer_cast<MetronomeWheelView>(shared_from_this());
  mTapFinished = core::NotificationCenter::defaultCenter().addObserver(kNotifyTapFinished, [weak](const core::Notification&) {
    if (auto self = weak.lock()) self->animationWheel();
  });
  mScaleFixForiPhone4 = UIDeviceHardware::isSmallScreen() ? 0.8f : 1.0f;
  mPreBPM = MetronomeSettings::bpm();
  // The wheel starts where it was left, not at the tempo's bearing; only an angle no tempo can
  // have (inside the stop, or not a number) is brought back.
  const double stored = gGlobalInfo[kSettingMetronomeLastAngleOfWheel].doubleValue();
  mLastUseAngle = toRad(WheelScale::restAngleForStored(stored, mPreBPM));
  mAllAngle = mLastUseAngle;
  mLastAngle = mLastUseAngle;
  mDownAngle = 0;
  mMoveAngle = 0;
  initInfo();
  initSubviews();
}

void MetronomeWheelView::initInfo() {
  mCenterX = bounds().midX();
  mCenterY = bounds().midY();
}

void MetronomeWheelView::initSubviews() {
  mSubView = ui::make<ui::View>(bounds());
  mSubView->setBackgroundColor(gfx::Color::clear());
  mSubView->setTransform(gfx::AffineTransform::makeRotation(mLastUseAngle));
  mCircleView = ui::allocate<ui::ImageView>();
  mCircleView->initWithImage(ui::StretchableImage(loadImageWithName(kWheelImage)));
  const gfx::Size size = mCircleView->image().size();
  const float w = size.width * mScaleFixForiPhone4;
  const float h = size.height * mScaleFixForiPhone4;
  mCircleView->setFrame(gfx::Rect(mCenterX - w / 2, mCenterY - h / 2, w, h));
  // Touches go to the rotating layer, which the wheel watches.
  mCircleView->setUserInteractionEnabled(false);
  addSubview(mSubView);
  mSubView->addSubview(mCircleView);
}

float MetronomeWheelView::getAngleFromBPM(int bpm) { return WheelScale::getAngleFromBPM(bpm); }

float MetronomeWheelView::snapWithRad(float radians, bool andPlaySound) {
  const WheelScale::Snap s = WheelScale::snap(toDeg(radians), MetronomeSettings::bpm());
  gGlobalInfo.set(kSettingMetronomeBPM, core::Value(s.bpm));
  gGlobalInfo.set(kSettingMetronomeLastAngleOfWheel, core::Value::real32(s.restDegrees));
  // Every sample writes: crash-safe through the rename, without waiting for the disk.
  saveGlobalInfoOnly(core::AtomicFile::Sync::None);
  if (mPreBPM != s.bpm) {
    if (andPlaySound) playTickSound(0.1f);
    mPreBPM = s.bpm;
  }
  return toRad(s.restDegrees);
}

float MetronomeWheelView::snapWithRad(float radians) { return snapWithRad(radians, gGlobalInfo[kGeneralSoundEnable].boolValue()); }

std::optional<float> MetronomeWheelView::getAngleFromPoint(gfx::Point p) const {
  return WheelScale::bearing(p.x - mCenterX, mCenterY - p.y);
}

int MetronomeWheelView::getMoveType(gfx::Point current, gfx::Point previous, float currentBearing) {
  if (current.y < mCenterY) {
    if (previous.x < mCenterX && current.x >= mCenterX) ++mRotatedCircle;
    else if (current.x < mCenterX && previous.x >= mCenterX) --mRotatedCircle;
  }
  const float diff = currentBearing - mDownAngle;
  if (std::fabs(diff) > kPi) return diff < 0 ? 1 : -1;
  return 0;
}

void MetronomeWheelView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  mRotatedCircle = 0;
  mCanTouch = false;
  const ui::Touch* touch = touches.anyObject();
  if (!touch || touch->view() != mSubView.get()) return;
  const gfx::Point p = touch->locationInView(this);
  const auto b = getAngleFromPoint(p);
  if (!b) return;
  mDownAngle = *b;
  const float d = std::hypot(p.x - mCenterX, p.y - mCenterY);
  mCanTouch = d >= kTouchInnerRadius && d <= kTouchOuterRadius;
}

void MetronomeWheelView::touchesMoved(const ui::TouchSet& touches, const ui::Event&) {
  const ui::Touch* touch = touches.anyObject();
  if (!mCanTouch || !touch || touch->view() != mSubView.get()) return;
  const gfx::Point p = touch->locationInView(this);
  const auto b = getAngleFromPoint(p);
  // At the very centre there is no bearing: the sample is skipped, nothing is stored.
  if (!b) return;
  mMoveAngle = *b;
  if (getMoveType(p, touch->previousLocationInView(this), *b) != 0) mMoveAngle += 2 * kPi * static_cast<float>(mRotatedCircle);
  const float delta = mMoveAngle - mDownAngle;
  mAllAngle = WheelScale::turnWithStop(mAllAngle, delta);
  mDownAngle = mMoveAngle;
  const float rest = snapWithRad(mAllAngle);
  ui::View::beginAnimations("wheelDrag");
  ui::View::setAnimationDuration(0.2);
  ui::View::setAnimationBeginsFromCurrentState(true);
  mSubView->setTransform(gfx::AffineTransform::makeRotation(rest));
  ui::View::commitAnimations();
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateWhenFinishRotateWheel);
}

void MetronomeWheelView::turnLayerTo(float radians, double duration, const char* identifier) {
  ui::View::beginAnimations(identifier);
  ui::View::setAnimationDuration(duration);
  ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationDelegate(weakAs<ui::AnimationDelegate>());
  mSubView->setTransform(gfx::AffineTransform::makeRotation(radians));
  ui::View::commitAnimations();
}

void MetronomeWheelView::animationWheel() {
  mLastAngle = mAllAngle;
  // The clamped reader: a hand-edited tempo turns the wheel to a tempo it can show.
  mAllAngle = toRad(getAngleFromBPM(MetronomeSettings::bpm()));
  const WheelScale::TurnPlan plan = WheelScale::planTurn(mLastAngle, mAllAngle);
  mIsTwoPhases = plan.twoPhases;
  mPhase2Duration = static_cast<float>(plan.phase2Seconds);
  if (plan.twoPhases) {
    turnLayerTo(0, plan.phase1Seconds, "wheelPhase1");
  } else {
    turnLayerTo(snapWithRad(mAllAngle, false), plan.phase1Seconds, "wheelTurn");
  }
}

void MetronomeWheelView::phase2() {
  mIsTwoPhases = false;
  turnLayerTo(snapWithRad(mAllAngle, false), mPhase2Duration, "wheelPhase2");
}

void MetronomeWheelView::animationDidStop(const std::string& identifier, bool finished, void*) {
  // A phase one cut short by a drag or a newer turn leaves the wheel to that one.
  if (identifier == "wheelPhase1" && finished && mIsTwoPhases) phase2();
}

void MetronomeWheelView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const float s = mScaleFixForiPhone4;
  const gfx::Rect wheel = mCircleView->frame();
  const float lineWidth = static_cast<float>(scaled("METRONOME_WHEEL_LINE_WIDTH", s));
  const gfx::Point c(mCenterX, mCenterY);

  // White ring around the wheel.
  const float grow = static_cast<float>(scaled("METRONOME_HAND_AND_WHITE_CIRCLE_SPACE", s));
  const gfx::Rect ring(wheel.origin.x - grow, wheel.origin.y - grow, wheel.size.width + 2 * grow,
                       wheel.size.height + 2 * grow);
  canvas.setStrokeColor(kWhite);
  canvas.setLineWidth(lineWidth);
  canvas.strokeEllipse(ring);
  const float r1 = ring.size.width / 2;

  // Blue arcs over the tempo names' spans, none over the stop.
  const float ra = mCircleView->bounds().size.height / 2 - static_cast<float>(scaled("METRONOME_HAND_AND_BLUE_CIRCLE_SPACE", s));
  canvas.setStrokeColor(kBlue);
  const int spans[] = {99, 189, 207, 234, 306, 333, 405, 432, 441};
  for (std::size_t i = 0; i + 1 < std::size(spans); ++i) {
    canvas.beginPath();
    canvas.arc(c, ra, toRad(spans[i] + 1), toRad(spans[i + 1] - 1));
    canvas.stroke();
  }

  // Marks and numbers every 9°; each number lands at the bearing its tempo takes.
  canvas.save();
  canvas.setStrokeColor(kWhite);
  canvas.setLineWidth(2);
  const float r2 = r1 + static_cast<float>(scaled("METRONOME_WHEEL_VALUE_LINE_LENGTH", s));
  const float r3 = r2 + static_cast<float>(scaled("METRONOME_WHEEL_VALUE_LINE_AND_VALUE_NAME_SPACE", s));
  const gfx::Font numberFont("EurostileLT", static_cast<float>(scaled("METRONOME_WHEEL_TEMPO_VALUE_FONT_SIZE", s)));
  const std::vector<std::string> labels = scaleLabels();
  for (int k = 0; k <= 40 && k < static_cast<int>(labels.size()); ++k) {
    const float a = toRad(9.0 * k);
    const float ca = std::cos(a), sa = std::sin(a);
    canvas.strokeLine({mCenterX - r1 * ca, mCenterY - r1 * sa}, {mCenterX - r2 * ca, mCenterY - r2 * sa});
    const std::string& label = labels[static_cast<std::size_t>(k)];
    if (label.empty()) continue;
    const gfx::Size size = numberFont.measure(label);
    // Marks are symmetric about the horizontal, so they may run either way; the labels go down
    // from 9 o'clock, where the tempos fall.
    const gfx::Point topLeft(mCenterX - ca * (r3 + size.width / 2) - size.width / 2,
                             mCenterY + sa * (r3 + size.height / 2) - size.height / 2);
    canvas.setFillColor(kNumber);
    canvas.drawText(label, topLeft, numberFont);
  }
  canvas.restore();

  // The tempo names along their arcs.
  const gfx::Font nameFont("Arial Rounded MT Bold", static_cast<float>(scaled("METRONOME_TEMPO_NAME_FONT_SIZE", s)));
  const float h = nameFont.measure("ABCDEF").height;
  const float d = nameFont.descender();
  canvas.save();
  canvas.setFillColor(kBlue);
  canvas.translate(bounds().midX(), bounds().midY());
  struct Name {
    const char* text;
    int begin, end;
    float radius;
    bool clockwise;
    int alignment;
  };
  const Name names[] = {
      {"PRESTO", 432, 405, ra + h + d, false, 1},     {"PRESTISSIMO", 441, 396, ra + d, false, 0},
      {"LARGO", 189, 99, ra + h + d, false, 1},        {"ANDANTE", 234, 306, ra - d, true, 1},
      {"MODERATO", 306, 333, ra - d, true, 1},         {"ALLEGRO", 333, 405, ra - h - d, true, 1},
      {"LARGHETTO", 189, 207, ra - h - d, true, 1},    {"ADAGIO", 207, 234, ra - d, true, 1},
  };
  for (const Name& n : names) drawString(n.text, canvas, toRad(n.begin), toRad(n.end), n.radius, n.clockwise, n.alignment, nameFont);
  canvas.restore();
}

void MetronomeWheelView::drawString(const std::string& text, gfx::Canvas& canvas, float beginAngle, float endAngle,
                                    float radius, bool clockwise, int alignment, const gfx::Font& font) {
  if (text.empty() || !(radius > 0)) return;
  std::vector<float> steps;
  float width = 0;
  for (char ch : text) {
    const float w = font.measure(std::string_view(&ch, 1)).width;
    steps.push_back(2 * std::atan((w / 2) / radius));
    width += steps.back();
  }
  float theta = 0;
  if (alignment == 0) theta = beginAngle;
  else if (alignment == 2) theta = clockwise ? endAngle - width : endAngle + width;
  else theta = clockwise ? (beginAngle + endAngle - width) / 2 : (beginAngle + endAngle + width) / 2;
  canvas.save();
  for (std::size_t i = 0; i < text.size(); ++i) {
    canvas.save();
    canvas.translate(radius * std::cos(theta), radius * std::sin(theta));
    // On a y-down canvas these turns stand each letter upright, its foot towards the centre on the
    // upper half (clockwise text) and away from it on the lower half.
    canvas.rotate(clockwise ? theta + kPi / 2 : theta - kPi / 2);
    canvas.drawTextAtBaseline(std::string_view(&text[i], 1), {0, 0}, font);
    canvas.restore();
    theta += clockwise ? steps[i] : -steps[i];
  }
  canvas.restore();
}
