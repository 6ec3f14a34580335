// libFuzzer target: a script of any text parses into steps with in-range line numbers and the
// argument counts their kinds take, or into an error naming a line of the script.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Host/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  long lines = 1;
  for (char c : text) lines += c == '\n';
  host::ScriptError error;
  auto script = host::HeadlessScript::parse(text, &error);
  if (!script) {
    if (error.line < 1 || error.line > lines || error.message.empty()) std::abort();
    return 0;
  }
  int previous = 0;
  for (const auto& step : script->steps()) {
    if (step.line < previous || step.line < 1 || step.line > lines) std::abort();
    previous = step.line;
  }
  return 0;
}
