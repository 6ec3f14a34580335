// Where the sliding scale's two strips go for a new magnitude: the front strip glides within its
// band, or the back strip is relabelled around the new value, set beside the front one and both
// glide so the value ends under the pointer. Positions in points, values in µT (10 points each).
#pragma once

#include <cstdint>
#include <optional>

class TeslameterSlide {
 public:
  static constexpr float kStripWidth = 2000;
  static constexpr float kStripHeight = 83;
  static constexpr float kParkedX = -2100;
  static constexpr float kSecondStripStartX = -5000;
  static constexpr std::int32_t kHalfBand = 80;
  // Magnitudes are held to this before they become whole strip middles, so that no value (a
  // replayed or typed field) overflows the strip's integers.
  static constexpr double kLargestValue = 1e8;

  struct Band {
    std::int32_t minLevel = 20, maxLevel = 180;
    bool operator==(const Band&) const = default;
  };

  struct Plan {
    float frontX = 0;                   // where the front strip glides to
    std::optional<std::int32_t> middle;  // the back strip's new middle index m (10·m µT), when it takes over
    float backStartX = 0;               // where the back strip is put first, without animation
    float backX = 0;                    // where it glides to
    Band band;                          // the band afterwards
  };

  // `pointer`: the value under the pointer lies this many points from the scale's left edge.
  // None for a magnitude that is not a number (the strips stay); an infinite one is held.
  static std::optional<Plan> plan(const Band& band, double current, double previous, float pointer);
};
