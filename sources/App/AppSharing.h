// Recommending the application: the bundle's name and version, its store page, and the share
// sheet with the recommendation text (the about page and the camera mode's side panel).
#pragma once

#include <string>

namespace ui {
class ViewController;
}

inline constexpr const char* kAppShareText = "Look at this awesome application:\n";

// What the bundle's Info.plist says under a key ("CFBundleDisplayName" …), else the fallback.
std::string appBundleInfo(const char* key, const char* fallback);
// The display name, a blank and the short version ("Orvanta 4.0.1").
std::string appShareSubject();
// The short version, a blank and the build in parentheses ("4.0.1 (4.0.1b11)").
std::string appVersionString();
// This application's page in the store.
std::string appStorePageAddress();
// The share sheet with the text and the store page, as the phone's recommendation offers it.
void presentAppShareSheet(ui::ViewController& presenter);
