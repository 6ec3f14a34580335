// TooltipView: the label decides the bubble's size.
#include "Common/TooltipView.h"

#include <vector>

#include "App/Dimens.h"

// Builds help bubbles and takes them down again. addTooltips hands out consecutive tags and calls
// addTooltip, which initialises a bubble, tags it and attaches it to the parent. Initialisation
// works from the inside out: the label is fitted to its text, the bubble is sized around the
// label, and only then is it placed, because placement reads the bubble's size. Removal relies on
// tag and type alone, so no list of open bubbles is kept.
void TooltipView::initWithMessage(const std::string& message, std::int32_t anchorType, float anchorPos,
                                  gfx::Point position) {
  UIBorderView::initWithFrame(gfx::Rect::zero(), anchorType, anchorPos);
  setUserInteractionEnabled(false);

  auto label = ui::make<ui::Label>(gfx::Rect::zero());
  label->setBackgroundColor(gfx::Color::clear());
  label->setFont(gfx::Font("EurostileLT", static_cast<float>(dimenInt("TOOLTIP_MESSAGE_FONT_SIZE"))));
  label->setTextColor(gfx::Color::white());
  label->setNumberOfLines(0);
  label->setLineBreakMode(gfx::LineBreakMode::WordWrap);
  label->setTextAlignment(gfx::TextAlignment::Left);
  label->setText(message);
  label->sizeToFit();
  const float inset = getContentCapSize();
  label->setFrame({{inset, inset}, label->bounds().size});
  mMessageLabel = label;
  addSubview(label);

  const gfx::Size text = label->bounds().size;
  // An inset on both sides: a 100 by 20 text with inset 8 gives a 116 by 36 bubble.
  setFrame({frame().origin, {text.width + 2 * inset, text.height + 2 * inset}});
  setAnchorPosition(position);
}

namespace {
void collectTooltips(ui::View& view, std::vector<std::shared_ptr<ui::View>>& out) {
  for (const auto& child : view.subviews()) {
    const int tag = child->tag();
    // Tags 9981 to 9990 qualify, and the cast spares other views that carry one of them.
    if (tag >= kFirstTooltipTag && tag < kFirstTooltipTag + kTooltipTagCount &&
        dynamic_cast<TooltipView*>(child.get())) {
      out.push_back(child);
    }
    collectTooltips(*child, out);
  }
}
}  // namespace

void TooltipView::removeTooltips(ui::View& root) {
  std::vector<std::shared_ptr<ui::View>> found;
  // Collected first and detached afterwards, so no child list changes while it is being walked.
  collectTooltips(root, found);
  for (const auto& v : found) v->removeFromSuperview();
}

std::shared_ptr<TooltipView> TooltipView::addTooltip(ui::View& parent, int tag, const std::string& message,
                                                     std::int32_t anchorType, float anchorPos, gfx::Point position) {
  auto tooltip = ui::allocate<TooltipView>();
  tooltip->initWithMessage(message, anchorType, anchorPos, position);
  tooltip->setTag(tag);
  parent.addSubview(tooltip);
  return tooltip;
}

void TooltipView::addTooltips(ui::View& parent, std::span<const Tip> tips) {
  int tag = kFirstTooltipTag;
  for (const Tip& t : tips) addTooltip(parent, tag++, t.text, t.anchor, t.position, t.tip);
}
