// The panel's table, its alert and the recommendation's sheet or mail.
#include "SensorMeters/SonoframeSettingsView.h"

#include "App/AppSharing.h"
#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SharedFunctions.h"
#include "App/SoundEffects.h"
#include "App/AppConfiguration.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/RatingPrompt.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/ViewController.h"

namespace {
// Runs a settings panel as a table for which this view is both data source and delegate. A tapped
// row leads to a confirming alert, the store's rating page or the share sheet, the last presented
// on the view's controller. Resetting is not done here: confirming the alert only posts a
// notification for others to act on. The sound setting is read again at each action, so a change
// takes effect at once.
void clickIfSoundOn() {
  if (gGlobalInfo[kGeneralSoundEnable].boolValue()) playClickSound();
}
// The strip's cell of each row.
int iconCell(int section, int row) {
  if (section == 0) return 1;
  if (section == 1) return row == 0 ? 3 : 4;
  return 5;
}
}  // namespace

// Every section other than 0 and 1 falls through to the version text. The texts, the icon cells,
// the row counts and the selection handler all use the same section and row numbers, so a new row
// has to be added in each of them.
std::string SonoframeSettingsView::rowText(int section, int row) {
  if (section == 0) return "Reset Decibel";
  if (section == 1) return row == 0 ? "Rate app" : "Share app";
  return appVersionString();
}

void SonoframeSettingsView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  setBackgroundColor(gfx::Color::white());
  initSubviews();
}

// The table gets weak references because this view owns it, and strong ones would form a cycle.
// Reloading comes last, when the heights, data source and delegate are in place.
void SonoframeSettingsView::initSubviews() {
  mTableView = ui::make<ui::TableView>();
  mTableView->initWithFrame(bounds(), ui::TableViewStyle::Plain);
  const float h = dimenFloat("SONOFRAME_SETTINGS_VIEW_ROW_HEIGHT");
  mTableView->setRowHeight(h);
  mTableView->setSectionHeaderHeight(h);
  mTableView->setSectionFooterHeight(0);
  mTableView->setDataSource(weakAs<ui::TableViewDataSource>());
  mTableView->setDelegate(weakAs<ui::TableViewDelegate>());
  addSubview(mTableView);
  mTableView->reloadData();
}

// Gives 1, 2 and 1 rows for sections 0 to 2 and none for other numbers.
int SonoframeSettingsView::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  return section == 1 ? 2 : (section == 0 || section == 2 ? 1 : 0);
}

float SonoframeSettingsView::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return dimenFloat("SONOFRAME_SETTINGS_VIEW_ROW_HEIGHT");
}

// The header label is built with the same dimension, so both must change together.
float SonoframeSettingsView::tableViewHeightForHeaderInSection(ui::TableView&, int) {
  return dimenFloat("SONOFRAME_SETTINGS_VIEW_ROW_HEIGHT");
}

std::shared_ptr<ui::View> SonoframeSettingsView::tableViewViewForHeaderInSection(ui::TableView& table, int section) {
  static const char* const kHeaders[] = {"  Settings", "  More", "  Version"};
  // Guards the lookup in the three titles below.
  if (section < 0 || section > 2) return nullptr;
  auto label = ui::make<ui::Label>(gfx::Rect{0, 0, table.bounds().size.width, dimenFloat("SONOFRAME_SETTINGS_VIEW_ROW_HEIGHT")});
  label->setBackgroundColor(gfx::Color::gray(0.85f));
  label->setTextColor(gfx::Color::black());
  label->setFont(gfx::Font::boldSystemFont(dimenFloat("SONOFRAME_SETTINGS_VIEW_FONT_SIZE")));
  label->setText(kHeaders[section]);
  return label;
}

std::shared_ptr<ui::TableViewCell> SonoframeSettingsView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                         const ui::IndexPath& ip) {
  // The identifier includes section and row, so a reused cell comes back to the position it was
  // made for.
  const std::string id = core::format("cellID_%d_%d", ip.section, ip.row);
  auto cell = table.dequeueReusableCellWithIdentifier(id);
  if (!cell) {
    cell = ui::allocate<ui::TableViewCell>();
    cell->initWithStyle(ui::TableViewCellStyle::Default, id);
  }
  cell->textLabel().setFont(gfx::Font::systemFont(dimenFloat("SONOFRAME_SETTINGS_VIEW_FONT_SIZE")));
  cell->textLabel().setText(rowText(ip.section, ip.row));
  const gfx::Image strip = loadImageWithName("sonoframe_settings_icons.png");
  // The strip holds square cells, so its height is also a cell's width: at a height of 60, the
  // cell for "Share app", number 4, starts at x = 240.
  const float side = strip.size().height;
  cell->imageView().setImage(imageInRect(strip, {side * iconCell(ip.section, ip.row), 0, side, side}));
  cell->imageView().setBackgroundColor(gfx::Color::clear());
  // The version row shows no highlight because selecting it has no action.
  cell->setSelectionStyle(ip.section == 2 ? ui::TableViewCellSelectionStyle::None : ui::TableViewCellSelectionStyle::Gray);
  return cell;
}

// The row is deselected first, so no highlight stays behind whichever branch follows.
void SonoframeSettingsView::tableViewDidSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
  table.deselectRowAtIndexPath(ip, true);
  if (ip.section == 0) {
    auto alert = ui::AlertView::make("Warning!", kResetMessage, {"OK", "Cancel"});
    // The alert may outlast the panel; with a weak pointer a late answer is dropped and the panel
    // is not kept alive.
    std::weak_ptr<SonoframeSettingsView> weak = std::static_pointer_cast<SonoframeSettingsView>(shared_from_this());
    alert->onClickedButton = [weak](ui::AlertView& a, int index) {
      if (auto self = weak.lock()) self->alertViewClickedButtonAtIndex(a, index);
    };
    alert->show();
  } else if (ip.section == 1 && ip.row == 0) {
    reviewOnStore();
  } else if (ip.section == 1 && ip.row == 1) {
    shareWithFriends();
  }
}

// Index 0 is "OK" by the order of the titles given when the alert was made, so reordering them
// would change which button resets. The click sounds for either answer.
void SonoframeSettingsView::alertViewClickedButtonAtIndex(ui::AlertView&, int index) {
  clickIfSoundOn();
  if (index == 0) core::NotificationCenter::defaultCenter().post(kNotifyResetDecibel);
}

void SonoframeSettingsView::reviewOnStore() {
  clickIfSoundOn();
  // The rating prompt is optional, and the store page is opened with or without it.
  if (auto& prompt = dev::Devices::current().ratingPrompt) prompt->openRatingPage();
  openStoreReviewPage(AppConfiguration::current().storeIdentifier);
}

void SonoframeSettingsView::shareWithFriends() {
  clickIfSoundOn();
  // Without a controller the tap gives only its click, as there is nothing to present on.
  if (ui::ViewController* presenter = getController()) presentAppShareSheet(*presenter);
}

// Asks whether mail can be sent before building a composer, and shows an alert when it cannot.
void SonoframeSettingsView::showMailComposer() {
  if (ui::MailComposeViewController::canSendMail()) {
    displayComposerSheet();
    return;
  }
  ui::AlertView::make(ui::MailComposeViewController::kFailureMessage,
                      "This device is not yet configured for sending emails.", {"OK"})
      ->show();
}

void SonoframeSettingsView::displayComposerSheet() {
  ui::ViewController* presenter = getController();
  if (!presenter) return;
  auto composer = std::make_shared<ui::MailComposeViewController>();
  // The delegate is passed weakly, so an open composer does not hold on to this panel.
  composer->setMailComposeDelegate(weakAs<ui::MailComposeDelegate>());
  composer->setSubject(appShareSubject());
  composer->setMessageBody("Check out this application:\n\n" + appStorePageAddress(), false);
  presenter->presentViewController(composer, true);
}

// The result is ignored: whatever the outcome, the composer is dismissed.
void SonoframeSettingsView::mailComposeController(ui::MailComposeViewController& controller, ui::MailComposeResult) {
  controller.dismissViewController(true);
}
