// Whether the compass may offer heading with location: heading data, location services and an
// authorisation to use them, all three.
#include <gtest/gtest.h>

#include "App/SharedFunctions.h"
#include "AppTestSupport.h"
#include "Platform/Devices/LocationSimulator.h"

namespace {

TEST(HeadingAvailability, AllThreeConditionsMustHold) {
  apptest::TempHome home;
  apptest::AppHarness app(home.path());
  auto& location = *app.host().session().fakes().location;
  const struct {
    bool heading, services;
    int status;
    bool available;
  } cases[] = {
      {true, true, 3, true},    // authorised always
      {true, true, 4, true},    // authorised when in use
      {true, true, 2, false},   // denied
      {true, true, 1, false},   // restricted
      {true, true, 0, false},   // not asked yet
      {false, true, 4, false},  // no heading data
      {true, false, 3, false},  // location services off
  };
  for (const auto& c : cases) {
    location.setHeadingAvailable(c.heading);
    location.setLocationServicesEnabled(c.services);
    location.setAuthorizationStatus(c.status);
    gIsHeadingAvailable = !c.available;
    updateHeadingAvailability();
    EXPECT_EQ(gIsHeadingAvailable, c.available) << c.heading << c.services << c.status;
  }
  gIsHeadingAvailable = true;
}

}  // namespace
