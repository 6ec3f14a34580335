// The main run loop's clock as the device services read it.
#include "Platform/Devices/MainLoopTime.h"

#include "Platform/Core/RunLoop.h"

namespace dev {

double mainLoopNow() {
  core::RunLoop* loop = core::RunLoop::main();
  return loop ? loop->now() : 0.0;
}

double mainLoopWallTime() {
  core::RunLoop* loop = core::RunLoop::main();
  return loop ? loop->clock().wallTime() : 0.0;
}

}  // namespace dev
