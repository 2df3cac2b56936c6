// The application object's operations that the measurement run calls.
#include "application.h"
#include "system.h"

namespace fw {

Ref<FolderItem> Application::ExecutableFile() const { return fw::ExecutableFile(); }

void Application::SleepCurrentThread(std::int64_t ms) { fw::SleepCurrentThread(ms); }

}  // namespace fw
