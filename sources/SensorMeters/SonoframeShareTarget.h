// Which share target a share-sheet caption chooses: its lower-cased text's first matching prefix.
#pragma once

#include <string>

enum class SonoframeShareTarget { None, Instagram, Facebook, Twitter, Mail, Message, More, SaveImage, SendTo };

SonoframeShareTarget sonoframeShareTargetForLabel(const std::string& label);

// The mail and message body: "My dB here:" or "My dB here in PLACE:".
std::string sonoframeShareBody(const std::string& placeName);
