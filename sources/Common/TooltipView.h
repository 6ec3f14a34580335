// A help bubble: one white text in the speech-bubble frame, its arrow tip on a point next to the
// control it explains. It takes no touches, so the controls under it stay usable.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "Common/UIBorderView.h"
#include "Platform/UI/Label.h"

// The tools tag their i-th help bubble kFirstTooltipTag + i; hideHelp clears this range.
constexpr int kFirstTooltipTag = 9981;
constexpr int kTooltipTagCount = 10;

class TooltipView : public UIBorderView {
 public:
  // The bubble sized to its message (the message's own lines) and placed with its tip on position.
  void initWithMessage(const std::string& message, std::int32_t anchorType, float anchorPos, gfx::Point position);

  const ui::Label& messageLabel() const { return *mMessageLabel; }

  // Removes every help bubble tagged in the tooltip range anywhere under the view, however many
  // share a tag and whatever other views carry those tags; other views stay.
  static void removeTooltips(ui::View& root);
  // A bubble made with initWithMessage, tagged and added to parent; returned for callers that
  // keep it.
  static std::shared_ptr<TooltipView> addTooltip(ui::View& parent, int tag, const std::string& message,
                                                 std::int32_t anchorType, float anchorPos, gfx::Point position);

  // One bubble of a screen's help: its text, the edge its arrow is on, where along that edge
  // (0…1), and the point the arrow tip touches.
  struct Tip {
    const char* text;
    std::int32_t anchor;
    float position;
    gfx::Point tip;
  };
  // A screen's help: the bubbles added to parent in order, tagged kFirstTooltipTag, +1, ….
  static void addTooltips(ui::View& parent, std::span<const Tip> tips);

 private:
  std::shared_ptr<ui::Label> mMessageLabel;
};
