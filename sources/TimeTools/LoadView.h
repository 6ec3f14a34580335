// The setlist's load popup: the presets in a list, the one matching the current settings
// preselected; Load puts a preset into the settings, Delete removes one after a confirmation.
#pragma once

#include <array>
#include <memory>

#include "Common/BaseActionView.h"
#include "Common/CustomAlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

// Declares a popup for loading and deleting setlist presets, and the delegate that hears its
// outcome. The popup is data source and delegate of its own table and hears its own alert's
// answer, so these callbacks all work on the same selected row. Loading and cancelling are
// reported to the delegate, a deletion is not.
class LoadView;

class LoadViewDelegate {
 public:
  virtual ~LoadViewDelegate() = default;
  // True when a preset was loaded into the settings.
  virtual void loadView(LoadView& view, bool didChangedValue) = 0;
};

// Has to be owned by a shared_ptr: it hands out weak pointers to itself, and shared_from_this
// throws when there is no such owner.
class LoadView : public BaseActionView,
                 public ui::TableViewDataSource,
                 public ui::TableViewDelegate,
                 public CustomAlertViewDelegate {
 public:
  static constexpr int kDeleteTag = 1;
  static constexpr int kLoadTag = 2;
  static constexpr int kCancelTag = 3;
  static constexpr const char* kDeleteMessage = "This will delete this item\n from your setlist.\n\n Do you want to continue?";

  void initWithFrame(const gfx::Rect& frame, int leftMargin, int rightMargin, gfx::Point anchorPoint) override;
  void initInfo() override;
  void initSubviewsOfBorderView() override;
  void setDelegate(std::weak_ptr<LoadViewDelegate> delegate) { mDelegate = std::move(delegate); }

  int currentPresetIndex() const;
  void updateButtonState();
  void loadPreset();
  void delItem();
  void showAlert();
  void onClick(ui::Control& button);
  void alertView(CustomAlertView& alert, std::int32_t didDismissWithButtonIndex) override;

  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  float tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

  int rowSelect() const { return mRowSelect; }
  // Usable only once initSubviewsOfBorderView has made the table; before that the pointer is null.
  ui::TableView& tableView() const { return *mTableView; }
  // The tag must be 1 to 3, as it is turned into an array index unchecked: kLoadTag, 2, gives
  // mButtons[1].
  ui::Button& button(int tag) const { return *mButtons[static_cast<std::size_t>(tag - 1)]; }
  ui::Label& noticeLabel() const { return *mNoticeLabel; }
  // Null before showAlert and again once the alert has been answered.
  CustomAlertView* alert() const { return mAlertView.get(); }

 private:
  void report(bool changed);
  void showSelection();

  std::shared_ptr<ui::TableView> mTableView;
  std::array<std::shared_ptr<ui::Button>, 3> mButtons;
  // Row that Load and Delete act on; -1 stands for none, which is also what remains after the last
  // preset is deleted.
  int mRowSelect = -1;
  std::shared_ptr<ui::Label> mNoticeLabel;
  int mVisibleRowCount = 5;
  int mRowHeight = 0;
  std::shared_ptr<CustomAlertView> mAlertView;
  // Held weakly, so its owner must keep it alive; once it is gone, reports are dropped.
  std::weak_ptr<LoadViewDelegate> mDelegate;
};
