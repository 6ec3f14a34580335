// The one shell the tools talk to.
#include "App/ToolShell.h"

namespace {
std::weak_ptr<ToolShell>& currentShell() {
  static std::weak_ptr<ToolShell> shell;
  return shell;
}
}  // namespace

std::shared_ptr<ToolShell> ToolShell::current() { return currentShell().lock(); }

void ToolShell::setCurrent(std::weak_ptr<ToolShell> shell) { currentShell() = std::move(shell); }
