// Model names and device classes by model identifier.
#include <gtest/gtest.h>

#include "Common/UIDeviceHardware.h"

namespace {

// The flags are exclusive in this table: a row sets at most one, and models such as the iPhone 5
// set none.
struct DeviceCase {
  const char* identifier;
  const char* name;
  bool smallScreen;
  bool iphone6x;
  bool iphone6xPlus;
};

TEST(UIDeviceHardware, NamesAndClasses) {
  // Identifier numbers do not follow size: iPhone7,1 is the Plus and iPhone7,2 the smaller model,
  // while for iPhone8 the order is reversed. An identifier without a known name, the empty one
  // included, comes back as its own name.
  const DeviceCase cases[] = {
      {"iPhone4,1", "iPhone 4S", true, false, false},
      {"iPhone3,3", "iPhone 4 (Verizon)", true, false, false},
      {"iPhone2,1", "iPhone 3GS", true, false, false},
      {"iPod3,1", "iPod Touch 3G", true, false, false},
      {"iPod4,1", "iPod Touch 4G", true, false, false},
      {"iPod5,1", "iPod Touch 5G", false, false, false},
      {"iPhone5,2", "iPhone 5", false, false, false},
      {"iPhone7,2", "iPhone 6", false, true, false},
      {"iPhone8,1", "iPhone 6s", false, true, false},
      {"iPhone7,1", "iPhone 6 Plus", false, false, true},
      {"iPhone8,2", "iPhone 6s Plus", false, false, true},
      {"iPad4,8", "iPad Mini 3", false, false, false},
      {"x86_64", "Simulator", false, false, false},
      {"i386", "Simulator", false, false, false},
      {"iPhone9,1", "iPhone9,1", false, false, false},
      {"", "", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UIDeviceHardware::platformString(c.identifier), c.name) << c.identifier;
    EXPECT_EQ(UIDeviceHardware::isSmallScreen(c.identifier), c.smallScreen) << c.identifier;
    EXPECT_EQ(UIDeviceHardware::isIphone6x(c.identifier), c.iphone6x) << c.identifier;
    EXPECT_EQ(UIDeviceHardware::isIphone6xPlus(c.identifier), c.iphone6xPlus) << c.identifier;
  }
  // The match comes from the name, "iPhone 4S", so the 4S counts as an iPhone 4 too.
  EXPECT_TRUE(UIDeviceHardware::isIphone4("iPhone4,1"));
  EXPECT_FALSE(UIDeviceHardware::isIphone4("iPhone5,1"));
}

TEST(UIDeviceHardware, ClassTestsMatchTheStartOfTheIdentifier) {
  // The identifier tests look at the start only, so a longer identifier still counts.
  EXPECT_TRUE(UIDeviceHardware::isIphone6x("iPhone7,25"));
  EXPECT_TRUE(UIDeviceHardware::isIphone3GS("iPhone2,1x"));
  // The name tests look at the name, which an unknown identifier is itself.
  EXPECT_TRUE(UIDeviceHardware::isIphone4("iPhone 4 prototype"));
}

// For the 6 and 6 Plus classes the result depends on the scale: 326 / 2.34 is 139.3 and 401 /
// 2.608 is 153.76. Other models get 163 whatever the scale, as iPhone9,1 shows at 3.0, where
// dividing 326 would give 108.7.
TEST(UIDeviceHardware, PointsPerInch) {
  EXPECT_NEAR(UIDeviceHardware::getDeviceDPI("iPhone7,1", 2.608), 153.76f, 0.01f);
  EXPECT_FLOAT_EQ(UIDeviceHardware::getDeviceDPI("iPhone7,2", 2.0), 163.0f);
  EXPECT_NEAR(UIDeviceHardware::getDeviceDPI("iPhone8,1", 2.34), 139.3f, 0.1f);
  EXPECT_FLOAT_EQ(UIDeviceHardware::getDeviceDPI("iPhone9,1", 3.0), 163.0f);
  EXPECT_FLOAT_EQ(UIDeviceHardware::getDeviceDPI("iPhone5,2", 2.0), 163.0f);
  // A screen without a usable scale must not give an infinite ruler.
  EXPECT_FLOAT_EQ(UIDeviceHardware::getDeviceDPI("iPhone7,2", 0.0), 163.0f);
}

// The sources outlive a single call and are shared by the whole class, so this test has to put
// them back before it ends.
TEST(UIDeviceHardware, AsksTheSourceOnEveryCall) {
  std::string identifier = "iPhone4,1";
  UIDeviceHardware::setPlatformSource([&] { return identifier; });
  UIDeviceHardware::setNativeScaleSource([] { return 2.608; });
  EXPECT_EQ(UIDeviceHardware::platform(), "iPhone4,1");
  EXPECT_TRUE(UIDeviceHardware::isSmallScreen());
  // The lambda holds the string by reference, so this assignment alone changes the answers,
  // provided that nothing was cached from the calls above.
  identifier = "iPhone7,1";
  EXPECT_EQ(UIDeviceHardware::platformString(), "iPhone 6 Plus");
  EXPECT_TRUE(UIDeviceHardware::isIphone6xPlus());
  EXPECT_NEAR(UIDeviceHardware::getDeviceDPI(), 153.76f, 0.01f);
  // An empty function removes the source. Left installed, the lambda would refer to a local string
  // that is gone once the test returns.
  UIDeviceHardware::setPlatformSource({});
  UIDeviceHardware::setNativeScaleSource({});
  EXPECT_FALSE(UIDeviceHardware::platform().empty());
}

}  // namespace
