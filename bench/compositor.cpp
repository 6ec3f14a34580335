// Frame costs of the compositor at 2× on an iPhone 6 class screen: an idle screen (must not
// compose), one 100-point image moving over a cached full-screen background, a full-screen
// content view turned by a quarter (composed whole), and a group of turned pictures (like the
// menu's blades) standing still under a moving picture, sliding, and turning.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/Compositor.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace {

// A full-screen view that draws a tiled, textured background once (like a tool's canvas).
class TiledBackground : public ui::View {
 public:
  // The tile is 16 points at scale 2, thus 32 × 32 pixels. Its dot spans 4 to 12 points both ways,
  // leaving a margin of 4, so neighbouring tiles join without a seam.
  void drawRect(gfx::Canvas& c, const gfx::Rect& rect) override {
    gfx::OffscreenCanvas tile({16, 16}, 2);
    tile.setFillColor(gfx::Color::fromRGBA8(60, 62, 66));
    tile.fillRect({0, 0, 16, 16});
    tile.setFillColor(gfx::Color::fromRGBA8(80, 82, 88));
    tile.fillEllipse({4, 4, 8, 8});
    c.drawTiledImage(tile.takeImage(), rect);
  }
};

gfx::Image ballImage() {
  // The gradient starts in a small circle at (35, 35) and ends on the ellipse's own rim, which
  // puts the highlight up and to the left. The corners outside the ellipse stay unpainted.
  gfx::OffscreenCanvas c({100, 100}, 2);
  c.setFillPaint(gfx::Paint::radial(gfx::Gradient(gfx::Color(1, 1, 0.8f), gfx::Color(0.2f, 0.6f, 0.1f)), {35, 35}, 5,
                                    {50, 50}, 50));
  c.fillEllipse({0, 0, 100, 100});
  return c.takeImage();
}

struct Scene {
  core::ManualClock clock;
  // The loop is constructed from the clock, so the clock must be declared before it.
  core::RunLoop loop{clock};
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ImageView> ball;

  explicit Scene(bool turned) {
    // The screen is configured before the window, whose frame is taken from the screen's bounds.
    ui::Screen::main().configure(ui::DeviceProfile::defaultProfile());
    window = ui::make<ui::Window>(ui::Screen::main().bounds());
    window->setBackgroundColor(gfx::Color::black());
    window->makeKeyAndVisible();
    auto content = ui::make<TiledBackground>(window->bounds());
    window->addSubview(content);
    if (turned) {
      // A landscape tool view standing in the portrait window.
      content->setBounds({0, 0, 667, 375});
      // Bounds of 667 × 375 turned by 90 degrees cover an area of 375 × 667. Subviews are still
      // placed in the landscape coordinates.
      content->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi / 2));
      for (int i = 0; i < 4; ++i) {
        // The labels start at 20, 170, 320 and 470, with gaps of 10 points; the last ends at 610,
        // inside the width of 667.
        auto label = ui::make<ui::Label>(gfx::Rect(20 + 150 * i, 20, 140, 40));
        label->setText("12.5°");
        label->setFont(gfx::Font::systemFont(30));
        label->setTextColor(gfx::Paint(gfx::Color::fromRGBA8(109, 160, 226)));
        content->addSubview(label);
      }
    }
    ball = ui::allocate<ui::ImageView>();
    ball->initWithImage(ballImage());
    ball->setCenter({120, 200});
    // The ball is a child of the content view, so its centre is in that view's coordinates and it
    // turns with it.
    content->addSubview(ball);
    window->compositor().composeIfNeeded();
  }
};

void BM_IdleFrame(benchmark::State& state) {
  Scene scene(false);
  auto& c = scene.window->compositor();
  // The count is read before the loop and compared once after it, so the check adds nothing to the
  // timed turns.
  const auto frames = c.frameCount();
  for (auto _ : state) benchmark::DoNotOptimize(c.composeIfNeeded());
  if (c.frameCount() != frames) state.SkipWithError("an idle screen composed a frame");
}
BENCHMARK(BM_IdleFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MovingImageOverCachedBackground(benchmark::State& state) {
  Scene scene(false);
  auto& c = scene.window->compositor();
  int step = 0;
  for (auto _ : state) {
    // The two periods, 100 and 37, share no factor, so a position returns only after 3,700 steps.
    // Step 99 is at (219, 225) and step 100 at (120, 226): x jumps back while y goes on.
    scene.ball->setCenter({120.0f + static_cast<float>(step % 100), 200.0f + static_cast<float>(step % 37)});
    ++step;
    c.composeIfNeeded();
  }
}
BENCHMARK(BM_MovingImageOverCachedBackground)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_MovingImageFullRedraw(benchmark::State& state) {
  Scene scene(false);
  auto& c = scene.window->compositor();
  int step = 0;
  for (auto _ : state) {
    scene.ball->setCenter({120.0f + static_cast<float>(step % 100), 200.0f});
    ++step;
    // Composes the whole screen although only the ball moved, which gives the figure to compare
    // with the cached case above.
    c.composeFull();
  }
}
BENCHMARK(BM_MovingImageFullRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_QuarterTurnedFullScreen(benchmark::State& state) {
  Scene scene(true);
  auto& c = scene.window->compositor();
  // Nothing changes between turns, so the frame has to be forced; composing on demand would find
  // no work.
  for (auto _ : state) c.composeFull();
}
BENCHMARK(BM_QuarterTurnedFullScreen)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_MovingImageInQuarterTurnedView(benchmark::State& state) {
  Scene scene(true);
  auto& c = scene.window->compositor();
  int step = 0;
  for (auto _ : state) {
    // The view is turned by a quarter, so this step along its x axis moves the ball along the
    // window's height.
    scene.ball->setCenter({200.0f + static_cast<float>(step % 200), 180.0f});
    ++step;
    c.composeIfNeeded();
  }
}
BENCHMARK(BM_MovingImageInQuarterTurnedView)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Six pictures as large as the menu's blades, each turned about a corner, in one group.
struct TurnedGroup {
  core::ManualClock clock;
  core::RunLoop loop{clock};
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::View> group;
  std::vector<std::shared_ptr<ui::ImageView>> pictures;
  std::shared_ptr<ui::ImageView> ball;

  TurnedGroup() {
    ui::Screen::main().configure(ui::DeviceProfile::defaultProfile());
    window = ui::make<ui::Window>(ui::Screen::main().bounds());
    window->setBackgroundColor(gfx::Color::black());
    window->makeKeyAndVisible();
    window->addSubview(ui::make<TiledBackground>(window->bounds()));
    // The square ends at 292 + 375 = 667, the bottom edge of a 667-point screen.
    group = ui::make<ui::View>(gfx::Rect(0, 292, 375, 375));
    group->setClipsToBounds(true);
    gfx::OffscreenCanvas blade({188, 180}, 2);
    blade.setFillPaint(gfx::Paint::linear(
        gfx::Gradient(gfx::Color(0.3f, 0.35f, 0.4f), gfx::Color(0.6f, 0.65f, 0.7f)), {0, 0},
        {188, 180}));
    blade.fillEllipse({0, 0, 188, 180});
    const gfx::Image image = blade.takeImage();
    for (int k = 0; k < 6; ++k) {
      auto v = ui::allocate<ui::ImageView>();
      v->initWithImage(image);
      // The anchor is moved to the top left corner before the frame is set, so the frame's origin
      // is the point the picture turns about.
      v->layer().setAnchorPoint({0, 0});
      const double a = k * std::numbers::pi / 3;
      // The corners lie on a circle of radius 180 about (187.5, 187.5), beginning at the top: k =
      // 0 gives (187.5, 7.5) and k = 3 gives (187.5, 367.5). Each picture is 180 high and turned
      // by the same angle, so its left edge runs from the circle to the centre, where all six
      // meet.
      v->setFrame(gfx::Rect(187.5f + 180 * static_cast<float>(std::sin(a)),
                            187.5f - 180 * static_cast<float>(std::cos(a)), 188, 180));
      v->setTransform(gfx::AffineTransform::makeRotation(a));
      group->addSubview(v);
      pictures.push_back(v);
    }
    window->addSubview(group);
    ball = ui::allocate<ui::ImageView>();
    ball->initWithImage(ballImage());
    ball->setCenter({187, 480});
    // Added after the group, so it is drawn over it, close to the group's centre at y = 479.5.
    window->addSubview(ball);
    window->compositor().composeIfNeeded();
  }
  void frame() {
    // Time moves first, so the frame shows the animations at their new positions.
    clock.advance(ui::Compositor::kFrameInterval);
    window->compositor().composeIfNeeded();
  }
  // One way takes 0.5 s and the return as long, so a cycle lasts 1 s. It repeats forever, so the
  // motion outlasts any number of iterations.
  static ui::BasicAnimation backAndForth(const char* path, double to) {
    ui::BasicAnimation a(path);
    a.fromValue = 0.0;
    a.toValue = to;
    a.duration = 0.5;
    a.autoreverses = true;
    a.repeatCount = ui::kRepeatForever;
    return a;
  }
};

// The still group is drawn again under the moving picture in every frame.
void BM_StillTurnedGroupUnderMovingPicture(benchmark::State& state) {
  TurnedGroup scene;
  int step = 0;
  for (auto _ : state) {
    // The ball's centre sweeps from 137 to 236 across the middle of the group, one point a frame,
    // then jumps back.
    scene.ball->setCenter({137.0f + static_cast<float>(step++ % 100), 480});
    scene.frame();
  }
}
BENCHMARK(BM_StillTurnedGroupUnderMovingPicture)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The group slides up and down, by fractions of a pixel.
void BM_SlidingTurnedGroup(benchmark::State& state) {
  TurnedGroup scene;
  // Only the group's layer is animated and the pictures ride along. At the far end its top is at
  // 292 - 333.3 = -41.3, partly above the window.
  scene.group->layer().addAnimation(TurnedGroup::backAndForth("transform.translation.y", -333.3),
                                    "slide");
  for (auto _ : state) scene.frame();
}
BENCHMARK(BM_SlidingTurnedGroup)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Every picture turns, as the blades do when the shutter opens.
void BM_TurningPictures(benchmark::State& state) {
  TurnedGroup scene;
  // Each picture has its own animation, turning by one radian, about 57 degrees, around its
  // anchored corner. The group itself stays in place.
  for (auto& p : scene.pictures)
    p->layer().addAnimation(TurnedGroup::backAndForth("transform.rotation.z", -1.0), "turn");
  for (auto _ : state) scene.frame();
}
BENCHMARK(BM_TurningPictures)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
