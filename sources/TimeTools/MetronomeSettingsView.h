// The metronome's settings page: the beat flash on or off and on which beats, and the sounds of
// the first beat, the main beats and the subdivision clicks (chosen in the option picker).
#pragma once

#include <cstdint>
#include <string>

#include "Common/UICustomSwitch.h"
#include "Common/UIView_Settings.h"
#include "Platform/Core/NotificationCenter.h"

class MetronomeSettingsView : public UIView_Settings {
 public:
  static constexpr int kSectionFlash = 0;
  static constexpr int kSectionSound = 1;
  static constexpr std::int32_t kFlashTypePickerType = 25;
  // First beat, main beat and subdivision: 26, 27, 28.
  static constexpr std::int32_t kFirstSoundPickerType = 26;

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;

  // A stored sound file as the row shows it: no extension, every word capitalised.
  static std::string soundDisplayName(const std::string& file);

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 2; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  void toogleFlash(ui::Control& sender);

  UICustomSwitch* flashToogle() const { return mFlashToogle; }

 private:
  void setFlashRowCount(bool enabled);
  void openPicker(std::int32_t type, const char* title);

  // Owned by its cell.
  UICustomSwitch* mFlashToogle = nullptr;
  core::Subscription mSoundChosen;
};
