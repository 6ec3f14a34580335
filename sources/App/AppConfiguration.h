// Identifiers and addresses of outside services, kept as settings (user defaults) so they can be
// changed without a new build; the values here are what they hold until someone sets them.
#pragma once

#include <cstdint>
#include <string>

struct AppConfiguration {
  std::int64_t storeIdentifier;       // this application in the store
  std::int64_t successorStoreIdentifier;  // the application the notice recommends
  std::string trackingIdentifier;     // the usage reporter's tracker
  std::string storeWebBase;           // the store's web base address
  std::string socialProfileBase;      // the social network's mobile profile base (ends in '/')
  std::string socialAccount;          // the account the about page follows
  std::string mapsAppBase;            // the maps application's web address (the compass's map)
  std::string mapsWebBase;            // the web maps service's address, where there is no maps application
  std::string makerWebPage;           // the maker's web page, linked in the camera mode's posts

  // Reads the configuration keys of the standard user defaults, falling back to the values above.
  static AppConfiguration current();
};
