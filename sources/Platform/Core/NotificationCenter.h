// Named events between parts: synchronous, in registration order, with any object as payload.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core {

struct Notification {
  std::string name;
  std::any object;               // usually a core::Value, or empty
  const void* sender = nullptr;  // who posted it, when it matters
};

namespace detail {
struct ObserverEntry {
  std::string name;  // empty: every notification
  std::function<void(const Notification&)> fn;
  bool active = true;
};
}  // namespace detail

class NotificationCenter;

// An owned observation: destroying it stops delivery, even in the middle of a post.
class Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& o) noexcept : mEntry(std::move(o.mEntry)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      cancel();
      mEntry = std::move(o.mEntry);
    }
    return *this;
  }
  ~Subscription() { cancel(); }
  void cancel();
  bool isActive() const { return mEntry && mEntry->active; }

 private:
  friend class NotificationCenter;
  explicit Subscription(std::shared_ptr<detail::ObserverEntry> e) : mEntry(std::move(e)) {}
  std::shared_ptr<detail::ObserverEntry> mEntry;
};

class NotificationCenter {
 public:
  static NotificationCenter& defaultCenter();

  // An empty name observes every notification.
  [[nodiscard]] Subscription addObserver(std::string name,
                                         std::function<void(const Notification&)> fn);
  // Delivers at once on the main loop's thread; from another thread it is handed to the main loop.
  void post(const std::string& name, std::any object = {}, const void* sender = nullptr);
  // Drops every observer (tests start from a clean centre).
  void reset();
  std::size_t observerCount(const std::string& name) const;

 private:
  void deliver(const Notification& n);
  std::vector<std::shared_ptr<detail::ObserverEntry>> mObservers;
};

}  // namespace core
