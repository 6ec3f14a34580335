// CustomAlertView: built hidden in the root view, shown with a pop, dismissed with a fade.
#include "Common/CustomAlertView.h"

#include <cmath>

#include "Common/AlertAnimations.h"
#include "Common/AlertLayout.h"
#include "Common/Extensions/ImageExtensions.h"
#include "App/Dimens.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"

namespace {

// The view the alert lays its veil over: the main window's root view. Before the delegate has
// made its window (and in tests of the kit alone) the key window stands for the main window.
ui::View* rootView() {
  // Each step can come up empty: with no application or window the result is null, and a window
  // without a root controller is itself the parent. The pointer is not owning.
  ui::Application* app = ui::Application::shared();
  if (!app) return nullptr;
  ui::Window* window = app->delegate() ? app->delegate()->window() : nullptr;
  if (!window) window = app->keyWindow();
  if (!window) return nullptr;
  if (ui::ViewController* root = window->rootViewController()) return root->view().get();
  return window;
}

}  // namespace

// The order counts: initSubviews makes one button per stored title and creates the label, and
// layoutSubviews measures the label, so the text must be set between them.
void CustomAlertView::initWithMessage(const std::string& message, const std::vector<std::string>& buttonTitles) {
  mTitles = buttonTitles;
  view()->setBackgroundColor(gfx::Color(0, 0, 0, 0.4f));
  view()->setHidden(true);
  initSubviews();
  mMessageLabel->setText(message);
  layoutSubviews();
}

void CustomAlertView::initSubviews() {
  // Without a root view the veil stays unattached with the frame it had, and the box is still
  // built inside it.
  const std::shared_ptr<ui::View>& veil = view();
  if (ui::View* root = rootView()) {
    root->addSubview(veil);
    veil->setFrame(root->bounds());
  }
  const float boxWidth = static_cast<float>(dimenInt("GENERAL_PICKER_WIDTH"));
  // The height of 1 is a placeholder until layoutSubviews sets the real frame. The width already
  // counts, since layoutSubviews reads it back as the box width.
  mAlertView = ui::make<UIBorderView>(gfx::Rect(0, 0, boxWidth, 1), 0, 0.0f);
  mAlertView->setUserInteractionEnabled(true);
  veil->addSubview(mAlertView);

  mMessageLabel = ui::make<ui::Label>(gfx::Rect::zero());
  mMessageLabel->setBackgroundColor(gfx::Color::clear());
  mMessageLabel->setFont(gfx::Font::boldSystemFont(static_cast<float>(dimenInt("ALERT_VIEW_MESSAGE_FONT_SIZE"))));
  mMessageLabel->setTextColor(gfx::Color::white());
  mMessageLabel->setNumberOfLines(0);
  mMessageLabel->setLineBreakMode(gfx::LineBreakMode::WordWrap);
  mMessageLabel->setTextAlignment(gfx::TextAlignment::Center);
  mAlertView->addSubview(mMessageLabel);

  const gfx::Image picture = loadImageWithName("button_general.png");
  const gfx::Size pictureSize = picture.size();
  const ui::StretchableImage background(picture, std::trunc(pictureSize.width / 2), std::trunc(pictureSize.height / 2));
  const gfx::Size buttonSize = AlertLayout::buttonSize(boxWidth, mAlertView->getCornerCapSize(), pictureSize.height);
  const gfx::Font buttonFont = gfx::Font::boldSystemFont(static_cast<float>(dimenInt("ALERT_VIEW_BUTTON_FONT_SIZE")));
  for (size_t i = 0; i < mTitles.size(); ++i) {
    auto button = ui::make<ui::Button>(gfx::Rect({0, 0}, buttonSize));
    // The tag ties a button to its title's index: layoutSubviews finds the buttons by it and
    // dismiss turns it back into the index.
    button->setTag(kFirstButtonTag + static_cast<int>(i));
    button->setBackgroundImage(background, ui::ControlStates::Normal);
    button->setTitle(mTitles[i], ui::ControlStates::Normal);
    button->setBackgroundColor(gfx::Color::clear());
    button->setTitleColor(gfx::Color::white(), ui::ControlStates::Normal);
    button->titleLabel().setFont(buttonFont);
    button->addTarget(this, &CustomAlertView::dismiss, ui::ControlEvent::TouchUpInside);
    mAlertView->addSubview(button);
  }
}

void CustomAlertView::layoutSubviews() {
  AlertLayout::Metrics m;
  m.boxWidth = mAlertView->bounds().size.width;
  m.topMargin = static_cast<float>(dimenInt("ALERT_VIEW_TOP_MARGIN"));
  m.messageButtonSpace = static_cast<float>(dimenInt("ALERT_VIEW_MESSAGE_AND_BUTTON_SPACE"));
  m.buttonButtonSpace = static_cast<float>(dimenInt("ALERT_VIEW_BUTTON_AND_BUTTON_SPACE"));

  // The width is what the message must fit; the height of 999 is only room for sizeToFit to
  // measure in. The final frame comes from AlertLayout below.
  mMessageLabel->setFrame({0, m.topMargin, AlertLayout::messageFitWidth(m), 999});
  mMessageLabel->sizeToFit();

  std::vector<ui::View*> buttons;
  // The search ends at the first missing tag, so the tags must run on without a gap.
  for (int i = 0;; ++i) {
    ui::View* b = mAlertView->viewWithTag(kFirstButtonTag + i);
    if (!b) break;
    buttons.push_back(b);
  }
  const gfx::Size buttonSize = buttons.empty() ? gfx::Size() : buttons.front()->bounds().size;
  const AlertLayout layout = AlertLayout::make(m, mMessageLabel->bounds().size, buttonSize,
                                               static_cast<int>(buttons.size()), view()->bounds().size);
  mMessageLabel->setFrame(layout.messageFrame);
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->setFrame(layout.buttonFrames[i]);
  mAlertView->setFrame(layout.boxFrame);
}

namespace {
// The alerts that are up, for closeAllWithoutAnswer; not owning.
std::vector<std::weak_ptr<CustomAlertView>>& alertsUp() {
  static std::vector<std::weak_ptr<CustomAlertView>> up;
  return up;
}
}  // namespace

void CustomAlertView::closeAllWithoutAnswer() {
  // The list is moved out first, so the loop works on its own copy whatever happens to the shared
  // one while alerts are taken down.
  auto up = std::move(alertsUp());
  alertsUp().clear();
  for (auto& weak : up) {
    if (auto alert = weak.lock()) {
      // Marks the fade as already handled, so a later alertDidFadeOut returns before it reaches
      // the delegate. The local alert pointer keeps the object alive once mSelf is reset.
      alert->mFadedOut = true;
      alert->mSelf.reset();
      alert->view()->removeFromSuperview();
    }
  }
}

void CustomAlertView::show() {
  // shared_from_this needs the alert to be owned by a shared_ptr already. From here the caller may
  // drop its own pointer.
  mSelf = std::static_pointer_cast<CustomAlertView>(shared_from_this());
  auto& up = alertsUp();
  // Fading out does not take an alert off this list, so entries of destroyed alerts are cleared
  // whenever another is shown.
  std::erase_if(up, [](const std::weak_ptr<CustomAlertView>& w) { return w.expired(); });
  up.push_back(mSelf);
  view()->setHidden(false);
  doPopInAnimation(*mAlertView);
  doFadeInAnimation(*view());
}

void CustomAlertView::dismiss(ui::Control& button) {
  if (mDismissing) return;
  mDismissing = true;
  // The third button has tag 1002, which gives index 2. The index is kept until the fade ends,
  // when the delegate is told.
  mClickedIndex = button.tag() - kFirstButtonTag;
  ui::View::beginAnimations("dismissed");
  ui::View::setAnimationBeginsFromCurrentState(true);
  // The end of the fade comes back through animationDidStop, which acts only on the name
  // "dismissed" given above.
  ui::View::setAnimationDelegate(std::dynamic_pointer_cast<ui::AnimationDelegate>(shared_from_this()));
  view()->setAlpha(0);
  ui::View::commitAnimations();
}

void CustomAlertView::animationDidStop(const std::string& identifier, bool, void*) {
  if (identifier == "dismissed") alertDidFadeOut();
}

void CustomAlertView::alertDidFadeOut() {
  // Lets the answer go out once at most, and not at all after closeAllWithoutAnswer.
  if (mFadedOut) return;
  mFadedOut = true;
  // Whatever the delegate does, this object lives until the end of this call.
  std::shared_ptr<CustomAlertView> keep = std::move(mSelf);
  // The delegate is held weakly, so it may be gone by now; the veil is removed either way. The
  // call comes before the removal, while the alert's view is still in place.
  if (auto delegate = mDelegate.lock()) delegate->alertView(*this, mClickedIndex);
  view()->removeFromSuperview();
}
