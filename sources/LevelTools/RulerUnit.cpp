// The ruler's length units (centimetre, inch, pixel — the screen point — and PostScript pica):
// names and texts, snap and tick steps, step-row keys, typing limits, and the conversions to and
// from points at the ruler's points per inch.
#include "LevelTools/RulerUnit.h"

#include <array>

#include "App/SettingsKeys.h"
#include "Platform/Core/Format.h"

// Looks up what the ruler needs for a unit index and converts lengths between that unit and
// points. Table lookups go through at() and conversions switch on row(), so an index outside 0–3
// behaves as points; name() alone makes its own check and gives an empty text. The conversions get
// the points per inch as an argument, and callers pass gRulerDPI, which holds 163 until the ruler
// view sets it.
std::int32_t gRulerDPI = 163;

namespace {

// Rows follow the unit constants and columns the stored step row, each value in the row's own
// unit. kStepTexts has to keep the same order, or the settings page would name another step than
// the one the hand snaps to.
constexpr std::array<std::array<float, 3>, 4> kSnapSteps{{
    {0.1f, 0.5f, 1.0f},
    {0.0625f, 0.25f, 0.5f},
    {10.0f, 20.0f, 50.0f},
    {1.0f, 5.0f, 10.0f},
}};
// Distance between tick sounds while the hand moves freely, in each unit: 1 cm, a quarter inch, 50
// points, 1 pica. With snapping on, the snap step takes this place.
constexpr std::array<float, 4> kTickSteps{1.0f, 0.25f, 50.0f, 1.0f};
constexpr std::array<const char*, 4> kUnitTexts{"cm", "in", "px", "pc"};
constexpr std::array<const char*, 4> kNames{"Centimeter", "Inch", "Pixel", "Pica (PostScript)"};
const std::array<const char*, 4> kStepRowKeys{kSettingRulerCentimeterSnap, kSettingRulerInchSnap,
                                              kSettingRulerPixelSnap, kSettingRulerPicaSnap};
const std::array<std::array<const char*, 3>, 4> kStepTexts{{
    {"0.1 cm", "0.5 cm", "1 cm"},
    {"1/16 inch", "1/4 inch", "1/2 inch"},
    {"10 pixels", "20 pixels", "50 pixels"},
    {"1 picas", "5 picas", "10 picas"},
}};

// The row comes from stored settings, so it is checked before it indexes the three-column tables.
std::size_t stepIndex(std::int64_t r) { return r >= 0 && r < RulerUnit::kStepRows ? static_cast<std::size_t>(r) : 0; }
std::size_t at(std::int64_t unit) { return static_cast<std::size_t>(RulerUnit::row(unit)); }
float dpiOf(std::int32_t dpi) { return static_cast<float>(dpi); }

}  // namespace

int RulerUnit::row(std::int64_t unit) { return unit >= 0 && unit <= 3 ? static_cast<int>(unit) : kPixel; }

const char* RulerUnit::name(std::int64_t unit) { return unit >= 0 && unit <= 3 ? kNames[static_cast<std::size_t>(unit)] : ""; }
const char* RulerUnit::unitText(std::int64_t unit) { return kUnitTexts[at(unit)]; }
float RulerUnit::snapStep(std::int64_t unit, std::int64_t r) { return kSnapSteps[at(unit)][stepIndex(r)]; }
float RulerUnit::tickStep(std::int64_t unit) { return kTickSteps[at(unit)]; }
const char* RulerUnit::stepRowKey(std::int64_t unit) { return kStepRowKeys[at(unit)]; }
const char* RulerUnit::stepText(std::int64_t unit, std::int64_t r) { return kStepTexts[at(unit)][stepIndex(r)]; }

TypedNumberRules RulerUnit::typingRules(std::int64_t unit) {
  // Nine whole digits and two decimals; points are typed whole; "0" then a digit keeps both.
  TypedNumberRules rules{9, 2, true, false};
  if (row(unit) == kPixel) rules.acceptsPoint = false;
  return rules;
}

// RulerMeasure::commit cuts a typed value to this before converting it. The centimetre, inch and
// pixel limits are one and the same length: 25400 cm is 10000 inches, and at 163 points per inch
// that is 1630000 points.
float RulerUnit::typedMaximum(std::int64_t unit, std::int32_t dpi) {
  switch (row(unit)) {
    case kCentimeter: return 25400.0f;
    case kInch: return 10000.0f;
    case kPica: return 10000.0f;
    default: return 10000.0f * dpiOf(dpi);
  }
}

float RulerUnit::centimeterToPixel(float cm, std::int32_t dpi) {
  const float product = dpiOf(dpi) * cm;
  return static_cast<float>(product / 2.54);
}
float RulerUnit::inchToPixel(float inches, std::int32_t dpi) { return dpiOf(dpi) * inches; }
float RulerUnit::picaToPixel(float picas, std::int32_t dpi) { return dpiOf(dpi) * picas / 6; }
float RulerUnit::pixelToCentimeter(float points, std::int32_t dpi) {
  return static_cast<float>(points * 2.54 / dpiOf(dpi));
}
float RulerUnit::pixelToInch(float points, std::int32_t dpi) { return points / dpiOf(dpi); }
float RulerUnit::pixelToPica(float points, std::int32_t dpi) { return static_cast<float>(points * 6.0 / dpiOf(dpi)); }

float RulerUnit::toPixels(std::int64_t unit, float value, std::int32_t dpi) {
  switch (row(unit)) {
    case kCentimeter: return centimeterToPixel(value, dpi);
    case kInch: return inchToPixel(value, dpi);
    case kPica: return picaToPixel(value, dpi);
    default: return value;
  }
}

// Joins page and point into one strip position before converting. Page 2 of 568-point pages with
// point 100 is 1236 points, which at 163 per inch reads about 7.58 inches.
float RulerUnit::length(std::int64_t unit, std::int32_t page, std::int32_t point, float pageWidth, std::int32_t dpi) {
  const float position = static_cast<float>(point) + static_cast<float>(page) * pageWidth;
  switch (row(unit)) {
    case kCentimeter: return pixelToCentimeter(position, dpi);
    case kInch: return pixelToInch(position, dpi);
    case kPica: return pixelToPica(position, dpi);
    default: return position;
  }
}

std::string RulerUnit::valueText(std::int64_t unit, float position, std::int32_t dpi) {
  switch (row(unit)) {
    case kCentimeter: {
      // Goes through points per millimetre, then divides by ten: 163 points at 163 per inch are
      // 25.4 mm and read "2.54".
      const float millimetres = position / static_cast<float>(dpi / 25.4);
      return core::format("%.2f", millimetres / 10.0);
    }
    case kInch:
      return core::format("%.2f", static_cast<double>(position / dpiOf(dpi)));
    case kPica:
      return core::format("%.2f", static_cast<double>(position / static_cast<float>(dpi / 6.0)));
    default:
      return core::format("%.0f", static_cast<double>(position));
  }
}
