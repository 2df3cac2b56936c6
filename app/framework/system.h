#pragma once
// The running system's answers, sleeping the main thread and the background-task turn, each with a
// seam through which tests answer or record instead.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

namespace System {

// Writes the system's answer for a four-character selector into `value` and tells whether the selector
// was answered. "sys1", "sys2" and "sys3" are the three numbers of the system's version (on Linux the
// kernel release, "6.1.0-18-amd64" giving 6, 1 and 0). An unknown selector, or a number the release
// does not hold, leaves `value` untouched and gives false.
bool Gestalt(const std::string& selector, std::int64_t& value);

// Tests answer the version selectors themselves: each number given is the answer, a missing one is
// not answered. std::nullopt puts the running system back.
using VersionAnswers = std::array<std::optional<std::int64_t>, 3>;
void SetVersionAnswersForTest(std::optional<VersionAnswers> answers);

}  // namespace System

// The leading numbers of a kernel release text: digits, then a full stop, then digits, and so on, up to
// three; a number that is not there (or too large) is std::nullopt.
System::VersionAnswers ParseKernelRelease(std::string_view release);

// Holds the caller for `ms` milliseconds (0 or less: not at all) while the window goes on answering its
// user. A quit asked for meanwhile ends the sleep at once; once the program is quitting it does not sleep.
void SleepCurrentThread(std::int64_t ms);
// Tests record the sleeps instead (an empty function puts real sleeping back).
void SetSleepHandlerForTest(std::function<void(std::int64_t)> handler);

// The framework's background-task turn: pending events are handled, user input included (the window may
// repaint, switch tabs, close), at most every few milliseconds however often it is called.
void RuntimeBackgroundTask();
// Tests count or observe the turns (an empty function: none).
void SetBackgroundTaskObserverForTest(std::function<void()> observer);

}  // namespace fw
