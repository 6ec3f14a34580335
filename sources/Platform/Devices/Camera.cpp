// The host's choice of camera.
#include "Platform/Devices/Camera.h"

namespace dev {

namespace {
Camera::Factory& factory() {
  static Camera::Factory f;
  return f;
}
}  // namespace

void Camera::setFactory(Factory f) { factory() = std::move(f); }

std::shared_ptr<Camera> Camera::make() { return factory() ? factory()() : nullptr; }

}  // namespace dev
