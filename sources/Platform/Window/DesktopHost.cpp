// The SDL2 window: sleeps until the run loop's next timer or an input event, draws only when the
// compositor has a new frame, and uploads only the part of the frame that changed.
#include "Platform/Window/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Devices/AudioOutput.h"
#include "Platform/Devices/CsvRecording.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/Host/SimulatorKeys.h"
#include "Platform/Window/GlRendererProbe.h"
#include "Platform/Host/FrameScaler.h"
#include "Platform/Host/RendererChoice.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Window.h"

namespace host {

namespace {

Uint32 gWakeEvent = static_cast<Uint32>(-1);

class DesktopWindow {
 public:
  DesktopWindow(HostSession& session) : mSession(session) {}
  ~DesktopWindow() {
    if (mTexture) SDL_DestroyTexture(mTexture);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
  }

  // Window pixels per frame pixel: the phone fitted on the monitor (at most its pixel size, at
  // most 90 % of the usable height), or at real size: the monitor's dots per inch over the phone's
  // points per inch, per point.
  double zoomFor(bool realSize) const {
    const auto& p = mSession.profile();
    if (realSize && mPointsPerInch > 0 && p.scale > 0) {
      return std::clamp(mMonitorDpi / mPointsPerInch / p.scale, 0.1, 8.0);
    }
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    double zoom = std::min({1.0, 0.9 * usable.h / mPixelH, 0.9 * usable.w / mPixelW});
    return std::max(zoom, 0.25);
  }

  void setRealSize(bool realSize) {
    mRealSize = realSize;
    const double zoom = zoomFor(realSize);
    if (mWindow) {
      SDL_SetWindowSize(mWindow, static_cast<int>(std::lround(mPixelW * zoom)), static_cast<int>(std::lround(mPixelH * zoom)));
    }
  }
  bool realSize() const { return mRealSize; }

  bool open(const HostOptions& options, bool softwareOpenGl) {
    const auto& p = mSession.profile();
    mPixelW = static_cast<int>(std::lround(p.screenSize.width * p.scale));
    mPixelH = static_cast<int>(std::lround(p.screenSize.height * p.scale));
    float ddpi = 0, hdpi = 0, vdpi = 0;
    const bool reported = SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 && hdpi > 0;
    mMonitorDpi = options.monitorDpi ? *options.monitorDpi : reported ? hdpi : 96.0;
    mPointsPerInch = options.pointsPerInch ? options.pointsPerInch() : 163.0;
    mRealSize = options.realSize;
    const double zoom = zoomFor(mRealSize);
    int w = static_cast<int>(std::lround(mPixelW * zoom)), h = static_cast<int>(std::lround(mPixelH * zoom));
    mWindow = SDL_CreateWindow("Orvanta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!mWindow) return false;
    // A CPU rasteriser behind OpenGL only adds threads and memory; without a GPU the frame goes
    // straight onto the window's own surface (no renderer, no texture holding a second copy of
    // it). A real GPU keeps the accelerated renderer.
    if (softwareOpenGl) {
      // The window surface in plain memory, which SDL would otherwise put on an OpenGL texture.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      if (SDL_GetWindowSurface(mWindow)) return true;
    }
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!mRenderer) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
    SDL_RenderSetLogicalSize(mRenderer, mPixelW, mPixelH);
    mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, mPixelW, mPixelH);
    return mTexture != nullptr;
  }

  // Shows the newest frame, sending on only the part of it that changed.
  void present(bool full) {
    ui::Window* window = mSession.window();
    if (!window) return;
    gfx::Image frame = window->compositor().image();
    if (frame.isNull() || frame.pixelWidth() != mPixelW || frame.pixelHeight() != mPixelH) return;
    gfx::Rect damage = window->compositor().lastDamage();
    SDL_Rect r{0, 0, mPixelW, mPixelH};
    if (!full && !damage.isNull()) {
      int x0 = std::clamp(static_cast<int>(std::floor(damage.minX())), 0, mPixelW);
      int y0 = std::clamp(static_cast<int>(std::floor(damage.minY())), 0, mPixelH);
      int x1 = std::clamp(static_cast<int>(std::ceil(damage.maxX())), 0, mPixelW);
      int y1 = std::clamp(static_cast<int>(std::ceil(damage.maxY())), 0, mPixelH);
      r = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }
    if (!mRenderer) {
      presentOnSurface(frame, r, full);
      return;
    }
    if (r.w > 0 && r.h > 0) {
      const std::uint8_t* pixels = frame.bytes() + static_cast<std::size_t>(r.y) * frame.stride() + r.x * 4;
      SDL_UpdateTexture(mTexture, &r, pixels, frame.stride());
    }
    SDL_RenderClear(mRenderer);
    SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr);
    SDL_RenderPresent(mRenderer);
  }

  // Without a renderer: the frame fitted onto the window surface, and only the window pixels that
  // can see what changed redone and sent to the display. At the frame's own size they are copied;
  // scaled, each is mixed from the frame pixels around its centre (FrameScaler), which gives a
  // part the same pixels as a whole pass would.
  void presentOnSurface(const gfx::Image& frame, SDL_Rect changed, bool full) {
    SDL_Surface* target = SDL_GetWindowSurface(mWindow);
    if (!target) return;
    const FrameFit fit = fitFrame(mPixelW, mPixelH, target->w, target->h);
    if (fit.empty()) return;
    if (fit != mFit) {
      mFit = fit;
      full = true;
    }
    if (full) {
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
      changed = SDL_Rect{0, 0, mPixelW, mPixelH};
    }
    if (changed.w <= 0 || changed.h <= 0) return;
    // The frame is 0xAARRGGBB words; a window surface of that layout (alpha or not) is written
    // directly, any other through SDL's conversion.
    const Uint32 format = target->format->format;
    const bool words = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Rect sent;
    if (fit.unscaled(mPixelW, mPixelH) || !words) {
      SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<std::uint8_t*>(frame.bytes()), mPixelW, mPixelH, 32, static_cast<int>(frame.stride()),
          words ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
      if (!source) return;
      SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
      if (fit.unscaled(mPixelW, mPixelH)) {
        sent = SDL_Rect{fit.x + changed.x, fit.y + changed.y, changed.w, changed.h};
        SDL_BlitSurface(source, &changed, target, &sent);
      } else {
        sent = SDL_Rect{fit.x, fit.y, fit.w, fit.h};
        SDL_BlitScaled(source, nullptr, target, &sent);
      }
      SDL_FreeSurface(source);
    } else {
      const PixelArea area = windowAreaSeeing(fit, mPixelW, mPixelH,
                                              {changed.x, changed.y, changed.x + changed.w, changed.y + changed.h});
      if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
      scaleFrameArea(reinterpret_cast<const std::uint32_t*>(frame.bytes()), static_cast<int>(frame.stride() / 4),
                     mPixelW, mPixelH, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, fit, area);
      if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
      sent = SDL_Rect{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    }
    if (full) {
      SDL_UpdateWindowSurface(mWindow);
    } else if (sent.w > 0 && sent.h > 0) {
      SDL_UpdateWindowSurfaceRects(mWindow, &sent, 1);
    }
  }

  SDL_Window* sdlWindow() const { return mWindow; }

  void setTitle(int badge) {
    std::string title = badge > 0 ? "Orvanta (" + std::to_string(badge) + ")" : "Orvanta";
    SDL_SetWindowTitle(mWindow, title.c_str());
  }

  // Mouse coordinates to phone points: with a renderer's logical size set, SDL already reports
  // mouse events in the frame's pixels; on the bare surface they are window coordinates.
  gfx::Point toPoints(int x, int y) const {
    const float scale = mSession.profile().scale;
    double px = x, py = y;
    if (!mRenderer && !mFit.empty()) {
      // Window coordinates to surface pixels (they differ on screens with a pixel density).
      int ww = 0, wh = 0;
      SDL_GetWindowSize(mWindow, &ww, &wh);
      SDL_Surface* target = SDL_GetWindowSurface(mWindow);
      if (target && ww > 0 && wh > 0) {
        px = px * target->w / ww;
        py = py * target->h / wh;
      }
      px = mFit.frameX(px, mPixelW);
      py = mFit.frameY(py, mPixelH);
    }
    return {static_cast<float>(px / scale), static_cast<float>(py / scale)};
  }

 private:
  HostSession& mSession;
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Texture* mTexture = nullptr;
  FrameFit mFit;  // where the frame was last put on the bare surface
  int mPixelW = 0, mPixelH = 0;
  double mMonitorDpi = 96;
  double mPointsPerInch = 163;
  bool mRealSize = false;
};

// The window's keys as the simulator's keys (shift: the fine tilt step).
std::optional<SimulatorKey> simulatorKey(const SDL_KeyboardEvent& e) {
  const bool shift = (e.keysym.mod & KMOD_SHIFT) != 0;
  const char* name = nullptr;
  switch (e.keysym.sym) {
    case SDLK_UP: name = "up"; break;
    case SDLK_DOWN: name = "down"; break;
    case SDLK_LEFT: name = "left"; break;
    case SDLK_RIGHT: name = "right"; break;
    case SDLK_COMMA: name = ","; break;
    case SDLK_PERIOD: name = "."; break;
    case SDLK_0: name = "0"; break;
    case SDLK_1: name = "1"; break;
    case SDLK_2: name = "2"; break;
    case SDLK_3: name = "3"; break;
    case SDLK_4: name = "4"; break;
    case SDLK_5: name = "5"; break;
    case SDLK_6: name = "6"; break;
    case SDLK_LEFTBRACKET: name = "["; break;
    case SDLK_RIGHTBRACKET: name = "]"; break;
    case SDLK_s: name = "shake"; break;
    case SDLK_m: name = "mute"; break;
    case SDLK_h: name = "home"; break;
    case SDLK_g: name = "g"; break;
    default: return std::nullopt;
  }
  if (shift) {
    if (auto fine = SimulatorKeys::fromName(std::string("shift+") + name)) return fine;
  }
  return SimulatorKeys::fromName(name);
}

struct Input {
  HostSession& session;
  SDL_Window* window = nullptr;
  bool mouseDown = false;

  void touch(ui::TouchPhase phase, gfx::Point p) { session.sendTouch(static_cast<int>(phase), p.x, p.y); }

  // While a text input has the focus, keys type into it instead of moving the phone.
  bool typing() const { return ui::Keyboard::shared().isShown(); }

  void text(const char* utf8) {
    std::string typed(utf8);
    session.loop().postInput([typed] { ui::Keyboard::shared().typeText(typed); });
  }

  bool editingKey(const SDL_KeyboardEvent& e) {
    switch (e.keysym.sym) {
      case SDLK_BACKSPACE:
        session.loop().postInput([] { ui::Keyboard::shared().pressBackspace(); });
        return true;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        session.loop().postInput([] { ui::Keyboard::shared().pressReturn(); });
        return true;
      default:
        return false;
    }
  }

  // Home hides the window and sends the application to the background; restoring the window (by
  // the desktop, or home again where a minimised window still hears keys) brings it back.
  void home() {
    if (session.isInBackground()) {
      SDL_RestoreWindow(window);
      session.enterForeground();
    } else {
      mouseDown = false;
      session.enterBackground();
      SDL_MinimizeWindow(window);
    }
  }

  void key(const SDL_KeyboardEvent& e, bool& quit) {
    if (e.keysym.sym == SDLK_ESCAPE) {
      quit = true;
      return;
    }
    if (typing() && !session.isInBackground()) {
      editingKey(e);
      return;
    }
    const auto key = simulatorKey(e);
    if (!key) return;
    if (key->kind == SimulatorKey::Kind::Home) {
      home();
      return;
    }
    // In the background nothing reaches the application, the phone's keys included.
    if (session.isInBackground()) return;
    SimulatorKeys::press(*key, dev::Devices::current().motionSimulator.get(), dev::Devices::current().audio.get(),
                         dev::Devices::current().locationSimulator.get());
  }

  // The desktop's own minimise and restore do what home does.
  void windowEvent(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_MINIMIZED) {
      mouseDown = false;
      session.enterBackground();
    } else if (e.event == SDL_WINDOWEVENT_RESTORED || e.event == SDL_WINDOWEVENT_MAXIMIZED) {
      session.enterForeground();
    }
  }
};

}  // namespace

int runDesktop(const SessionOptions& sessionOptions, const HostOptions& options, DelegateFactory makeDelegate) {
  // Asked before SDL starts, while this process is still single-threaded.
  GlRendererProbe probe;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "orvanta: cannot open a window (%s); try --headless\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    core::SystemClock clock;
    HostSession session(clock, sessionOptions, std::move(makeDelegate));
    DesktopWindow desktop(session);
    if (!desktop.open(options, isSoftwareRasteriser(probe.rendererName()))) {
      std::fprintf(stderr, "orvanta: cannot open a window (%s)\n", SDL_GetError());
      SDL_Quit();
      return 1;
    }
    if (!options.motionReplay.empty()) {
      auto& motion = dev::Devices::current().motionSimulator;
      auto recording = dev::CsvRecording::load(options.motionReplay, 4);
      if (!motion || !recording || !motion->replay(std::move(*recording), true)) {
        std::fprintf(stderr, "orvanta: cannot replay %s\n", options.motionReplay.c_str());
      }
    }
    gWakeEvent = SDL_RegisterEvents(1);
    session.loop().setWakeHandler([] {
      SDL_Event e{};
      e.type = gWakeEvent;
      SDL_PushEvent(&e);
    });
    // The keyboard stands for the phone's on-screen one; the clipboard is the desktop's.
    SDL_StopTextInput();
    ui::Keyboard::shared().onShownChanged = [](bool shown) {
      if (shown) {
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    };
    ui::Pasteboard::general().writeToSystem = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    ui::Pasteboard::general().readFromSystem = []() -> std::optional<std::string> {
      if (!SDL_HasClipboardText()) return std::nullopt;
      char* text = SDL_GetClipboardText();
      std::string out = text ? text : "";
      SDL_free(text);
      return out;
    };
    session.launch();
    bool frameDue = true;
    if (ui::Window* w = session.window()) {
      w->compositor().onFrame = [&frameDue] { frameDue = true; };
    }
    session.application().onBadgeChanged = [&desktop](int badge) { desktop.setTitle(badge); };
    Input input{session, desktop.sdlWindow()};
    bool quit = false;
    bool fullNext = true;
    while (!quit) {
      session.loop().runUntilIdle();
      // Nothing is composed while the application is in the background.
      ui::Window* w = session.isInBackground() ? nullptr : session.window();
      if (w && (frameDue || w->compositor().needsFrame())) {
        frameDue = false;
        if (w->compositor().composeIfNeeded() || fullNext) {
          desktop.present(fullNext);
          fullNext = false;
        }
      }
      double wait = session.loop().nextWorkTime() - session.loop().now();
      int timeout = std::isfinite(wait) ? static_cast<int>(std::ceil(std::clamp(wait, 0.0, 1.0) * 1000)) : 1000;
      SDL_Event e;
      if (!SDL_WaitEventTimeout(&e, timeout)) continue;
      do {
        switch (e.type) {
          case SDL_QUIT: quit = true; break;
          case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !session.isInBackground()) {
              input.mouseDown = true;
              input.touch(ui::TouchPhase::Began, desktop.toPoints(e.button.x, e.button.y));
            }
            break;
          case SDL_MOUSEMOTION:
            if (input.mouseDown) input.touch(ui::TouchPhase::Moved, desktop.toPoints(e.motion.x, e.motion.y));
            break;
          case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && input.mouseDown) {
              input.mouseDown = false;
              input.touch(ui::TouchPhase::Ended, desktop.toPoints(e.button.x, e.button.y));
            }
            break;
          case SDL_MOUSEWHEEL:
            if (!session.isInBackground() && e.wheel.y != 0) {
              int mx = 0, my = 0;
              SDL_GetMouseState(&mx, &my);
              const gfx::Point p = desktop.toPoints(mx, my);
              // One notch zooms by a tenth; the view under the pointer stays put.
              const float factor = std::pow(1.1f, static_cast<float>(e.wheel.y));
              session.loop().postInput([&session, p, factor] {
                ui::Window* w = session.window();
                if (!w) return;
                if (ui::ScrollView* z = ui::ScrollView::zoomingViewAt(*w, p)) {
                  z->zoomBy(factor, z->convertPointFromView(p, nullptr));
                }
              });
            }
            break;
          case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_r && !input.typing()) {
              desktop.setRealSize(!desktop.realSize());
              fullNext = true;
              break;
            }
            input.key(e.key, quit);
            break;
          case SDL_TEXTINPUT:
            if (input.typing() && !session.isInBackground()) input.text(e.text.text);
            break;
          case SDL_WINDOWEVENT:
            input.windowEvent(e.window);
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED) {
              fullNext = true;
              frameDue = true;
            }
            break;
          default: break;
        }
      } while (!quit && SDL_PollEvent(&e));
    }
    session.loop().setWakeHandler(nullptr);
    ui::Keyboard::shared().onShownChanged = nullptr;
    ui::Pasteboard::general().writeToSystem = nullptr;
    ui::Pasteboard::general().readFromSystem = nullptr;
    if (ui::Window* w = session.window()) w->compositor().onFrame = nullptr;
    session.terminate();
    status = 0;
  }
  SDL_Quit();
  return status;
}

}  // namespace host

// The module's entry point, found by name when the program opens a window.
extern "C" __attribute__((visibility("default"))) int orvanta_run_window(const host::SessionOptions& session,
                                                                         const host::HostOptions& options,
                                                                         host::DelegateFactory makeDelegate) {
  return host::runDesktop(session, options, std::move(makeDelegate));
}
