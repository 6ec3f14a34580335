// The probe's child opens a hidden OpenGL window, writes the renderer's name and exits.
#include "Platform/Window/GlRendererProbe.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace host {

namespace {

// The constructor forks and comes back without waiting, so the child loads the OpenGL driver while
// this process goes on. rendererName() then polls the pipe until end of file, an error or a
// timeout, reaps the child and caches the text. The destructor goes through the same call, so the
// child is collected even when nobody asks for the name.
constexpr int kTimeoutMs = 3000;
constexpr unsigned int kGlRenderer = 0x1F01;

[[noreturn]] void runChild(int out) {
  std::string name;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
      if (SDL_GL_CreateContext(w)) {
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* s = getString ? getString(kGlRenderer) : nullptr;
        if (s) name = reinterpret_cast<const char*>(s);
      }
    }
  }
  ssize_t ignored = ::write(out, name.data(), name.size());
  (void)ignored;
  ::_exit(0);  // no atexit handlers, no SDL teardown: the parent only wants the name
}

}  // namespace

GlRendererProbe::GlRendererProbe() {
  int fds[2];
  if (::pipe(fds) != 0) return;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    runChild(fds[1]);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return;
  }
  mChild = pid;
  mPipe = fds[0];
}

GlRendererProbe::~GlRendererProbe() {
  rendererName();
}

const std::string& GlRendererProbe::rendererName() {
  if (mDone) return mName;
  mDone = true;
  if (mPipe >= 0) {
    char buf[256];
    int waited = 0;
    for (;;) {
      pollfd p{mPipe, POLLIN, 0};
      int r = ::poll(&p, 1, kTimeoutMs - waited);
      if (r <= 0) break;
      ssize_t n = ::read(mPipe, buf, sizeof buf);
      // Zero is end of file, reached once the child has exited; the parent closed its own write
      // end after the fork, or this would never come.
      if (n <= 0) break;
      mName.append(buf, static_cast<std::size_t>(n));
      if (mName.size() > 1024) break;
      waited += 1;
    }
    ::close(mPipe);
    mPipe = -1;
  }
  if (mChild > 0) {
    int status = 0;
    // Zero means the child still runs, as after a timeout, so it is killed and then waited for to
    // leave no zombie.
    if (::waitpid(mChild, &status, WNOHANG) == 0) {
      ::kill(mChild, SIGKILL);
      ::waitpid(mChild, &status, 0);
    }
    mChild = -1;
  }
  return mName;
}

}  // namespace host
