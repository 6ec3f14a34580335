// The general settings page: sound effects, help tooltips and auto-lock switches, and the wheel
// menu's orientation through the option picker.
#pragma once

#include <memory>
#include <string>

#include "Common/UICustomSwitch.h"
#include "Common/UIView_Settings.h"

class GeneralSettingsView : public UIView_Settings {
 public:
  static constexpr float kSwitchY = 2;

  void initWithFrame(const gfx::Rect& frame) override;

  void toogleSound(ui::Control& sender);
  void toogleHelp(ui::Control& sender);
  void toogleAutoLockScreen(ui::Control& sender);

  // The orientation row's detail: the label of kMenuOrientation's value.
  static std::string orientationLabel(std::int64_t value);

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 4; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // Held by their cells.
  UICustomSwitch* soundSwitch() const { return mSoundToogle; }
  UICustomSwitch* helpSwitch() const { return mHelpToogle; }
  UICustomSwitch* autoLockSwitch() const { return mAutoLockScreenToogle; }

 private:
  UICustomSwitch* mSoundToogle = nullptr;
  UICustomSwitch* mHelpToogle = nullptr;
  UICustomSwitch* mAutoLockScreenToogle = nullptr;
};
