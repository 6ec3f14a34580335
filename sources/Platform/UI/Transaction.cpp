// The transaction stack (main thread only).
#include "Platform/UI/Transaction.h"

#include <cmath>
#include <vector>

namespace ui {

namespace {
// Keeps the settings of nested transactions on a stack. begin copies those in force, setters
// change only the top entry, and commit drops it, which restores the outer ones. With none open,
// setters do nothing and reads give the defaults.
struct Settings {
  bool disableActions = false;
  double duration = 0.25;
};
std::vector<Settings>& stack() {
  static std::vector<Settings> s;
  return s;
}
Settings current() { return stack().empty() ? Settings{} : stack().back(); }
}  // namespace

void Transaction::begin() { stack().push_back(current()); }

void Transaction::commit() {
  if (!stack().empty()) stack().pop_back();
}

void Transaction::setDisableActions(bool disable) {
  if (!stack().empty()) stack().back().disableActions = disable;
}

bool Transaction::disableActions() { return current().disableActions; }

void Transaction::setAnimationDuration(double seconds) {
  // NaN, infinite and negative values leave the earlier duration in place; zero is accepted.
  if (!stack().empty() && std::isfinite(seconds) && seconds >= 0) stack().back().duration = seconds;
}

double Transaction::animationDuration() { return current().duration; }

}  // namespace ui
