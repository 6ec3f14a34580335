// Caption prefixes in the order they are tried.
#include "SensorMeters/SonoframeShareTarget.h"

#include <cctype>

SonoframeShareTarget sonoframeShareTargetForLabel(const std::string& label) {
  std::string lower = label;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Prefix {
    const char* text;
    SonoframeShareTarget target;
  };
  static const Prefix kPrefixes[] = {
      {"instagram", SonoframeShareTarget::Instagram}, {"facebook", SonoframeShareTarget::Facebook},
      {"twitter", SonoframeShareTarget::Twitter},     {"mail", SonoframeShareTarget::Mail},
      {"message", SonoframeShareTarget::Message},     {"more...", SonoframeShareTarget::More},
      {"save image", SonoframeShareTarget::SaveImage}, {"send to", SonoframeShareTarget::SendTo},
  };
  for (const auto& p : kPrefixes) {
    if (lower.rfind(p.text, 0) == 0) return p.target;
  }
  return SonoframeShareTarget::None;
}

std::string sonoframeShareBody(const std::string& placeName) {
  return "My dB here" + (placeName.empty() ? std::string() : " in " + placeName) + ":";
}
