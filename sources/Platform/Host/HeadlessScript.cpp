// Script parsing: words separated by white space, '#' to the end of a line is a comment.
#include "Platform/Host/HeadlessScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "Platform/Host/SimulatorKeys.h"

namespace host {

namespace {
// Turns script text into a list of ScriptSteps, line by line. Each line loses its comment and is
// split into words; field and microphone, whose arguments come in several forms, have their own
// code, and the other steps are looked up in kShapes, which says how many arguments they take. A
// switch then checks ranges, so that HeadlessHost can index and cast the numbers without checking
// again. The first bad line ends the parse, and no partial script is returned.
struct StepShape {
  const char* word;
  ScriptStep::Kind kind;
  int numbers;     // how many numeric arguments
  bool takesText;  // one word after the numbers
  int optionalNumbers = 0;  // more numbers that may follow
};

// location-error and heading-error share one kind and so run alike. A new row needs a Kind that
// HeadlessHost::runStep handles, and a case in the range switch of parse if its values have
// limits.
const StepShape kShapes[] = {
    {"wait", ScriptStep::Kind::Wait, 1, false},
    {"tap", ScriptStep::Kind::Tap, 2, false},
    {"down", ScriptStep::Kind::Down, 2, false},
    {"move", ScriptStep::Kind::Move, 2, false},
    {"up", ScriptStep::Kind::Up, 2, false},
    {"drag", ScriptStep::Kind::Drag, 5, false},
    {"tilt", ScriptStep::Kind::Tilt, 2, false, 1},
    {"turn", ScriptStep::Kind::Turn, 1, false},
    {"orientation", ScriptStep::Kind::Orientation, 1, false},
    {"key", ScriptStep::Kind::Key, 0, true},
    {"screenshot", ScriptStep::Kind::Screenshot, 0, true},
    {"dump", ScriptStep::Kind::Dump, 0, true},
    {"motion", ScriptStep::Kind::Motion, 0, true},
    {"location", ScriptStep::Kind::Location, 2, false},
    {"location-auth", ScriptStep::Kind::LocationAuth, 1, false},
    {"location-services", ScriptStep::Kind::LocationServices, 0, true},
    {"location-error", ScriptStep::Kind::LocationError, 1, false},
    {"zoom", ScriptStep::Kind::Zoom, 3, false},
    {"heading-error", ScriptStep::Kind::LocationError, 1, false},
};

// Infinity would pass too, but parseNumber has refused it by then.
bool isWhole(double n) { return n == std::floor(n); }

// from_chars ignores the locale, takes no leading plus and stops at the first character it cannot
// use, so the end check refuses 12px. It does read inf and nan, which isfinite then turns away.
bool parseNumber(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto r = std::from_chars(word.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}
}  // namespace

const std::vector<std::string>& HeadlessScript::keyNames() {
  // Built on the first call and shared by later ones, so callers may hold on to the reference.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = SimulatorKeys::names();
    all.emplace_back("background");
    all.emplace_back("foreground");
    return all;
  }();
  return names;
}

std::optional<HeadlessScript> HeadlessScript::parse(std::string_view text, ScriptError* error) {
  HeadlessScript script;
  std::istringstream in{std::string(text)};
  std::string lineText;
  int lineNo = 0;
  // lineNo is captured by reference, so the error names the line being read at that moment. The
  // nullopt it returns converts to parse's own result; a caller that wants no details may pass a
  // null error.
  auto fail = [&](std::string message) {
    if (error) *error = {lineNo, std::move(message)};
    return std::nullopt;
  };
  while (std::getline(in, lineText)) {
    ++lineNo;
    // The cut comes before the split into words, so a # cannot be part of a file name.
    if (auto hash = lineText.find('#'); hash != std::string::npos) lineText.erase(hash);
    std::istringstream words(lineText);
    std::vector<std::string> parts;
    // There is no quoting, so file names cannot hold spaces. A carriage return at the end of a
    // line is dropped as white space.
    for (std::string w; words >> w;) parts.push_back(w);
    if (parts.empty()) continue;

    // field X Y Z | field earth | field replay FILE.csv: three shapes under one word.
    if (parts[0] == "field") {
      ScriptStep step;
      step.kind = ScriptStep::Kind::Field;
      step.line = lineNo;
      if (parts.size() == 2 && parts[1] == "earth") {
        step.text = "earth";
      } else if (parts.size() == 3 && parts[1] == "replay") {
        step.text = "replay";
        step.file = parts[2];
      } else if (parts.size() == 4) {
        for (std::size_t i = 1; i < 4; ++i) {
          double v = 0;
          if (!parseNumber(parts[i], v)) return fail("\"" + parts[i] + "\" is not a number");
          step.args.push_back(v);
        }
      } else {
        return fail("field takes X Y Z (µT), earth, or replay FILE.csv");
      }
      script.mSteps.push_back(std::move(step));
      continue;
    }

    // What the microphone hears: a sound file, silence, or a sine of an amplitude (16-bit
    // units) and a frequency.
    if (parts[0] == "microphone") {
      ScriptStep step;
      step.kind = ScriptStep::Kind::Microphone;
      step.line = lineNo;
      // One word other than sine is accepted as it is, be it silence or a file name. A bare sine
      // falls through to the usage message.
      if (parts.size() == 2 && parts[1] != "sine") {
        step.text = parts[1];
      } else if (parts.size() == 4 && parts[1] == "sine") {
        step.text = "sine";
        for (std::size_t i = 2; i < 4; ++i) {
          double v = 0;
          if (!parseNumber(parts[i], v)) return fail("\"" + parts[i] + "\" is not a number");
          step.args.push_back(v);
        }
        if (step.args[0] < 0 || step.args[0] > 32767) return fail("microphone sine needs an amplitude from 0 to 32767");
        if (step.args[1] <= 0 || step.args[1] >= 22050) {
          return fail("microphone sine needs a frequency above 0 and below 22050 Hz");
        }
      } else {
        return fail("microphone takes FILE.wav, silence, or sine AMPLITUDE HZ");
      }
      script.mSteps.push_back(std::move(step));
      continue;
    }

    const StepShape* shape = nullptr;
    for (const auto& s : kShapes) {
      if (parts[0] == s.word) shape = &s;
    }
    if (!shape) return fail("unknown step \"" + parts[0] + "\"");
    // Both counts include the step's own word. For tilt, expected is 1 + 2 = 3 and most is 4, so
    // the message says 2 or 3 arguments; for wait both are 2, which gives the singular.
    const std::size_t expected = 1 + static_cast<std::size_t>(shape->numbers) + (shape->takesText ? 1 : 0);
    const std::size_t most = expected + static_cast<std::size_t>(shape->optionalNumbers);
    if (parts.size() < expected || parts.size() > most) {
      const std::string count = most == expected ? std::to_string(expected - 1)
                                                 : std::to_string(expected - 1) + " or " + std::to_string(most - 1);
      return fail(std::string(shape->word) + " takes " + count + " argument" + (most == 2 ? "" : "s"));
    }
    ScriptStep step;
    step.kind = shape->kind;
    step.line = lineNo;
    // Counted from the words present and not from the table, so that an optional number is read
    // when given: tilt with three angles has 4 words, and 4 - 1 = 3.
    const int numbers = static_cast<int>(parts.size()) - 1 - (shape->takesText ? 1 : 0);
    for (int i = 0; i < numbers; ++i) {
      double v = 0;
      if (!parseNumber(parts[1 + static_cast<std::size_t>(i)], v)) {
        return fail("\"" + parts[1 + static_cast<std::size_t>(i)] + "\" is not a number");
      }
      step.args.push_back(v);
    }
    if (shape->takesText) step.text = parts.back();

    switch (step.kind) {
      case ScriptStep::Kind::Wait:
        if (step.args[0] < 0) return fail("wait needs a time of 0 or more seconds");
        break;
      case ScriptStep::Kind::Drag:
        if (step.args[4] < 0) return fail("drag needs a time of 0 or more seconds");
        break;
      case ScriptStep::Kind::Orientation: {
        double n = step.args[0];
        // Fractions are refused because runStep casts to an integer, which would turn 2.5 into 2
        // without a word.
        if (!isWhole(n) || n < 1 || n > 6) return fail("orientation is a whole number from 1 to 6");
        break;
      }
      case ScriptStep::Kind::Location:
        if (std::fabs(step.args[0]) > 90 || std::fabs(step.args[1]) > 180) {
          return fail("location needs a latitude from -90 to 90 and a longitude from -180 to 180");
        }
        break;
      case ScriptStep::Kind::LocationAuth:
        if (!isWhole(step.args[0]) || step.args[0] < 0 || step.args[0] > 4) {
          return fail("location-auth is a whole number from 0 to 4");
        }
        break;
      case ScriptStep::Kind::LocationServices:
        if (step.text != "on" && step.text != "off") return fail("location-services is on or off");
        break;
      case ScriptStep::Kind::LocationError:
        // The limit keeps the later cast to int in range. The name is taken from parts[0], since
        // two step words share this kind.
        if (!isWhole(step.args[0]) || std::fabs(step.args[0]) > 1e6) return fail(parts[0] + " is a whole number");
        break;
      case ScriptStep::Kind::Zoom:
        if (!(step.args[2] > 0) || step.args[2] > 1000) return fail("zoom needs a factor above 0 (at most 1000)");
        break;
      case ScriptStep::Kind::Key: {
        // Checked here because runStep passes over a name it does not know, and a misspelt key
        // would then look like a step that worked.
        const bool known = step.text == "background" || step.text == "foreground" ||
                           SimulatorKeys::fromName(step.text).has_value();
        if (!known) return fail("unknown key \"" + step.text + "\"");
        break;
      }
      default:
        break;
    }
    script.mSteps.push_back(std::move(step));
  }
  // A script without steps is valid; running it launches and terminates the application.
  return script;
}

}  // namespace host
