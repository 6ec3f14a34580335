// The camera of a run: pictures in both hosts when asked, the test picture headless, the first
// webcams in the window (or, without one, the test picture and one line saying so).
#include "Platform/Host/CameraSetup.h"

#include <memory>
#include <ostream>

#include "Platform/Devices/SimulatedCamera.h"
#include "Platform/Devices/V4l2Camera.h"

namespace host {

bool installCamera(const HostOptions& options, std::ostream& err) {
  std::string what = options.camera;
  if (what.empty() && options.headless) what = "test";
  // The test picture is made when a camera is, not at start: most runs never open one.
  if (what == "test") {
    dev::Camera::setFactory([] { return std::make_shared<dev::SimulatedCamera>(); });
    return true;
  }
  if (!what.empty()) {
    std::string error;
    auto frames = dev::SimulatedCamera::loadFrames(what, error);
    if (!frames) {
      err << "orvanta: --camera " << error << "\n";
      return false;
    }
    auto shared = std::make_shared<const std::vector<gfx::Image>>(std::move(*frames));
    dev::Camera::setFactory([shared] { return std::make_shared<dev::SimulatedCamera>(*shared); });
    return true;
  }
  dev::Camera::setFactory([&err]() -> std::shared_ptr<dev::Camera> {
    if (auto webcam = dev::V4l2Camera::open()) return webcam;
    static bool said = false;
    if (!said) err << "orvanta: no webcam; the camera shows a test picture\n";
    said = true;
    return std::make_shared<dev::SimulatedCamera>();
  });
  return true;
}

}  // namespace host
