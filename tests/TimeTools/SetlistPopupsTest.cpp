// The setlist's load and save popups as a user works them: the first start's list, the
// preselection, loading, deleting down to an empty list, saving under typed, blank and long
// names, and entries of a hand-edited file that cannot be played.
#include "Common/CustomAlertView.h"
#include "Common/CustomCell.h"
#include "MetronomeTestSupport.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "TimeTools/LoadView.h"
#include "TimeTools/SaveView.h"

namespace {

using namespace metrotest;

// Stands in as the delegate of both popups and notes each answer's flag in order, so a test can
// check how many answers came as well as their values.
struct Answers : LoadViewDelegate, SaveViewDelegate {
  void loadView(LoadView&, bool changed) override { answers.push_back(changed); }
  void saveView(SaveView&, bool changed) override { answers.push_back(changed); }
  std::vector<bool> answers;
};

// Works the popups through taps and the keyboard on a placed view, then checks the setlist in
// memory, the settings and the file. The row numbers in the tests count on the three seeded
// presets.
class SetlistPopupsTest : public MetronomePartTest {
 protected:
  void SetUp() override {
    MetronomePartTest::SetUp();
    // With no setlist file in place, loading seeds three presets and writes them, so rows 0 to 2
    // are filled before a popup opens.
    Setlist::load();
  }
  // Works for LoadView and SaveView alike, as both take the same frame setup and delegate. The
  // caller must remove an earlier popup itself before opening the next one.
  template <class Popup>
  std::shared_ptr<Popup> open() {
    auto view = std::make_shared<Popup>();
    view->initWithFrame(gfx::Rect(0, 60, 375, 560), 47, 48, {100, 90});
    view->setDelegate(answers);
    place(view);
    // Lays the popup out at once, so the taps that follow find its buttons at their final places.
    view->layoutIfNeeded();
    return view;
  }
  // Writes the tempo as a number and the rest as text. Loading a preset writes the tempo as text,
  // so a check against Value(100) or Value("90") also tells which of the two wrote it last.
  void setCurrent(int bpm, const char* meter, const char* note, const char* sub) {
    gGlobalInfo.set(kSettingMetronomeBPM, bpm);
    gGlobalInfo.set(kSettingMetronomeMeter, meter);
    gGlobalInfo.set(kSettingMetronomeSubBeat, note);
    gGlobalInfo.set(kSettingMetronomeSubdivision, sub);
  }
  static std::string rowText(LoadView& v, int row, int tag) {
    v.tableView().layoutIfNeeded();
    auto* cell = v.tableView().cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    auto* label = cell ? dynamic_cast<ui::Label*>(cell->viewWithTag(tag)) : nullptr;
    return label ? label->text() : "<none>";
  }
  // Taps the middle of the row's rectangle, which the table gives in its own coordinates and which
  // has to be converted first. The layout pass comes before that, so the rectangle fits the
  // current rows.
  void tapRow(LoadView& v, int row) {
    v.tableView().layoutIfNeeded();
    const gfx::Rect r = v.tableView().rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    tap(v.tableView().convertPointToView({r.midX(), r.midY()}, nullptr));
  }
  // Presses a button of the confirmation box and lets it fade out.
  void answerAlert(int index) {
    // The box tags its buttons upwards from kFirstButtonTag: index 0 confirms the deletion, index
    // 1 cancels it. A failed assertion here leaves this helper alone, and the calling test runs
    // on.
    ui::View* b = host->session().window()->viewWithTag(CustomAlertView::kFirstButtonTag + index);
    ASSERT_NE(b, nullptr);
    tap(*b);
    wait(1.5);
  }
  // Acts on the fixture's loadView, not on a popup passed in, so a test must assign that member
  // and have a row selected first.
  void deleteSelected() {
    tap(loadView->button(LoadView::kDeleteTag));
    wait(0.5);
    answerAlert(0);
  }
  // Reads the file afresh, so the tests see what was really written. A file that cannot be parsed
  // gives a default Value.
  core::Value fileList() const {
    return core::PropertyList::parseFile(Setlist::filePath()).value_or(core::Value());
  }

  // Shared by the popups a test opens, so their answers add up in one list: a load followed by a
  // cancel reads {true, false}.
  std::shared_ptr<Answers> answers = std::make_shared<Answers>();
  std::shared_ptr<LoadView> loadView;
};

// The seed "Song 1-60-3-4-1" is spread over three labels: the name, then "60 BPM, 3/4, ", then the
// subdivision as a figure letter, q for 1 and T for 3.
TEST_F(SetlistPopupsTest, FirstStartListsTheSeeds) {
  loadView = open<LoadView>();
  EXPECT_EQ(loadView->tableView().numberOfRowsInSection(0), 3);
  EXPECT_EQ(rowText(*loadView, 0, 1), "Song 1");
  EXPECT_EQ(rowText(*loadView, 0, 2), "60 BPM, 3/4, ");
  EXPECT_EQ(rowText(*loadView, 0, 3), "q");
  EXPECT_EQ(rowText(*loadView, 2, 3), "T");
  EXPECT_TRUE(loadView->noticeLabel().isHidden());
}

TEST_F(SetlistPopupsTest, PreselectsTheMatchAndLoadsIt) {
  // Matches the second seed in tempo, meter, note and subdivision, so the popup has to open with
  // row 1 selected.
  setCurrent(120, "6", "8", "2");
  loadView = open<LoadView>();
  EXPECT_EQ(loadView->rowSelect(), 1);
  EXPECT_EQ(loadView->tableView().indexPathForSelectedRow()->row, 1);
  EXPECT_TRUE(loadView->button(LoadView::kLoadTag).isEnabled());
  // Row 2 is "Song 3-90-1-2-3". Its four values must replace 120, 6, 8 and 2 in the settings, as
  // the text cut from the preset.
  tapRow(*loadView, 2);
  tap(loadView->button(LoadView::kLoadTag));
  EXPECT_EQ(answers->answers, std::vector<bool>{true});
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM], core::Value("90"));
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeMeter], core::Value("1"));
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeSubBeat], core::Value("2"));
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeSubdivision], core::Value("3"));
  // The load must also write the settings to disk, not just change them in memory.
  EXPECT_EQ(settingsOnDisk()[kSettingMetronomeBPM], core::Value("90"));
  loadView->removeFromSuperview();

  // No seed has 100 BPM in 4/4, so nothing is preselected and Load and Delete are disabled.
  setCurrent(100, "4", "4", "1");
  loadView = open<LoadView>();
  EXPECT_EQ(loadView->rowSelect(), -1);
  EXPECT_FALSE(loadView->tableView().indexPathForSelectedRow());
  EXPECT_FALSE(loadView->button(LoadView::kLoadTag).isEnabled());
  EXPECT_FALSE(loadView->button(LoadView::kDeleteTag).isEnabled());
  EXPECT_TRUE(loadView->button(LoadView::kCancelTag).isEnabled());
  // Load with nothing selected changes nothing.
  loadView->loadPreset();
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM], core::Value(100));
  tap(loadView->button(LoadView::kCancelTag));
  EXPECT_EQ(answers->answers, (std::vector<bool>{true, false}));
}

TEST_F(SetlistPopupsTest, DeletingDownToAnEmptyListThatStaysEmpty) {
  // Matches the last seed, so the first deletion takes the last row and the selection has to step
  // back from 2 to 1.
  setCurrent(90, "1", "2", "3");
  loadView = open<LoadView>();
  ASSERT_EQ(loadView->rowSelect(), 2);
  deleteSelected();
  EXPECT_EQ(Setlist::count(), 2);
  EXPECT_EQ(loadView->rowSelect(), 1);  // the new last row
  EXPECT_EQ(loadView->tableView().indexPathForSelectedRow()->row, 1);
  EXPECT_EQ(fileList().count(), 2u);
  // Cancelling the confirmation keeps the row.
  tap(loadView->button(LoadView::kDeleteTag));
  wait(0.5);
  answerAlert(1);
  EXPECT_EQ(Setlist::count(), 2);
  // Two deletions in a row need no tap between them, because a row stays selected as long as the
  // list has one.
  deleteSelected();
  deleteSelected();
  EXPECT_EQ(Setlist::count(), 0);
  EXPECT_EQ(loadView->rowSelect(), -1);
  EXPECT_FALSE(loadView->noticeLabel().isHidden());
  EXPECT_FALSE(loadView->button(LoadView::kDeleteTag).isEnabled());
  EXPECT_FALSE(loadView->button(LoadView::kLoadTag).isEnabled());
  // The file must hold an empty array rather than be missing: a missing file would bring the seeds
  // back at the next start.
  EXPECT_EQ(fileList(), core::Value::emptyArray());
  // The popup stayed open the whole time, answering nothing.
  EXPECT_TRUE(answers->answers.empty());
  // Deleting again touches nothing.
  loadView->delItem();
  EXPECT_EQ(fileList(), core::Value::emptyArray());
  // Drops the list in memory and reads the file again, as a new start would. A count of 3 here
  // would mean the seeds had returned.
  Setlist::reset();
  Setlist::load();
  EXPECT_EQ(Setlist::count(), 0);
}

TEST_F(SetlistPopupsTest, SavesTheCurrentPatternUnderItsName) {
  setCurrent(96, "4", "4", "1");
  auto save = open<SaveView>();
  // The proposed number is the list's length plus one, so three seeds give "My Song 4".
  EXPECT_EQ(save->textField().text(), "My Song 4");
  EXPECT_EQ(save->bpmDisplay().text(), "96 BPM");
  EXPECT_EQ(save->meterDisplay().text(), "4/4");
  EXPECT_EQ(save->subdivisionDisplay().text(), "q");
  tap(save->clearButton());
  EXPECT_EQ(save->textField().text(), "");
  // The name holds a hyphen, the character that also separates the fields, so the loading below
  // depends on parsing from the end.
  ui::Keyboard::shared().typeText("Intro-A");
  tap(save->button(SaveView::kSaveTag));
  // Saving answers false although the list has grown. In these tests, true comes from loading a
  // preset.
  EXPECT_EQ(answers->answers, std::vector<bool>{false});
  EXPECT_EQ(Setlist::presetList()[3], core::Value("Intro-A-96-4-4-1"));
  EXPECT_EQ(fileList()[3], core::Value("Intro-A-96-4-4-1"));

  // Loading it back.
  setCurrent(60, "3", "4", "2");
  loadView = open<LoadView>();
  EXPECT_EQ(rowText(*loadView, 3, 1), "Intro-A");
  tapRow(*loadView, 3);
  tap(loadView->button(LoadView::kLoadTag));
  // The settings were moved to 60, 3/4 and subdivision 2 before the load, so these values must
  // come from the saved preset.
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM], core::Value("96"));
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeMeter], core::Value("4"));
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeSubdivision], core::Value("1"));
}

TEST_F(SetlistPopupsTest, BlankNamesAndTwinsAndCancel) {
  setCurrent(120, "3", "4", "1");
  auto save = open<SaveView>();
  tap(save->clearButton());
  // A name made of spaces counts as blank, and the save falls back to the proposed "My Song 4".
  ui::Keyboard::shared().typeText("   ");
  tap(save->button(SaveView::kSaveTag));
  EXPECT_EQ(Setlist::presetList()[3], core::Value("My Song 4-120-3-4-1"));
  save->removeFromSuperview();
  save = open<SaveView>();
  // Saves the same pattern untouched. The list now has four entries, so this one becomes "My Song
  // 5".
  tap(save->button(SaveView::kSaveTag));
  save->removeFromSuperview();
  save = open<SaveView>();
  tap(save->button(SaveView::kCancelTag));
  EXPECT_EQ(Setlist::count(), 5);  // no check for twins; Cancel saves nothing
  EXPECT_EQ(Setlist::presetList()[4], core::Value("My Song 5-120-3-4-1"));
  // Two saves and one cancel all answer false, so the flag alone does not tell them apart.
  EXPECT_EQ(answers->answers, (std::vector<bool>{false, false, false}));
}

// The limit looks at the length before the change: up to 30 characters the text may grow by any
// amount, so a paste can take it from 30 to 41. From 31 on, a change must not make it longer.
// Characters outside printable ASCII are refused at any length.
TEST_F(SetlistPopupsTest, NameLengthAndCharacterRules) {
  struct Case {
    std::string current, proposed;
    bool accepted;
  } cases[] = {
      {std::string(30, 'a'), std::string(31, 'a'), true},
      {std::string(30, 'a'), std::string(30, 'a') + "pasted text", true},  // a paste goes in whole
      {std::string(31, 'a'), std::string(32, 'a'), false},
      {std::string(31, 'a'), std::string(30, 'a'), true},                 // deleting still works
      {std::string(40, 'a'), std::string(40, 'b'), true},                 // same length
      {"abc", "abc\xc3\xa9", false},                                       // not ASCII
      {"abc", "abc\t", false},
      {"abc", "a-b c~", true},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveView::acceptsNameChange(c.current, c.proposed), c.accepted) << c.proposed;

  auto save = open<SaveView>();
  tap(save->clearButton());
  // The 31st x is accepted because the field holds 30 at that moment; the 32nd and later ones meet
  // 31 and are refused.
  for (int i = 0; i < 40; ++i) ui::Keyboard::shared().typeText("x");
  EXPECT_EQ(save->textField().text(), std::string(31, 'x'));
}

// The list mixes a tempo of 0, an entry with too few fields, one good preset and a number, so both
// unparsable and out-of-range entries are covered.
TEST_F(SetlistPopupsTest, UnplayableEntriesShowDimmedAndCanOnlyBeDeleted) {
  core::Value list = core::Value::emptyArray();
  for (const char* s : {"Bad-0-4-4-1", "a-b", "Good-120-4-4-1"}) list.append(core::Value(s));
  list.append(core::Value(7));
  // Replaces the list in memory without a save. The file keeps the seeds until the deletion at the
  // end writes this list.
  Setlist::presetList() = list;
  setCurrent(120, "4", "4", "1");
  loadView = open<LoadView>();
  EXPECT_EQ(loadView->rowSelect(), 2);
  loadView->tableView().layoutIfNeeded();
  auto alphaOf = [&](int row) {
    return loadView->tableView().cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0))->contentView().alpha();
  };
  EXPECT_LT(alphaOf(0), 1.0f);
  EXPECT_LT(alphaOf(1), 1.0f);
  EXPECT_FLOAT_EQ(alphaOf(2), 1.0f);
  EXPECT_LT(alphaOf(3), 1.0f);
  // An entry that does not parse shows its whole text in the name label, so the user can tell
  // which one to delete.
  EXPECT_EQ(rowText(*loadView, 1, 1), "a-b");
  for (int row : {0, 1, 3}) {
    tapRow(*loadView, row);
    EXPECT_FALSE(loadView->button(LoadView::kLoadTag).isEnabled()) << row;
    EXPECT_TRUE(loadView->button(LoadView::kDeleteTag).isEnabled()) << row;
  }
  tapRow(*loadView, 0);
  // Calls the load directly, past the disabled button: it must refuse an unplayable row by itself
  // and leave the tempo at 120.
  loadView->loadPreset();
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM], core::Value(120));
  deleteSelected();
  // Deleting one bad entry must leave the others as they were, including the element that is not
  // even text.
  EXPECT_EQ(fileList(), (core::Value(core::Array{core::Value("a-b"), core::Value("Good-120-4-4-1"), core::Value(7)})));
}

}  // namespace
