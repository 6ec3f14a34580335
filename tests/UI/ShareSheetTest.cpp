// The desktop's share sheet: it shows what would be shared, copies it to the pasteboard or is
// cancelled, and tells how it ended.
#include <memory>
#include <string>

#include "Platform/UI/Application.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/ShareSheet.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

// Presents a share sheet from a root controller in a visible window, taps its buttons and checks
// the pasteboard and the completion report. The constructor builds the window, the controller and
// a sheet with three items, whose handler stores its arguments in the fixture. Each test then
// presents the sheet, and the tapping tests advance the clock past the animations before going on.
class ShareSheetTest : public uitest::UiTest {
 protected:
  ShareSheetTest() {
    window = ui::make<ui::Window>(gfx::Rect(0, 0, 375, 667));
    root = std::make_shared<ui::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    sheet = std::make_shared<ui::ShareSheet>();
    sheet->initWithActivityItems({"Look at this:\n", "https://example.org/app", "and this"});
    sheet->setSubject("Orvanta 4.0.1");
    sheet->completionHandler = [this](const std::string& type, bool completed) {
      ended = true;
      endedWith = type;
      endedCompleted = completed;
    };
  }
  void tap(ui::View& v) { fingerOn(*window).tap(v); }
  // Initialised before the constructor's body runs, so the application exists before the window
  // and the controllers are made.
  std::unique_ptr<ui::Application> app{std::make_unique<ui::Application>(std::make_shared<ui::ApplicationDelegate>())};
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<ui::ShareSheet> sheet;
  bool ended = false;
  // Differs from the empty type that a cancel reports, so a handler that never ran cannot pass for
  // one.
  std::string endedWith = "unset";
  bool endedCompleted = false;
};

TEST_F(ShareSheetTest, ItShowsTheItemsAndCopiesThemToThePasteboard) {
  // Items are joined by line breaks. The first already ends in one and gets no second, so no blank
  // line appears.
  EXPECT_EQ(sheet->sharedText(), "Look at this:\nhttps://example.org/app\nand this");
  // A known earlier text shows whether the pasteboard was written. It is set again in the cancel
  // test, because the general pasteboard is shared.
  ui::Pasteboard::general().setString("before");
  root->presentViewController(sheet, true);
  // Lets the animated presentation finish before a button is tapped.
  advance(0.31);
  ASSERT_EQ(root->presentedViewController(), sheet.get());
  EXPECT_EQ(sheet->textLabel()->text(), sheet->sharedText());
  tap(*sheet->copyButton());
  // Time for the sheet to go away, so that nothing is presented any more.
  advance(0.31);
  EXPECT_EQ(ui::Pasteboard::general().string(), sheet->sharedText());
  EXPECT_TRUE(ended);
  EXPECT_EQ(endedWith, ui::ActivityType::CopyToPasteboard);
  EXPECT_TRUE(endedCompleted);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ShareSheetTest, CancelCopiesNothing) {
  ui::Pasteboard::general().setString("before");
  root->presentViewController(sheet, true);
  advance(0.31);
  tap(*sheet->cancelButton());
  advance(0.31);
  EXPECT_EQ(ui::Pasteboard::general().string(), "before");
  EXPECT_TRUE(ended);
  // A cancel still calls the handler, with an empty type and completed false.
  EXPECT_EQ(endedWith, "");
  EXPECT_FALSE(endedCompleted);
}

TEST_F(ShareSheetTest, CopyingCanBeLeftOut) {
  // Set before the sheet is presented. The excluded activity then has no button at all, so
  // copyButton() gives null, while cancel remains.
  sheet->setExcludedActivityTypes({ui::ActivityType::CopyToPasteboard});
  root->presentViewController(sheet, false);
  EXPECT_EQ(sheet->copyButton(), nullptr);
  ASSERT_NE(sheet->cancelButton(), nullptr);
}

}  // namespace
