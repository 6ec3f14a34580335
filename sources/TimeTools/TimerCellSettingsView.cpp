// One timer's settings page.
#include "TimeTools/TimerCellSettingsView.h"

#include <algorithm>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/UICustomSwitch.h"
#include "Common/UICustomTextField.h"
#include "Common/UICustomTextView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "TimeTools/MetronomeSettingsView.h"
#include "TimeTools/TimerDurationListView.h"
#include "TimeTools/TimerTextLimit.h"

namespace {

// Fills the settings table for one timer, fixed when the page is set up, and writes changes
// straight into that timer's entry in gTimerCellInfos. Switches store at once, while name and
// message are checked against a limit as they are typed and stored when editing ends. Duration and
// sound are not chosen here: their rows post a request for a picker, and kUpdateAxisSetting makes
// the page read its values again. Cells are built once and then refilled on each request, so setup
// belongs in the creation branches and values after them.
constexpr std::int32_t kAlarmSoundPicker = 23;
constexpr std::int32_t kDurationPicker = 24;

float fontSize(const char* key) { return static_cast<float>(dimenInt(key)); }
// The kit's edit boxes are light fields: white letters would vanish on them.
const gfx::Color kEditTextColor(0.1f, 0.12f, 0.15f, 1);

// The call returns no choice. It only posts the picker's type and title, and the page sees the
// outcome when it next reads the settings.
void openPicker(std::int32_t type, const char* title) {
  core::Dictionary d;
  d["pickerType"] = core::Value(type);
  d["title"] = core::Value(title);
  core::NotificationCenter::defaultCenter().post(kNotifyOpenUnitPicker, core::Value(std::move(d)));
}

std::shared_ptr<ui::Label> makeTipLabel(const gfx::Rect& frame, const std::string& text) {
  auto label = ui::make<ui::Label>(frame);
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextColor(gfx::Color::white());
  label->setFont(gfx::Font::systemFont(fontSize("SETTINGS_TIP_FONT_SIZE")));
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setNumberOfLines(0);
  label->setText(text);
  return label;
}

}  // namespace

std::string TimerCellSettingsView::soundDisplayName(const std::string& file) {
  return MetronomeSettingsView::soundDisplayName(file);
}

// There is no range check here: the clamp in initWithFrame keeps the index valid. The reference
// leads into the global table itself, so a set() on it changes the live settings.
core::Value& TimerCellSettingsView::info() { return gTimerCellInfos[static_cast<std::size_t>(mTimerIndex)]; }

void TimerCellSettingsView::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  // The index is copied once, so the page stays with its timer even if gCurrentTimerCell changes
  // later. A value of -1 becomes 0, and one past the end becomes the last entry.
  mTimerIndex = std::clamp<std::int32_t>(gCurrentTimerCell, 0, kMaxTimerCellCount - 1);
  // These counts must agree with the branches in tableViewCellForRowAtIndexPath, which returns
  // null for a row it does not know.
  sectionRows[kSectionName] = 1;
  sectionRows[kSectionDuration] = 1;
  sectionRows[kSectionRepeat] = 1;
  sectionRows[kSectionSound] = 2;
  sectionRows[kSectionMessage] = 1;
  observeCloseUnitPicker();
  // The handler captures a bare this, so the registration kept in mChoiceObserver must not outlast
  // the page.
  mChoiceObserver = core::NotificationCenter::defaultCenter().addObserver(
      kUpdateAxisSetting, [this](const core::Notification&) { refreshData(); });
  initSubviews();
}

void TimerCellSettingsView::initSubviews() {
  UIView_Settings::initSubviews();
  // The base class has to run first, as it provides the table used here.
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
}

std::shared_ptr<ui::View> TimerCellSettingsView::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  // The titles are looked up by section number, so their order must follow the kSection constants.
  static const char* kTitles[kSectionCount] = {"Timer Name", "Default Duration", "Repeat When Done", "Sound Notification",
                                               "Message Notification"};
  if (section < 0 || section >= kSectionCount) return nullptr;
  return makeSectionHeader(kTitles[section]);
}

float TimerCellSettingsView::tableViewHeightForFooterInSection(ui::TableView& tableView, int section) {
  // The duration tip needs more room than a plain footer: with headers 40 high it gets 60.
  if (section == kSectionDuration) return 1.5f * tableViewHeightForHeaderInSection(tableView, 1);
  // The footer with the character count is at least two tip font sizes high, so a size of 14 gives
  // no less than 28.
  if (section == kSectionMessage) return std::max(UIView_Settings::tableViewHeightForFooterInSection(tableView, section),
                                                  2 * fontSize("SETTINGS_TIP_FONT_SIZE"));
  return UIView_Settings::tableViewHeightForFooterInSection(tableView, section);
}

std::shared_ptr<ui::View> TimerCellSettingsView::tableViewViewForFooterInSection(ui::TableView& tableView, int section) {
  const float width = tableView.bounds().size.width;
  if (section == kSectionDuration) {
    return makeTipLabel(gfx::Rect(0, 0, width, tableViewHeightForFooterInSection(tableView, section)), kDurationTip);
  }
  if (section == kSectionMessage) {
    // The label is kept in a member because textViewDidChange updates it while the user types. Its
    // frame is set on every request, as it starts out empty.
    if (!mLimitLabel) mLimitLabel = makeTipLabel(gfx::Rect::zero(), "");
    mLimitLabel->setTextAlignment(gfx::TextAlignment::Left);
    mLimitLabel->setFrame(gfx::Rect(0, 0, width, tableViewHeightForFooterInSection(tableView, section)));
    mLimitLabel->setText(TimerTextLimit::charactersLeftText(info()[kSettingTimerMessage].stringValue()));
    return mLimitLabel;
  }
  return nullptr;
}

float TimerCellSettingsView::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& p) {
  return p.section == kSectionMessage ? kMessageRowHeight : getRowHeightWithIndexPath(p);
}

std::shared_ptr<ui::TableViewCell> TimerCellSettingsView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                         const ui::IndexPath& p) {
  std::shared_ptr<UITableViewCellCustom> cell = dequeueCell(tableView, p);
  const float tableWidth = tableView.bounds().size.width;
  // The field callbacks reach the page through this weak pointer, so they do not keep it alive.
  // Once it is gone, page() gives null, text changes are refused and the other callbacks do
  // nothing.
  std::weak_ptr<ui::View> weakPage = weak_from_this();
  auto page = [weakPage] { return std::dynamic_pointer_cast<TimerCellSettingsView>(weakPage.lock()); };

  if (p.section == kSectionName && p.row == 0) {
    // A reused cell already holds its field and button; adding them again would stack a second
    // pair on top.
    if (!cell) {
      cell = makeCell(p, false);
      cell->setPosition(kCellPositionEditBox, false);
      const float rowHeight = getRowHeightWithIndexPath(p);
      const float m = fontSize("SLIDER_ROW_WITH_LEFT_LABEL_RIGHT_MARGIN");
      const gfx::Image clear = loadImageWithName("settings_button_clear.png");
      const gfx::Size cs = clear.size();
      // The field takes what the left inset of 10, the right margin and the clear picture leave.
      // With a table 320 wide, m 10 and a picture 30 wide, the field is 270 wide and the button
      // runs from 280 to 310. A very narrow table gives zero, not a negative width.
      const float fieldWidth = std::max(0.0f, tableWidth - 10 - m - cs.width);
      auto field = ui::make<UICustomTextField>(gfx::Rect(10, 0, fieldWidth, rowHeight));
      field->setBackgroundColor(gfx::Color::clear());
      field->setTextColor(kEditTextColor);
      field->setFont(gfx::Font::systemFont(fontSize("TABLEVIEWCELL_FONT_SIZE")));
      field->setTag(kNameFieldTag);
      field->shouldChangeText = [page](ui::TextField& f, const std::string& proposed) {
        auto self = page();
        return self && self->textFieldShouldChange(f.text(), proposed);
      };
      field->shouldReturn = [](ui::TextField&) { return true; };
      field->addTarget(this, &TimerCellSettingsView::textFieldDidEndEditing, ui::ControlEvent::EditingDidEnd);
      cell->contentView().addSubview(field);
      // The clear button at the field's right end, always shown.
      auto clearButton = ui::make<ui::Button>(gfx::Rect(field->frame().maxX(), std::trunc((rowHeight - cs.height) / 2),
                                                        cs.width, cs.height));
      clearButton->setImage(clear, ui::ControlStates::Normal);
      clearButton->addTarget(this, &TimerCellSettingsView::onClearTextField, ui::ControlEvent::TouchDown);
      cell->contentView().addSubview(clearButton);
      mTextField = field;
    }
    // A name being typed is not stored yet, so refreshing the field during editing would throw it
    // away.
    if (auto field = mTextField.lock(); field && !field->isEditing()) field->setText(info()[kSettingTimerName].stringValue());
    return cell;
  }
  if (p.section == kSectionDuration && p.row == 0) {
    if (!cell) {
      cell = makeOpeningCell(p);
      cell->textLabel().setText("Duration");
    }
    const std::int32_t preset = TimerDurationListView::presetIndexOf(info()[kSettingTimerDefaultDuration]);
    // An index without a text shows as an empty detail.
    if (ui::Label* detail = cell->detailTextLabel()) detail->setText(TimerDurationListView::getStringIntervalFromIndex(preset).value_or(""));
    cell->setNeedsLayout();
    return cell;
  }
  if ((p.section == kSectionRepeat && p.row == 0) || (p.section == kSectionSound && p.row == 0)) {
    // Two switch rows share this branch; the flag picks the caption, the handler, the member and
    // the settings key, and all four must stay in step.
    const bool repeat = p.section == kSectionRepeat;
    if (!cell) {
      cell = makeCell(p, false);
      cell->textLabel().setText(repeat ? "Enable" : "Loop");
      auto toggle = ui::make<UICustomSwitch>(gfx::Rect(0, 2, 40, getRowHeightWithIndexPath(p) - 4));
      toggle->addTarget(this, repeat ? &TimerCellSettingsView::onRepeatSwitch : &TimerCellSettingsView::onAlarmRepeatSwitch,
                        ui::ControlEvent::ValueChanged);
      cell->setAccessoryView(toggle);
      (repeat ? mRepeatSwitch : mAlarmRepeatSwitch) = toggle;
    }
    if (auto* toggle = dynamic_cast<UICustomSwitch*>(cell->accessoryView())) {
      toggle->setOn(info()[repeat ? kSettingTimerRepeat : kSettingTimerAlarmSoundRepeat].boolValue(), false);
    }
    return cell;
  }
  if (p.section == kSectionSound && p.row == 1) {
    if (!cell) {
      cell = makeOpeningCell(p);
      cell->textLabel().setText("Sound");
    }
    if (ui::Label* detail = cell->detailTextLabel()) detail->setText(soundDisplayName(info()[kSettingTimerAlarmSound].stringValue()));
    cell->setNeedsLayout();
    return cell;
  }
  if (p.section == kSectionMessage && p.row == 0) {
    if (!cell) {
      cell = makeCell(p, false);
      cell->setPosition(kCellPositionTallEditBox, false);
      // The editor keeps 6 points free above and below, hence the 12 taken off the row height.
      auto editor = ui::make<UICustomTextView>(gfx::Rect(0, 6, tableWidth, kMessageRowHeight - 12));
      editor->setBackgroundColor(gfx::Color::clear());
      editor->setTextColor(kEditTextColor);
      editor->setFont(gfx::Font::systemFont(fontSize("TABLEVIEWCELL_FONT_SIZE")));
      editor->setTag(kMessageEditorTag);
      editor->shouldChangeText = [page](ui::TextView& v, const std::string& proposed) {
        auto self = page();
        return self && self->textViewShouldChange(v, proposed);
      };
      editor->onBeginEditing = [page](ui::TextView&) {
        if (auto self = page()) self->textViewDidBeginEditing();
      };
      editor->onTextChanged = [page](ui::TextView&) {
        if (auto self = page()) self->textViewDidChange();
      };
      editor->onEndEditing = [page](ui::TextView& v) {
        if (auto self = page()) self->textViewDidEndEditing(v);
      };
      cell->contentView().addSubview(editor);
      mMessageEditor = editor;
    }
    // The message follows the same rule as the name: it is stored only at the end of editing, so
    // text being typed must not be overwritten.
    if (auto editor = mMessageEditor.lock(); editor && !editor->isEditing()) {
      editor->setText(info()[kSettingTimerMessage].stringValue());
    }
    return cell;
  }
  return nullptr;
}

void TimerCellSettingsView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  playClickIfSelectable(tableView.cellForRowAtIndexPath(p));
  if (p.section == kSectionDuration && p.row == 0) {
    // The row only opens a picker, so it does not stay selected. Rows not handled here are worked
    // through their own switch or text box.
    tableView.deselectRowAtIndexPath(p, true);
    openPicker(kDurationPicker, "Timer Duration");
  } else if (p.section == kSectionSound && p.row == 1) {
    tableView.deselectRowAtIndexPath(p, true);
    openPicker(kAlarmSoundPicker, "Alarm Sound");
  }
}

void TimerCellSettingsView::onRepeatSwitch(ui::Control& sender) {
  if (auto* toggle = dynamic_cast<UICustomSwitch*>(&sender)) info().set(kSettingTimerRepeat, core::Value(toggle->isOn()));
}

void TimerCellSettingsView::onAlarmRepeatSwitch(ui::Control& sender) {
  if (auto* toggle = dynamic_cast<UICustomSwitch*>(&sender)) {
    info().set(kSettingTimerAlarmSoundRepeat, core::Value(toggle->isOn()));
  }
}

void TimerCellSettingsView::onClearTextField() {
  auto field = mTextField.lock();
  if (!field) return;
  // Only the field is emptied. The stored name stays until editing, which starts on the next line,
  // comes to an end.
  field->setText("");
  field->becomeFirstResponder();
}

bool TimerCellSettingsView::textFieldShouldChange(const std::string& current, const std::string& proposed) const {
  return TimerTextLimit::acceptsChange(current, proposed, TimerTextLimit::kNameLimit);
}

void TimerCellSettingsView::textFieldDidEndEditing(ui::Control& sender) {
  auto* field = dynamic_cast<ui::TextField*>(&sender);
  // Only the name field may write the name; any other sender is ignored.
  if (!field || field->tag() != kNameFieldTag) return;
  info().set(kSettingTimerName, core::Value(field->text()));
  // The name is stored before this post, because the page observes the same notification and its
  // refresh reads the name back from the settings.
  core::NotificationCenter::defaultCenter().post(kUpdateAxisSetting);
}

bool TimerCellSettingsView::textViewShouldChange(ui::TextView& view, const std::string& proposed) {
  const std::string& current = view.text();
  // The return key ends editing and adds no line.
  if (proposed == current + "\n" || (proposed == "\n" && !current.empty())) {
    // Giving up the focus ends editing, which leads to textViewDidEndEditing, where the message is
    // stored and the page slides back. Returning false keeps the line break out of the text.
    view.resignFirstResponder();
    return false;
  }
  return TimerTextLimit::acceptsChange(current, proposed, TimerTextLimit::kMessageLimit);
}

void TimerCellSettingsView::textViewDidBeginEditing() { slideForEditing(true); }

void TimerCellSettingsView::textViewDidChange() {
  if (auto editor = mMessageEditor.lock(); editor && mLimitLabel) {
    // The count comes from the editor's text, since the stored message is still the old one while
    // typing.
    mLimitLabel->setText(TimerTextLimit::charactersLeftText(editor->text()));
  }
}

void TimerCellSettingsView::textViewDidEndEditing(ui::TextView& view) {
  if (view.tag() == kMessageEditorTag) info().set(kSettingTimerMessage, core::Value(view.text()));
  // The page slides back whichever view ended editing; only the storing depends on the tag.
  slideForEditing(false);
}

void TimerCellSettingsView::slideForEditing(bool up) {
  // The growth below is added to the current bounds, so sliding twice the same way would change
  // the height twice. This check lets each up be matched by exactly one down.
  if (mSlidUp == up) return;
  mSlidUp = up;
  const gfx::AffineTransform base = mSettingsTable ? mSettingsTable->transform() : gfx::AffineTransform();
  // Sliding back uses the same amount with the opposite sign, so the height and centre return to
  // where they were.
  const float growth = up ? kEditingGrowth : -kEditingGrowth;
  ui::View::animate(kEditingSlide, [this, up, base, growth] {
    // Above the keyboard while the message is typed, and longer at the foot by as much.
    setTransform(up ? base.concat(gfx::AffineTransform::makeTranslation(0, -kEditingLift)) : base);
    const gfx::Rect b = bounds();
    const gfx::Point c = center();
    setBounds(gfx::Rect(b.minX(), b.minY(), b.size.width, b.size.height + growth));
    // Bounds grow evenly around the centre, so moving it by half the growth keeps the top edge in
    // place before the transform. A page 400 high centred at 200 that grows by 100 is centred at
    // 250, and its top stays at 0.
    setCenter({c.x, c.y + growth / 2});
  });
}
