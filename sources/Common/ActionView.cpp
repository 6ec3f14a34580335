// ActionView: one button per title, reported by index.
#include "Common/ActionView.h"

#include <cmath>

#include "Common/ActionPanelLayout.h"
#include "Common/Extensions/ImageExtensions.h"
#include "App/Dimens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Touch.h"

// Builds one button per title and turns taps into an index for the delegate. The titles have to be
// stored before initSubviewsOfBorderView runs, since it reads them to make the buttons. Button
// taps and taps on the panel itself both end in report, which does nothing once the delegate is
// gone.
void ActionView::initWithFrame(const gfx::Rect& frame, int leftMargin, int rightMargin, gfx::Point anchorPoint,
                               std::vector<std::string> titles) {
  mTitleList = std::move(titles);
  BaseActionView::initWithFrame(frame, leftMargin, rightMargin, anchorPoint);
}

std::vector<std::string> ActionView::getStandardActionTitles() {
  return {"Export Data via Email", "Clear Graph", "Close"};
}

void ActionView::initSubviewsOfBorderView() {
  const float corner = mBorderView->getCornerCapSize();
  // Converting a float outside the int range is undefined, so a huge corner size counts as 0; NaN
  // fails the comparison and does too.
  const int c = std::fabs(corner) < 1e6f ? static_cast<int>(corner) : 0;
  const gfx::Image picture = loadImageWithName("button_general.png");
  const gfx::Size size = picture.size();
  // The caps end at the picture's middle, in whole points: a width of 25 gives 12.
  const ui::StretchableImage background(picture, std::trunc(size.width / 2), std::trunc(size.height / 2));
  const int space = dimenInt("ACTION_VIEW_SPACE_BTW_BUTTONS");
  const gfx::Font font = gfx::Font::boldSystemFont(static_cast<float>(dimenInt("ACTION_VIEW_FONT_SIZE")));
  const ActionPanelLayout layout{mWidth, mLeftMargin, mRightMargin, mArrowPosition};
  for (size_t i = 0; i < mTitleList.size(); ++i) {
    auto button = ui::make<ui::Button>(layout.buttonFrame(static_cast<int>(i), c, size.height, space));
    // Tags start at 1 and onClick takes the 1 off again, so the first title is reported as 0.
    button->setTag(static_cast<int>(i) + 1);
    button->setBackgroundImage(background, ui::ControlStates::Normal);
    button->setTitle(mTitleList[i], ui::ControlStates::Normal);
    button->titleLabel().setFont(font);
    button->addTarget(this, &ActionView::onClick, ui::ControlEvent::TouchUpInside);
    mBorderView->addSubview(button);
  }
  gfx::Rect f = mBorderView->frame();
  // The height is measured from the children, so it can only be set after the last button is in;
  // the corner inset is repeated below it.
  f.size.height = static_cast<float>(getMaxYOfChildren() + c);
  mBorderView->setFrame(f);
}

void ActionView::report(std::int32_t actionId) {
  auto delegate = mDelegate.lock();
  if (!delegate) return;
  // The owner usually takes the panel away while it hears the report.
  auto keep = shared_from_this();
  delegate->actionView(*this, actionId);
}

void ActionView::onClick(ui::Control& button) { report(button.tag() - 1); }

void ActionView::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
  const ui::Touch* touch = touches.anyObject();
  // Only a touch that began on the panel itself counts, not one on the box or a button.
  if (!touch || touch->view() != this) return;
  // Without titles there is no last action to report.
  if (mTitleList.empty()) return;
  // With the three standard titles this reports 2, "Close".
  report(static_cast<std::int32_t>(mTitleList.size()) - 1);
}
