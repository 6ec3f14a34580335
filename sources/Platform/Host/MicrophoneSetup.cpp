// The microphone of a run: --microphone's file in both hosts, otherwise silence headless and the
// capture device (or, without one, silence and one line saying so) in the window.
#include "Platform/Host/MicrophoneSetup.h"

#include <memory>
#include <ostream>

#include "Platform/Devices/Microphone.h"
#include "Platform/Devices/MicrophonePermission.h"
#include "Platform/Devices/MicrophoneSignal.h"
#include "Platform/Devices/OpenAlMicrophone.h"
#include "Platform/Devices/SignalMicrophone.h"
#include "Platform/Host/MicrophoneQuestion.h"

namespace host {

bool installMicrophone(const HostOptions& options, std::ostream& err) {
  dev::MicrophonePermission::setFixedAnswer(options.microphonePermission ? options.microphonePermission
                                            : options.headless              ? std::optional<bool>(true)
                                                                            : std::nullopt);
  // The window asks the user once, unless the command line answered.
  dev::MicrophonePermission::setAsker(options.headless ? dev::MicrophonePermission::Asker() : MicrophoneQuestion::ask);
  if (!options.microphone.empty()) {
    std::string error;
    auto signal = dev::MicrophoneSignal::load(options.microphone, error);
    if (!signal) {
      err << "orvanta: --microphone " << error << "\n";
      return false;
    }
    auto shared = std::make_shared<const dev::MicrophoneSignal>(std::move(*signal));
    dev::Microphone::setFactory([shared] { return std::make_unique<dev::SignalMicrophone>(*shared); });
    return true;
  }
  if (options.headless) {
    dev::Microphone::setFactory(nullptr);
    return true;
  }
  dev::Microphone::setFactory([&err]() -> std::unique_ptr<dev::Microphone> {
    if (auto mic = dev::OpenAlMicrophone::open()) return mic;
    static bool said = false;
    if (!said) err << "orvanta: no capture device; the microphone stays silent\n";
    said = true;
    return nullptr;
  });
  return true;
}

}  // namespace host
