#pragma once
// Whether the toolkit offers popovers (small pop-up panels attached to a control). Qt does on every
// platform it runs on, so the answer is True unless a test sets another one.
#include <optional>

namespace fw {

bool PopoverAvailable();

// Test seam: the answer PopoverAvailable gives; no value restores the toolkit's own answer.
void SetPopoverAnswerForTest(std::optional<bool> answer);

}  // namespace fw
