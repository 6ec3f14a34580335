// The recommendation's texts and sheet.
#include "App/AppSharing.h"

#include <filesystem>
#include <memory>

#include "App/AppConfiguration.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/UI/ShareSheet.h"
#include "Platform/UI/ViewController.h"

namespace {
// Puts together the recommendation's texts from the bundle's property list and the configured
// store address, and passes them to a share sheet. The constants stand in one by one, for
// whichever key can't be read. Nothing is cached: each text reads the property list or the
// configuration again.
constexpr const char* kDefaultDisplayName = "Orvanta";
constexpr const char* kDefaultShortVersion = "4.0.1";
constexpr const char* kDefaultBuild = "4.0.1b11";
}  // namespace

std::string appBundleInfo(const char* key, const char* fallback) {
  const auto path = std::filesystem::path(core::Paths::shared().bundleFolder()) / "Info.plist";
  std::error_code ec;
  // With the error code, a file system error counts as a missing file instead of throwing.
  if (!std::filesystem::exists(path, ec)) return fallback;
  auto info = core::PropertyList::parseFile(path.string());
  // A value of another type, such as a number, also gives the fallback, while an empty string is
  // returned as it is.
  if (!info || !(*info)[key].isString()) return fallback;
  return (*info)[key].stringValue();
}

std::string appShareSubject() {
  return core::format("%s %s", appBundleInfo("CFBundleDisplayName", kDefaultDisplayName).c_str(),
                      appBundleInfo("CFBundleShortVersionString", kDefaultShortVersion).c_str());
}

std::string appVersionString() {
  return core::format("%s (%s)", appBundleInfo("CFBundleShortVersionString", kDefaultShortVersion).c_str(),
                      appBundleInfo("CFBundleVersion", kDefaultBuild).c_str());
}

std::string appStorePageAddress() {
  const AppConfiguration c = AppConfiguration::current();
  // The base must not end in a slash, since one is added here: identifier 42 appends "/app/id42".
  // The cast matches %lld on platforms where the 64-bit type is a plain long.
  return core::format("%s/app/id%lld", c.storeWebBase.c_str(), static_cast<long long>(c.storeIdentifier));
}

void presentAppShareSheet(ui::ViewController& presenter) {
  auto sheet = std::make_shared<ui::ShareSheet>();
  sheet->initWithActivityItems({kAppShareText, appStorePageAddress()});
  sheet->setSubject(appShareSubject());
  sheet->setExcludedActivityTypes({ui::ActivityType::Print, ui::ActivityType::AssignToContact,
                                   ui::ActivityType::SaveToCameraRoll, ui::ActivityType::AddToReadingList,
                                   ui::ActivityType::PostToFlickr, ui::ActivityType::PostToVimeo,
                                   ui::ActivityType::AirDrop});
  presenter.presentViewController(sheet, true);
}
