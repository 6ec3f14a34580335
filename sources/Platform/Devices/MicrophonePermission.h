// The simulated microphone question: answered from another thread, as the phone does.
#pragma once

#include <functional>
#include <optional>

namespace dev {

class MicrophonePermission {
 public:
  // With an answer fixed (command line, tests) no one is asked; without one the asker decides
  // (the window's alert), or, with no asker either, the answer is yes.
  static void setFixedAnswer(std::optional<bool> granted);
  // Called on the requesting (main) thread with a reply to call, at once or later, with the
  // decision; the decision then reaches `answer` from a thread of its own.
  using Asker = std::function<void(std::function<void(bool)> reply)>;
  static void setAsker(Asker asker);
  static std::optional<bool> fixedAnswer();
  // `answer` runs on a thread of its own with the decision; the caller hands it to the main loop.
  static void request(std::function<void(bool)> answer);
  static void reset();
};

}  // namespace dev
