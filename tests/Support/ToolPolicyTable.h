// How the shell treats each tool when switching, one row per tool index: what the recording
// tools of the switching tests declare, and what every built instrument must declare.
#pragma once

#include <array>

#include "App/ToolRegistry.h"

namespace testsupport {

struct ToolPolicyRow {
  const char* tool;
  ToolPolicy policy;
  bool hasEngine;  // the shell destroys a process-wide engine whenever another tool is chosen
};

// clang-format off
inline const std::array<ToolPolicyRow, kToolCount> kToolPolicyTable = {{
    //                    created   under   save    stop    session  release  saved while
    //                    paused    menu    first   timer   saved    rank     alive
    {"protractor",        {false,   false,  false,  false,  false,   0}, false},
    {"ruler",             {false,   false,  false,  false,  false,   1}, false},
    {"spirit level",      {true,    true,   false,  true,   false,   3}, false},
    {"surface level",     {true,    true,   false,  true,   false,   2}, false},
    {"plumb bob",         {true,    true,   false,  true,   false,   4}, false},
    {"seismometer",       {true,    true,   false,  false,  false,   5}, false},
    {"stopwatch",         {false,   false,  false,  false,  true,    6,       true}, false},
    {"timers",            {false,   true,   true,   false,  true,    7}, false},
    {"metronome",         {false,   true,   false,  false,  false,   8}, false},
    {"sound-level meter", {false,   true,   false,  false,  false,  10}, true},
    {"teslameter",        {false,   true,   false,  false,  false,   9}, false},
    {"compass",           {false,   true,   false,  false,  false,  11}, false},
}};
// clang-format on

}  // namespace testsupport
