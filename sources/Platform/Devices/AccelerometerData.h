// One accelerometer update: the acceleration in g and when it was taken (main-loop seconds).
#pragma once

namespace dev {

struct AccelerometerData {
  double x = 0;
  double y = 0;
  double z = 0;
  double timestamp = 0;
};

}  // namespace dev
