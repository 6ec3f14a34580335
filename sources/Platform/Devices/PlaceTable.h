// Places with their coordinates (tzdata's zone1970.tab layout: code, ±DDMM[SS]±DDDMM[SS], zone,
// comment) and the nearest one to a position: the reverse geocoder of a phone without a network.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dev {

class PlaceTable {
 public:
  // A place farther than this is not where the phone is.
  static constexpr double kMaxDistanceKm = 25;

  struct Place {
    std::string locality;  // "Paris", "New York" (the zone's last part, underscores as blanks)
    double latitude = 0, longitude = 0;
  };

  // Lines that cannot be read are skipped.
  static PlaceTable parse(std::string_view text);
  // The bundle's "places.tab" (empty when missing).
  static const PlaceTable& bundled();

  const std::vector<Place>& places() const { return mPlaces; }
  // The nearest locality within kMaxDistanceKm, or nullopt (also for a position that is not finite).
  std::optional<std::string> nearestLocality(double latitude, double longitude) const;
  // Great-circle distance on a sphere of the earth's mean radius.
  static double distanceKm(double lat1, double lon1, double lat2, double lon2);

 private:
  std::vector<Place> mPlaces;
};

}  // namespace dev
