/*
 * Holds a popover answer set by a test; with none set, popovers count as available.
 */
#include "popover.h"

namespace fw {

namespace {
std::optional<bool> g_answer;
}

bool PopoverAvailable() { return g_answer.value_or(true); }

void SetPopoverAnswerForTest(std::optional<bool> answer) { g_answer = answer; }

}  // namespace fw
