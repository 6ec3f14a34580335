// AppConfiguration: user defaults first, built-in values otherwise.
#include "App/AppConfiguration.h"

#include "Platform/Core/UserDefaults.h"

// Starts from a complete set of built-in values and replaces each one whose key is present in the
// standard user defaults. Presence decides, not content, so a stored 0 or empty string also wins.
// Every call reads afresh and returns a separate copy, so a changed default shows at the next
// call.
AppConfiguration AppConfiguration::current() {
  // Values are matched to members by position, and the seven strings could trade places without a
  // compile error.
  AppConfiguration c{0, 0, "", "https://store.orvanta.app", "https://social.orvanta.app/", "orvanta",
                     "https://maps.google.com", "https://www.google.com", "https://www.orvanta.app"};
  auto& d = core::UserDefaults::standard();
  if (d.contains("kConfigStoreIdentifier")) c.storeIdentifier = d.integer("kConfigStoreIdentifier");
  if (d.contains("kConfigSuccessorStoreIdentifier")) c.successorStoreIdentifier = d.integer("kConfigSuccessorStoreIdentifier");
  if (d.contains("kConfigTrackingIdentifier")) c.trackingIdentifier = d.string("kConfigTrackingIdentifier");
  if (d.contains("kConfigStoreWebBase")) c.storeWebBase = d.string("kConfigStoreWebBase");
  if (d.contains("kConfigSocialProfileBase")) c.socialProfileBase = d.string("kConfigSocialProfileBase");
  if (d.contains("kConfigSocialAccount")) c.socialAccount = d.string("kConfigSocialAccount");
  if (d.contains("kConfigMapsAppBase")) c.mapsAppBase = d.string("kConfigMapsAppBase");
  if (d.contains("kConfigMapsWebBase")) c.mapsWebBase = d.string("kConfigMapsWebBase");
  if (d.contains("kConfigMakerWebPage")) c.makerWebPage = d.string("kConfigMakerWebPage");
  return c;
}
