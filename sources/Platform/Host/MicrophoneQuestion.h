// The window's microphone question: asked once with an alert, the answer kept in the user defaults.
#pragma once

#include <functional>

namespace host {

class MicrophoneQuestion {
 public:
  static constexpr const char* kTitle = "\u201cOrvanta\u201d Would Like to Access the Microphone";
  static constexpr const char* kAnswerKey = "MicrophonePermissionAnswer";

  // An asker for dev::MicrophonePermission, run on the main thread: a kept yes or no answers at
  // once; anything else (nothing kept, or a damaged value) puts the alert up and keeps the reply.
  static void ask(std::function<void(bool)> reply);
};

}  // namespace host
