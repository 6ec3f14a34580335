// Text messages with a picture, as the camera mode's Message target asks: the desktop has none (the
// target then alerts); tests and hosts that have them say so here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Text messages as the desktop offers them: none by default (the tag-2 alert); tests say otherwise.
struct SonoframeMessaging {
  std::function<bool()> canSendText;
  std::function<bool()> canSendAttachments;
  // Shows a message composer; `done` hears whether it was sent.
  std::function<void(const std::string& subject, const std::string& body, const std::vector<std::uint8_t>& jpeg,
                     std::function<void(bool sent)> done)>
      compose;
  static SonoframeMessaging& shared();
};

