// The balloon of a timer whose time is up.
#include "TimeTools/TimerAlertView.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Label.h"
#include "TimeTools/TimerCell.h"

namespace {
// Builds, animates and dismisses the balloon that lies over a timer's row. Setup sizes the view
// from the row and the nine-patch picture's content margins, and layoutSubviews and drawRect share
// out the space inside. show() runs three scaling phases, each started by the end of the one
// before. A touch stops the alarm and starts hide(), whose completion gives the balloon back to
// its cell for removal. mHiding ties these together: once set, it ends the show phases and turns
// away a second hide.
constexpr const char* kFrameImage = "timer_alert_frame_ninepatch.png";
float dismissFontSize() { return static_cast<float>(dimenInt("TIMER_ALERT_DISMISS_FONT_SIZE")); }
gfx::AffineTransform scaled(float s) { return gfx::AffineTransform::makeScale(s, s); }
}  // namespace

void TimerAlertView::initWithTimerID(std::int32_t index, const std::shared_ptr<TimerCell>& cell) {
  mActiveIndex = index;
  mCell = cell;
  mContentSizes = getNinePatchContentSizes(loadImageWithName(kFrameImage));
  const float t = mContentSizes[1], b = mContentSizes[3];
  gfx::Rect frame(0, 0, 0, 0);
  if (cell) {
    const gfx::Rect row = cell->frame();
    const float width = cell->superview() ? cell->superview()->bounds().size.width : row.size.width;
    // The frame is grown by the picture's top and bottom margins so that its content area falls
    // exactly on the row. With a row at y 100, 80 high, and margins of 10 and 12, the balloon
    // starts at 90 and is 102 high, leaving 100 to 180 for content.
    frame = gfx::Rect(0, row.minY() - t, width, row.size.height + t + b);
  }
  BaseView::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setHidden(true);
  setTag(kFirstTag + index);

  mMessageFont = gfx::Font::systemFont(static_cast<float>(dimenInt("TIMER_ALERT_MESSAGE_FONT_SIZE")));
  mMessageLabel = ui::make<ui::Label>(gfx::Rect::zero());
  mMessageLabel->setBackgroundColor(gfx::Color::clear());
  mMessageLabel->setTextColor(gfx::Color(1.0f, 0.8f, 0.4f, 1));
  mMessageLabel->setFont(mMessageFont);
  mMessageLabel->setTextAlignment(gfx::TextAlignment::Center);
  mMessageLabel->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
  mMessageLabel->setNumberOfLines(kMaxMessageLines);
  addSubview(mMessageLabel);
  updateContents();
  setNeedsLayout();
}

bool TimerAlertView::indexInRange() const { return mActiveIndex >= 0 && mActiveIndex < gTimerCellCount; }

void TimerAlertView::updateContents() {
  if (!indexInRange() || mActiveIndex >= kMaxTimerCellCount) return;
  const std::string message = gTimerCellInfos[static_cast<std::size_t>(mActiveIndex)][kSettingTimerMessage].stringValue();
  mMessageLabel->setText(message.empty() ? kDefaultMessage : message);
}

void TimerAlertView::layoutSubviews() {
  if (!indexInRange()) return;
  const float l = mContentSizes[0], t = mContentSizes[1], r = mContentSizes[2], b = mContentSizes[3];
  const gfx::Size s = bounds().size;
  // Two dismiss-font heights are kept free below the message, because drawRect paints the dismiss
  // line itself at the bottom of the bounds.
  mMessageLabel->setFrame(gfx::Rect(l, t, s.width - l - r, s.height - t - b - 2 * dismissFontSize()));
}

void TimerAlertView::show() {
  setTransform(scaled(0.5f));
  setHidden(false);
  runShowPhase(1);
}

void TimerAlertView::runShowPhase(int phase) {
  static constexpr float kScales[] = {1.2f, 0.9f, 1.0f};
  static constexpr double kDurations[] = {kShowPhase1, kShowPhase2, kShowPhase3};
  // Phase 4 ends the chain here, and a hide that began meanwhile stops the bounce from scaling the
  // balloon up again.
  if (phase < 1 || phase > 3 || mHiding) return;
  std::weak_ptr<ui::View> weak = weak_from_this();
  const float scale = kScales[phase - 1];
  ui::View::animate(
      kDurations[phase - 1], 0, ui::AnimationOption::BeginFromCurrentState, [this, scale] { setTransform(scaled(scale)); },
      [weak, phase](bool finished) {
        auto self = std::dynamic_pointer_cast<TimerAlertView>(weak.lock());
        // An interrupted phase reports unfinished and starts no next one.
        if (self && finished) self->runShowPhase(phase + 1);
      });
}

void TimerAlertView::hide() {
  if (mHiding) return;
  mHiding = true;
  std::weak_ptr<ui::View> weak = weak_from_this();
  ui::View::animate(
      kHideDuration, 0, ui::AnimationOption::BeginFromCurrentState, [this] { setTransform(scaled(kHiddenScale)); },
      [weak](bool) {
        auto self = std::dynamic_pointer_cast<TimerAlertView>(weak.lock());
        if (!self) return;
        if (auto cell = self->mCell.lock()) {
          // The cell removes the balloon and clears its own pointer to it. With the cell gone, the
          // balloon has to remove itself.
          cell->alertDidDismiss(*self);
        } else {
          self->removeFromSuperview();
        }
      });
}

void TimerAlertView::onDismiss() {
  if (!indexInRange()) return;
  stopTimerAlarm(mActiveIndex);
  hide();
}

void TimerAlertView::touchesBegan(const ui::TouchSet&, const ui::Event&) { onDismiss(); }

void TimerAlertView::drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) {
  const gfx::Image ninePatch = loadImageWithName(kFrameImage);
  if (!ninePatch.isNull()) {
    // The picture without its one-pixel marker ring.
    gfx::Image image = imageByTrim1PixelBorder(ninePatch);
    // The cap sizes are read from the untrimmed picture, since its border ring carries the
    // nine-patch markers. Flipping the picture also exchanges the left and right caps: 20 and 8
    // become 8 and 20.
    NinePatchSizes caps = getNinePatchCapSizes(ninePatch);
    if (isMirrored()) {
      image = imageByHFlipping(image);
      std::swap(caps[0], caps[2]);
    }
    drawWith9PatchBitmap(canvas, image, caps, bounds());
  }
  (void)rect;
  const float f = dismissFontSize();
  const gfx::Size s = bounds().size;
  canvas.setFillColor(gfx::Color::white());
  canvas.drawText(kDismissText, gfx::Rect(0, s.height - 2 * f, s.width, 2 * f), gfx::Font::systemFont(f),
                  gfx::LineBreakMode::WordWrap, gfx::TextAlignment::Center);
}
