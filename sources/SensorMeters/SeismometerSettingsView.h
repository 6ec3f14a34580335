// The seismometer's settings page: the graph's scale, the update frequency, the alarm's
// sensitivity and sound, and the time marks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Common/UIView_Settings.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Control.h"

// Presents the seismometer's options as a four-section table that answers the table's queries
// itself, while changes to the frequency slider and the timeline switch arrive through control
// handlers. The table cells own those two controls and the view only holds weak references, so the
// view can outlive a control and must not assume it is still there.
class UICustomSlider;
class UICustomSwitch;

class SeismometerSettingsView : public UIView_Settings {
 public:
  // Section numbers run from 0 without gaps and stay below the 4 returned by
  // numberOfSectionsInTableView, so a new section needs that count raised too.
  static constexpr int kSectionGraph = 0;
  static constexpr int kSectionFrequency = 1;
  static constexpr int kSectionAlert = 2;
  static constexpr int kSectionTimeline = 3;

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;
  void refreshData() override;
  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 4; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void onFrequencyChanged(ui::Control& slider);
  void toogleTimeline(ui::Control& toggle);

  // "alarm 3.wav" reads "Alarm 3".
  static std::string soundName(const std::string& file);

  // Null while no slider exists, for example once its cell has been released, so check the result
  // before use.
  std::shared_ptr<UICustomSlider> frequencySlider() const { return mFrequencyCtrl.lock(); }
  std::shared_ptr<UICustomSwitch> timelineSwitch() const { return mTimelineToogle.lock(); }

 private:
  std::shared_ptr<UITableViewCellCustom> makePickerRow(const ui::IndexPath& indexPath, const char* title);
  void openPicker(std::int32_t type, const char* title);

  // Owned by their table cells.
  std::weak_ptr<UICustomSlider> mFrequencyCtrl;
  std::weak_ptr<UICustomSwitch> mTimelineToogle;
  core::Subscription mAxisSettingObserver;
};
