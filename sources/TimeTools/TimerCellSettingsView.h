// One timer's settings page: its name, default duration, repeat, alarm sound with loop, and the
// message of its notification, all kept in that timer's own dictionary.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Common/UIView_Settings.h"
#include "Platform/Core/Value.h"

class UICustomSwitch;
class UICustomTextField;
class UICustomTextView;

namespace ui {
class Control;
class Label;
class TextField;
class TextView;
}  // namespace ui

class TimerCellSettingsView : public UIView_Settings {
 public:
  static constexpr int kNameFieldTag = 1111;
  static constexpr int kMessageEditorTag = 1112;
  static constexpr float kMessageRowHeight = 90;
  static constexpr float kEditingLift = 320;
  static constexpr float kEditingGrowth = 100;
  static constexpr double kEditingSlide = 0.3;
  static constexpr const char* kDurationTip = "This will be the default value when tapped\n on \"Reset to default\" button.";

  enum Section { kSectionName = 0, kSectionDuration, kSectionRepeat, kSectionSound, kSectionMessage, kSectionCount };

  // Edits the timer gCurrentTimerCell names (read while the page is built).
  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return kSectionCount; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> tableViewViewForFooterInSection(ui::TableView& tableView, int section) override;
  float tableViewHeightForFooterInSection(ui::TableView& tableView, int section) override;
  float tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  void onRepeatSwitch(ui::Control& sender);
  void onAlarmRepeatSwitch(ui::Control& sender);
  void onClearTextField();
  void textFieldDidEndEditing(ui::Control& sender);
  bool textFieldShouldChange(const std::string& current, const std::string& proposed) const;
  // False for the line break that ends editing and for an edit past the limit.
  bool textViewShouldChange(ui::TextView& view, const std::string& proposed);
  void textViewDidBeginEditing();
  void textViewDidChange();
  void textViewDidEndEditing(ui::TextView& view);

  // ---- for checks ----
  std::int32_t timerIndex() const { return mTimerIndex; }
  UICustomTextField* nameField() const { return mTextField.lock().get(); }
  UICustomTextView* messageEditor() const { return mMessageEditor.lock().get(); }
  ui::Label* limitLabel() const { return mLimitLabel.get(); }
  // The alarm sound as the row shows it: no extension, every word capitalised.
  static std::string soundDisplayName(const std::string& file);

 private:
  core::Value& info();
  void slideForEditing(bool up);

  std::int32_t mTimerIndex = 0;
  std::weak_ptr<UICustomSwitch> mRepeatSwitch;
  std::weak_ptr<UICustomSwitch> mAlarmRepeatSwitch;
  std::weak_ptr<UICustomTextView> mMessageEditor;
  std::shared_ptr<ui::Label> mLimitLabel;
  std::weak_ptr<UICustomTextField> mTextField;
  core::Subscription mChoiceObserver;
  bool mSlidUp = false;
};
