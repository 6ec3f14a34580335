// The decibel grid's lines and labels.
#include "SensorMeters/DecibelGridView.h"

#include <cmath>

#include "App/Dimens.h"
#include "Platform/Core/Format.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"

namespace {

constexpr gfx::Color kLineColor{0.6f, 0.7529412f, 1.0f, 0.25f};
constexpr gfx::Color kLabelColor{0.6f, 0.7529412f, 1.0f, 0.65f};
constexpr const char* kFontName = "EurostileLT";

}  // namespace

void DecibelGridView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  // The grid lies over the graph as its subview, so it must be transparent to show the line and
  // must let touches through to the graph's own handler.
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(false);
}

float DecibelGridView::lineY(float height, int i) {
  const float h = height - kBottomMargin;
  // Eleven lines divide the height into eleven cells of 10 dB, so the top edge stands for 110 dB,
  // as in the graph. With height 223, h is 220, a cell is 20, and the 50 dB line is at y 120.
  return std::round(h - static_cast<float>(i) * (h / static_cast<float>(kLines)));
}

void DecibelGridView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const float W = bounds().size.width, H = bounds().size.height;
  const float h = H - kBottomMargin;
  const float cell = h / static_cast<float>(kLines);
  canvas.setStrokeColor(kLineColor);
  canvas.setLineWidth(1);
  for (int i = 0; i < kLines; ++i) {
    const float y = lineY(H, i);
    canvas.strokeLine({0, y}, {W, y});
  }
  canvas.setFillColor(kLabelColor);
  const gfx::Font font(kFontName, static_cast<float>(dimenInt("DECIBEL_GRAPH_INDEX_FONT_SIZE")));
  for (int i = 0; i < kLines; ++i) {
    const std::string text = core::format("%d", i * 10);
    const gfx::Size size = font.measure(text);
    // Subtracting the text height rests each label on its line instead of centring it there.
    // Rounding to a whole point, as lineY() does for the lines, keeps the text crisp.
    const float y = std::round(h - static_cast<float>(i) * cell - size.height);
    canvas.drawText(text, gfx::Rect(W - 3 - size.width, y, size.width, size.height), font, gfx::LineBreakMode::Clip,
                    gfx::TextAlignment::Right);
  }
}
