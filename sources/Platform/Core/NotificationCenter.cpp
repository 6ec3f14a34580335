// Delivery walks a snapshot of the observers, so removal during delivery is safe.
#include "Platform/Core/NotificationCenter.h"

#include <algorithm>

#include "Platform/Core/RunLoop.h"

namespace core {

// Observers are shared entries: the center's list holds one reference and the Subscription
// another, and both sides read the entry's active flag. Cancelling marks the entry and empties its
// callback but leaves it in the list, where the next addObserver sweeps it out. A post runs the
// callbacks before it returns, except from a thread other than the main loop's, where it is handed
// to that loop.
void Subscription::cancel() {
  if (mEntry) {
    mEntry->active = false;
    mEntry->fn = nullptr;
    mEntry.reset();
  }
}

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

Subscription NotificationCenter::addObserver(std::string name,
                                             std::function<void(const Notification&)> fn) {
  mObservers.erase(std::remove_if(mObservers.begin(), mObservers.end(),
                                  [](const auto& e) { return !e->active; }),
                   mObservers.end());
  auto e = std::make_shared<detail::ObserverEntry>();
  e->name = std::move(name);
  e->fn = std::move(fn);
  mObservers.push_back(e);
  return Subscription(std::move(e));
}

void NotificationCenter::post(const std::string& name, std::any object, const void* sender) {
  Notification n{name, std::move(object), sender};
  RunLoop* loop = RunLoop::main();
  if (loop && !loop->isLoopThread()) {
    loop->postFromAnyThread([this, n = std::move(n)] { deliver(n); });
    return;
  }
  deliver(n);
}

void NotificationCenter::deliver(const Notification& n) {
  // An observer added by a callback is not in this copy, so it first hears a later notification,
  // and mObservers may reallocate meanwhile without upsetting the loop.
  auto snapshot = mObservers;
  for (auto& e : snapshot) {
    if (!e->active || (!e->name.empty() && e->name != n.name)) continue;
    auto fn = e->fn;  // the observer may cancel itself while it runs
    if (fn) fn(n);
  }
}

void NotificationCenter::reset() {
  for (auto& e : mObservers) {
    e->active = false;
    e->fn = nullptr;
  }
  mObservers.clear();
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
  return static_cast<std::size_t>(
      std::count_if(mObservers.begin(), mObservers.end(),
                    [&](const auto& e) { return e->active && e->name == name; }));
}

}  // namespace core
