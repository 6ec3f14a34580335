// The option picker page: what a tap stores, which events follow in which order, the previews of
// the sound types, leaving with a choice still on its way, the check mark and the first row shown.
#include <functional>

#include "App/PickerTable.h"
#include "App/PickerView.h"
#include "App/SharedFunctions.h"
#include "Common/UITableViewCellCustom.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/UI/Button.h"
#include "SettingsTestSupport.h"

namespace settingstest {
namespace {

constexpr const char* kClose = kNotifyCloseUnitPicker;
constexpr const char* kUpdate = kNotifyUpdateSettingsChanged;
constexpr const char* kAxis = kUpdateAxisSetting;

class PickerViewTest : public SettingsTest {
 protected:
  // The heading flag is a global that one test turns off. Restoring it here also covers a test
  // that stops early on a failed assertion.
  void TearDown() override {
    gIsHeadingAvailable = true;
    SettingsTest::TearDown();
  }
  // Opens the picker by posting the open notification with the type and title. The settings screen
  // is created only when there is none yet, so a loop can call this repeatedly on the same screen.
  PickerView& openPicker(int type) {
    if (!screen) openScreen(-1);
    core::Value d = core::Value::emptyDictionary();
    d.set("pickerType", type);
    d.set("title", "Picker");
    core::NotificationCenter::defaultCenter().post(kNotifyOpenUnitPicker, d);
    // Lets the opening finish, so that the picker is the top page when it is looked up.
    advance(0.31);
    auto* picker = headAs<PickerView>();
    EXPECT_NE(picker, nullptr);
    return *picker;
  }
  // Records the events, each with the value stored under the type's key when it arrived.
  void recordWithValue(const PickerView& picker) {
    // The handlers keep a reference to the picker, so a test that opens several pickers has to
    // clear subscriptions before the next one. Otherwise old handlers would add their own entries
    // to the new events.
    for (const char* n : {kClose, kUpdate, kAxis}) {
      subscriptions.push_back(core::NotificationCenter::defaultCenter().addObserver(n, [this, &picker, n](auto&) {
        const core::Value* d = picker.table().targetDictionary();
        events.push_back(n);
        // A null value is recorded when there is no dictionary, which keeps seen the same length
        // as events.
        seen.push_back(d ? (*d)[picker.table().key()] : core::Value());
      }));
    }
  }
  // The check mark is the cell's accessory view. Rows scrolled out of sight are not examined, so
  // an empty result means that no visible row is checked.
  std::vector<UITableViewCellCustom*> checkedCells(PickerView& picker) {
    std::vector<UITableViewCellCustom*> out;
    for (const auto& p : picker.settingsTable()->indexPathsForVisibleRows()) {
      auto* cell = dynamic_cast<UITableViewCellCustom*>(picker.settingsTable()->cellForRowAtIndexPath(p));
      if (cell && cell->accessoryView()) out.push_back(cell);
    }
    return out;
  }
  // Runs in parallel with events: seen[i] is the stored value at the moment events[i] arrived.
  std::vector<core::Value> seen;
};

TEST_F(PickerViewTest, OrdinaryChoicesAreStoredAndClosePickerInTheirOrder) {
  struct Expect {
    std::vector<std::string> events;
    // The index of the first event that sees the new value.
    std::size_t storedFrom;
  };
  // Type 21 announces the change before storing it, so its first event still sees the old value
  // and storedFrom is 1. Type 29 closes first and then announces, type 24 reports the axis setting
  // and then closes, and for both of them the value is already there at the first event.
  auto expectFor = [](int type) -> Expect {
    if (type == 21) return {{kUpdate, kClose}, 1};
    if (type == 29) return {{kClose, kUpdate}, 0};
    if (type == 24) return {{kAxis, kClose}, 0};
    return {{kClose}, 0};
  };
  for (int type = 0; type < PickerTable::kTypeCount; ++type) {
    // Sound types keep the picker open and commit with a delay, so the expectations of this loop
    // do not fit them.
    if (PickerTable::isSoundType(type)) continue;
    SCOPED_TRACE(type);
    // Type 24 writes to the open timer, so the index has to name one that exists.
    gCurrentTimerCell = 4;
    PickerView& picker = openPicker(type);
    // For type 21 the last row must differ from the value stored before the tap, because its first
    // event is required to see something other than the new value.
    const int last = picker.table().rowCount() - 1;
    const core::Value expected = picker.table().valueForRow(last);
    recordWithValue(picker);
    tapRow(picker, {0, last});
    const Expect e = expectFor(type);
    EXPECT_EQ(events, e.events);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      // Checks both directions at once. With storedFrom = 1, event 0 must not see the new value
      // and event 1 must.
      EXPECT_EQ(seen[i] == expected, i >= e.storedFrom) << "event " << i;
    }
    const core::Value* d = picker.table().targetDictionary();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ((*d)[picker.table().key()], expected);
    // The closing slides the picker out; the page beneath is on top again.
    advance(0.31);
    EXPECT_EQ(stack().count(), 1u);
    subscriptions.clear();
    events.clear();
    seen.clear();
  }
}

TEST_F(PickerViewTest, TheDurationOfATimerIsWrittenToThatTimerOnly) {
  gCurrentTimerCell = 3;
  const core::Value before = gGlobalInfo;
  PickerView& picker = openPicker(24);
  EXPECT_EQ(picker.table().rowCount(), 17);
  tapRow(picker, {0, 11});
  // Row 11 is "1 hour" and is stored as the index 11. The neighbouring timer still holds its own
  // preset, 2.
  EXPECT_EQ(gTimerCellInfos[3][kSettingTimerDefaultDuration].intValue(), 11);
  EXPECT_EQ(gTimerCellInfos[2][kSettingTimerDefaultDuration].intValue(), 2);
  EXPECT_EQ(gGlobalInfo, before);
}

TEST_F(PickerViewTest, SoundChoicesAreStoredPreviewedAndKeepThePickerOpen) {
  struct Case {
    int type;
    int loops;  // -1: looping preview
  };
  // The alarm types 22, 23 and 30 loop their preview until something stops it, while the metronome
  // beats 26 to 28 play once. Row 1 is a sound file for all six, since "No sound" is at row 0
  // where a type has it.
  for (Case c : {Case{22, -1}, Case{23, -1}, Case{26, 0}, Case{27, 0}, Case{28, 0}, Case{30, -1}}) {
    SCOPED_TRACE(c.type);
    PickerView& picker = openPicker(c.type);
    record({kClose, kUpdate, kAxis});
    // Drops the sounds from opening the page, so that the plays counted below come from this tap
    // alone.
    fakes.audio->clearEvents();
    tapRow(picker, {0, 1});
    // Committed 0.1 s after the tap.
    EXPECT_TRUE(events.empty());
    advance(0.1);
    const core::Value entry = picker.table().valueForRow(1);
    EXPECT_EQ((*picker.table().targetDictionary())[picker.table().key()], entry);
    // kAxis arrives alone. The missing kClose is what sets these types apart from the ordinary
    // ones.
    EXPECT_EQ(events, std::vector<std::string>{kAxis});
    const auto plays = sounds(dev::AudioEvent::Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, PickerTable::soundFolder(c.type) + "/" + entry.stringValue());
    EXPECT_EQ(plays[0].loops, c.loops);
    ASSERT_EQ(checkedCells(picker).size(), 1u);
    EXPECT_EQ(checkedCells(picker)[0]->textLabel().text(), picker.table().labels()[1]);
    // Gives a late closing time to happen before the picker is checked to be still on top.
    advance(0.5);
    EXPECT_EQ(head(), &picker);
    // Back stops a looping preview and lets a beat play out.
    fakes.audio->clearEvents();
    screen->onBack();
    // A looping preview would go on after the page is gone, so leaving has to stop it exactly
    // once.
    EXPECT_EQ(sounds(dev::AudioEvent::Kind::Stop).size(), c.loops < 0 ? 1u : 0u);
    advance(0.31);
    subscriptions.clear();
    events.clear();
  }
}

TEST_F(PickerViewTest, NoSoundStopsThePreviewAndIsStored) {
  PickerView& picker = openPicker(30);
  // Starts a looping preview first, as otherwise the choice of "No sound" would have nothing to
  // stop.
  tapRow(picker, {0, 2});
  advance(0.1);
  fakes.audio->clearEvents();
  tapRow(picker, {0, 0});
  advance(0.1);
  EXPECT_EQ(gGlobalInfo[kSettingTeslameterAlertSound].stringValue(), "No sound");
  EXPECT_EQ(sounds(dev::AudioEvent::Kind::Stop).size(), 1u);
  EXPECT_TRUE(sounds(dev::AudioEvent::Kind::Play).empty());
}

TEST_F(PickerViewTest, LeavingBeforeTheCommitDropsItAndPlaysNothing) {
  for (bool done : {false, true}) {
    SCOPED_TRACE(done ? "done" : "back");
    const std::string before = gGlobalInfo[kSettingSeismometerAlarmSound].stringValue();
    PickerView& picker = openPicker(22);
    fakes.audio->clearEvents();
    tapRow(picker, {0, 0});
    // Half of the 0.1 s delay, so the choice is made but not yet committed when the page is left.
    advance(0.05);
    if (done) screen->onDone(); else screen->onBack();
    // Runs well past the moment of the commit. A timer that was still alive would store the value
    // and play the sound in this time.
    advance(0.5);
    EXPECT_TRUE(sounds(dev::AudioEvent::Kind::Play).empty());
    EXPECT_EQ(gGlobalInfo[kSettingSeismometerAlarmSound].stringValue(), before);
    screen->view()->removeFromSuperview();
    // openPicker creates a screen only when this pointer is empty, so dropping it gives the second
    // round a fresh one.
    screen.reset();
  }
}

TEST_F(PickerViewTest, TheStoredRowIsCheckedAndShownAtTheTop) {
  gCurrentTimerCell = 0;
  gTimerCellInfos[0].set(kSettingTimerDefaultDuration, 12);
  PickerView& picker = openPicker(24);
  ui::TableView& t = *picker.settingsTable();
  // The top of row 12 should be at the top of the table, but a table cannot scroll past its end.
  // If fewer rows follow than fit on the page, the largest possible offset is expected instead.
  EXPECT_EQ(t.contentOffset().y, std::min(t.rectForRowAtIndexPath({0, 12}).minY(), t.maxContentOffset().y));
  EXPECT_GT(t.contentOffset().y, 0);
  ASSERT_EQ(checkedCells(picker).size(), 1u);
  EXPECT_EQ(checkedCells(picker)[0]->textLabel().text(), "2 hours");
}

TEST_F(PickerViewTest, AStoredValueOutOfRangeChecksNothingAndScrollsNowhere) {
  // 2147483647 is the largest int, for which row + 1 would overflow. For the text "zz" only the
  // scroll position is checked.
  for (const core::Value& bad : {core::Value(57), core::Value(-3), core::Value(2147483647), core::Value("zz")}) {
    gGlobalInfo.set(kSettingRulerPrimaryUnit, bad);
    PickerView& picker = openPicker(8);
    EXPECT_EQ(picker.settingsTable()->contentOffset().y, 0);
    if (!bad.isString()) {
      EXPECT_TRUE(checkedCells(picker).empty());
    }
    screen->onBack();
    advance(0.31);
  }
}

TEST_F(PickerViewTest, TrueNorthIsRefusedWhileTheHeadingMayNotBeUsed) {
  gIsHeadingAvailable = false;
  // Starts from row 1, magnetic north, so that a wrongly accepted tap on row 0 would show as a
  // changed value.
  gGlobalInfo.set(kSettingCompassHeadingType, 1);
  PickerView& picker = openPicker(31);
  auto* trueNorth = dynamic_cast<UITableViewCellCustom*>(picker.settingsTable()->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(trueNorth, nullptr);
  EXPECT_EQ(trueNorth->selectionStyle(), ui::TableViewCellSelectionStyle::None);
  tapRow(picker, {0, 0});
  EXPECT_EQ(gGlobalInfo[kSettingCompassHeadingType].intValue(), 1);
  EXPECT_EQ(head(), &picker);
  // The message is up.
  std::function<bool(ui::View&)> hasMessage = [&](ui::View& v) {
    if (auto* l = dynamic_cast<ui::Label*>(&v); l && l->text() == PickerView::kHeadingRefusal) return true;
    for (auto& s : v.subviews()) if (hasMessage(*s)) return true;
    return false;
  };
  EXPECT_TRUE(hasMessage(*window));
  // Its one button closes it.
  std::function<ui::Button*(ui::View&)> closeButton = [&](ui::View& v) -> ui::Button* {
    if (auto* b = dynamic_cast<ui::Button*>(&v); b && b->currentTitle() == "Close") return b;
    for (auto& s : v.subviews()) if (ui::Button* b = closeButton(*s)) return b;
    return nullptr;
  };
  ui::Button* close = closeButton(*window);
  ASSERT_NE(close, nullptr);
  tapView(*close);
  advance(1);
  EXPECT_FALSE(hasMessage(*window));
  EXPECT_EQ(gGlobalInfo[kSettingCompassHeadingType].intValue(), 1);
  // The compass reports the heading usable again: the row is lit without reopening.
  gIsHeadingAvailable = true;
  // Changing the flag alone tells the picker nothing. The notification makes it update its rows,
  // so the flag has to be set before the post.
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateCompassHeadingType);
  settle();
  // The cell is fetched again, because the update may have replaced the one found earlier.
  trueNorth = dynamic_cast<UITableViewCellCustom*>(picker.settingsTable()->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(trueNorth, nullptr);
  EXPECT_EQ(trueNorth->selectionStyle(), ui::TableViewCellSelectionStyle::Blue);
  EXPECT_EQ(trueNorth->textLabel().textColor().color(), gfx::Color::white());
}

}  // namespace
}  // namespace settingstest
