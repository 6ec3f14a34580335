// Asks a short-lived child process which OpenGL renderer the desktop would give the window, so
// the window can choose its renderer before any OpenGL driver is loaded into this process.
#pragma once

#include <string>
#include <sys/types.h>

namespace host {

class GlRendererProbe {
 public:
  // Starts the child; call before SDL is initialised, while this process has one thread.
  GlRendererProbe();
  ~GlRendererProbe();
  GlRendererProbe(const GlRendererProbe&) = delete;
  GlRendererProbe& operator=(const GlRendererProbe&) = delete;

  // The renderer's name (GL_RENDERER), or empty when there is no OpenGL or the child fails or
  // takes more than a few seconds. Waits for the child the first time.
  const std::string& rendererName();

 private:
  pid_t mChild = -1;
  int mPipe = -1;
  bool mDone = false;
  std::string mName;
};

}  // namespace host
