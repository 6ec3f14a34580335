// The window's microphone question: asked once with an alert, the answer kept in the user defaults.
#include "Platform/Host/MicrophoneQuestion.h"

#include <utility>

#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/AlertView.h"

namespace host {

void MicrophoneQuestion::ask(std::function<void(bool)> reply) {
  auto& defaults = core::UserDefaults::standard();
  if (defaults.contains(kAnswerKey) && defaults.value(kAnswerKey).isBool()) {
    reply(defaults.boolean(kAnswerKey));
    return;
  }
  auto alert = ui::AlertView::make(kTitle, "", {"Don't Allow", "OK"});
  alert->onClickedButton = [reply = std::move(reply)](ui::AlertView&, int index) {
    const bool granted = index == 1;
    auto& kept = core::UserDefaults::standard();
    kept.setBool(kAnswerKey, granted);
    kept.synchronize();
    reply(granted);
  };
  alert->show();
}

}  // namespace host
