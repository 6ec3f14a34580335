// The view dump names what each view shows: pictures by the name they were loaded by, buttons by
// the pictures and the state on show, drawing made in code as "drawn", and text as it reads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Host/ViewTreeDump.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace {

// Builds one tree with a view for each case, draws it, dumps it once and searches the JSON for the
// expected fragments. The tag ties a case to its output: views are numbered from 100 in table
// order, and entryOf cuts out the entry with that number. Pictures are small filled canvases given
// a file's name, so no artwork has to be loaded. The second test leaves the tree out and follows a
// name through the image operations themselves.
gfx::Image picture(const std::string& name, gfx::Color color = gfx::Color(1, 0, 0, 1)) {
  gfx::OffscreenCanvas canvas({10, 10}, 2);
  canvas.setFillColor(color);
  canvas.fillRect({0, 0, 10, 10});
  return canvas.takeImage().named(name);
}

// A dial drawn in code.
class DrawnDial : public ui::View {
 public:
  // The fill leaves pixels but no picture name, so the dump can only call this view "drawn".
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override {
    canvas.setFillColor(gfx::Color(0, 1, 0, 1));
    canvas.fillRect(rect);
  }
};

// A readout drawn as pictures that gives its reading as text.
class DigitStrip : public ui::View {
 public:
  std::optional<std::string> shownText() const override { return "12.5"; }
  std::optional<std::string> shownPicture() const override { return std::string("stopwatch_digits.png#1"); }
};

// The properties of the view with the tag: the part of its line before its children.
std::string entryOf(const std::string& json, int tag) {
  // The closing comma keeps a short tag from matching a longer one: 10 would otherwise be found
  // inside 100.
  const std::string key = "\"tag\": " + std::to_string(tag) + ",";
  const auto at = json.find(key);
  if (at == std::string::npos) return "(no view tagged " + std::to_string(tag) + ")";
  // Searches backwards for the nearest opening brace, so the entry is whole only while no nested
  // object stands between its start and its tag.
  const auto start = json.rfind('{', at);
  const auto end = json.find("\"children\"", at);
  // If no children key follows, end is npos and the length is still larger than what remains, so
  // substr runs to the end of the text.
  return json.substr(start, end - start);
}

struct DumpCase {
  const char* what;
  // A function, not a finished view, so each view is built inside the test loop just before it is
  // tagged and added.
  std::function<std::shared_ptr<ui::View>()> make;
  // Fragments the view's entry holds, and one it must not.
  std::vector<std::string> holds;
  // An empty string means there is nothing to rule out, and the check is skipped.
  std::string lacks;
};

// Gives each of three states its own background but sets the icon for Normal alone. The background
// therefore tells which state the dump picked, while the disabled case, which has no pictures of
// its own, shows the fallback to Normal for both.
std::shared_ptr<ui::Button> twoStateButton() {
  auto button = ui::make<ui::Button>(gfx::Rect(0, 0, 10, 10));
  button->setBackgroundImage(picture("metronome_button_start.png#0"), ui::ControlStates::Normal);
  button->setBackgroundImage(picture("metronome_button_start.png#1"), ui::ControlStates::Highlighted);
  button->setBackgroundImage(picture("lock_on.png"), ui::ControlStates::Selected);
  button->setImage(picture("lock_icon.png"), ui::ControlStates::Normal);
  return button;
}

TEST(ViewTreeDump, NamesWhatEachViewShows) {
  const DumpCase cases[] = {
      {"image view", [] { return ui::make<ui::ImageView>(gfx::Rect(0, 0, 10, 10)); }, {"\"image\": null"}, ""},
      {"loaded picture",
       [] {
         auto v = ui::make<ui::ImageView>(gfx::Rect(0, 0, 10, 10));
         v->setImage(picture("bubble.png"));
         return v;
       },
       {"\"image\": \"bubble.png\""},
       ""},
      {"highlighted picture while highlighted",
       [] {
         auto v = ui::make<ui::ImageView>(gfx::Rect(0, 0, 10, 10));
         v->setImage(picture("led.png"));
         v->setHighlightedImage(picture("led_glowed.png"));
         v->setHighlighted(true);
         return v;
       },
       {"\"image\": \"led_glowed.png\""},
       ""},
      {"composed picture",
       [] {
         auto v = ui::make<ui::ImageView>(gfx::Rect(0, 0, 10, 10));
         // Scaling makes new pixels, so the result loses the name bubble.png even though it came
         // from that picture.
         v->setImage(picture("bubble.png").scaledTo(4, 4));
         return v;
       },
       {"\"image\": \"drawn\""},
       ""},
      {"names are escaped",
       [] {
         auto v = ui::make<ui::ImageView>(gfx::Rect(0, 0, 10, 10));
         // Holds two quotes, a backslash and a real line break; the dump must write each as a
         // two-character escape to stay valid JSON.
         v->setImage(picture("odd \"name\"\\\n.png"));
         return v;
       },
       {"\"image\": \"odd \\\"name\\\"\\\\\\n.png\""},
       ""},
      {"button, normal", [] { return twoStateButton(); },
       {"\"image\": \"lock_icon.png\"", "\"background\": \"metronome_button_start.png#0\"", "\"state\": \"normal\""},
       ""},
      {"button, highlighted",
       [] {
         auto b = twoStateButton();
         b->setHighlighted(true);
         return b;
       },
       {"\"background\": \"metronome_button_start.png#1\"", "\"state\": \"highlighted\""},
       ""},
      {"button, selected",
       [] {
         auto b = twoStateButton();
         b->setSelected(true);
         return b;
       },
       {"\"background\": \"lock_on.png\"", "\"state\": \"selected\""},
       ""},
      {"button, selected and held",
       [] {
         auto b = twoStateButton();
         b->setSelected(true);
         b->setHighlighted(true);
         return b;
       },
       {"\"state\": \"highlighted selected\""},
       ""},
      {"button, disabled: the normal pictures",
       [] {
         auto b = twoStateButton();
         b->setEnabled(false);
         return b;
       },
       {"\"image\": \"lock_icon.png\"", "\"background\": \"metronome_button_start.png#0\"", "\"state\": \"disabled\""},
       ""},
      {"button without pictures",
       [] { return ui::make<ui::Button>(gfx::Rect(0, 0, 10, 10)); },
       {"\"image\": null, \"background\": null, \"state\": \"normal\""},
       ""},
      {"drawn view", [] { return ui::make<DrawnDial>(gfx::Rect(0, 0, 10, 10)); }, {"\"image\": \"drawn\""}, ""},
      {"reading drawn as pictures", [] { return ui::make<DigitStrip>(gfx::Rect(0, 0, 10, 10)); },
       {"\"text\": \"12.5\"", "\"image\": \"stopwatch_digits.png#1\""}, ""},
      {"plain view", [] { return ui::make<ui::View>(gfx::Rect(0, 0, 10, 10)); }, {"\"alpha\": 1, "}, "\"image\""},
      {"label: text, no picture",
       [] {
         auto l = ui::make<ui::Label>(gfx::Rect(0, 0, 40, 10));
         l->setText("0.0~");
         return l;
       },
       {"\"text\": \"0.0~\""},
       "\"image\""},
  };
  auto root = ui::make<ui::View>(gfx::Rect(0, 0, 100, 100));
  int tag = 100;
  for (const auto& c : cases) {
    auto v = c.make();
    // Numbers follow the order of the table, and the checking loop counts the same way, so both
    // must start from the same value.
    v->setTag(tag++);
    root->addSubview(v);
  }
  root->layoutIfNeeded();
  root->displaySubtreeIfNeeded(2);
  // A single dump covers all the cases, which is why each check looks at one cut-out entry: a
  // fragment from a neighbouring view would otherwise satisfy it.
  const std::string json = host::dumpViewTree(*root);
  tag = 100;
  for (const auto& c : cases) {
    const std::string entry = entryOf(json, tag++);
    for (const auto& fragment : c.holds) EXPECT_NE(entry.find(fragment), std::string::npos) << c.what << ": " << entry;
    if (!c.lacks.empty()) {
      EXPECT_EQ(entry.find(c.lacks), std::string::npos) << c.what << ": " << entry;
    }
  }
}

TEST(ViewTreeDump, OnlyTheLoaderNamesAndNewPixelsDropTheName) {
  // The canvas is 10 by 10 points at scale 2, so the picture is 20 by 20 pixels. That is why the
  // 20 by 20 crop below keeps the name and the 4 by 4 crop loses it.
  const gfx::Image named = picture("dial.png");
  EXPECT_EQ(named.withScale(1).name(), "dial.png");
  EXPECT_EQ(named.cropped(0, 0, 20, 20).name(), "dial.png");  // the whole picture
  for (const gfx::Image& made : {named.cropped(0, 0, 4, 4), named.scaledTo(5, 5), named.flippedHorizontally(),
                                 named.rotatedByDegrees(90), named.multipliedAlpha(0.5f)}) {
    EXPECT_EQ(made.name(), "");
    // An empty name on an image that has pixels is reported as "drawn", not as missing.
    EXPECT_EQ(ui::shownPictureName(made), "drawn");
  }
  // An image without pixels has nothing to show, so it gives no value at all, and naming it leaves
  // the name empty.
  EXPECT_EQ(ui::shownPictureName(gfx::Image()), std::nullopt);
  EXPECT_TRUE(gfx::Image().named("x.png").name().empty());
}

}  // namespace
