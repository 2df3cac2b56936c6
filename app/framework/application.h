#pragma once
// The application object: version data, the application's menu bar and its Open event. The program
// derives its own class and registers its single instance with the framework.
#include <cstdint>
#include <optional>
#include <string>

#include "folderitem.h"
#include "menu.h"
#include "ref.h"

namespace fw {

class Application {
 public:
  Application() = default;
  virtual ~Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Raised once by the framework during start-up.
  virtual void Event_Open() {}

  // The running program's executable file (application_run.cpp).
  Ref<FolderItem> ExecutableFile() const;
  // Blocks the main thread for `ms` milliseconds (application_run.cpp).
  void SleepCurrentThread(std::int64_t ms);

  // Stores the version numbers, the non-release version, the stage code and the three version texts
  // (a Nil text is given as no value).
  void SetVersionData(std::int64_t major, std::int64_t minor, std::int64_t bug, std::int64_t nonRelease,
                      std::int64_t stageCode, std::optional<std::string> packageInfo, std::string shortVersion,
                      std::string longVersion);
  std::int64_t MajorVersion() const { return major_; }
  std::int64_t MinorVersion() const { return minor_; }
  std::int64_t BugVersion() const { return bug_; }
  std::int64_t NonReleaseVersion() const { return non_release_; }
  std::int64_t StageCode() const { return stage_code_; }
  // "major.minor.bug".
  std::string Version() const;
  const std::optional<std::string>& PackageInfo() const { return package_info_; }
  const std::string& ShortVersion() const { return short_version_; }
  const std::string& LongVersion() const { return long_version_; }

  Ref<fw::MenuBar> MenuBar() const { return menu_bar_; }
  void SetMenuBar(Ref<fw::MenuBar> bar) { menu_bar_ = std::move(bar); }

  // High-resolution display support. Qt 6 always scales for such displays, so this records the wish.
  static void SetSupportsHiDPI(bool on);
  static bool SupportsHiDPI();

 private:
  std::int64_t major_ = 0, minor_ = 0, bug_ = 0, non_release_ = 0, stage_code_ = 0;
  std::optional<std::string> package_info_;
  std::string short_version_, long_version_;
  Ref<fw::MenuBar> menu_bar_;
};

// The framework's application object: registered once at start-up, returned from then on.
void RuntimeRegisterAppObject(Ref<Application> app);
Ref<Application> GetAppObject();

}  // namespace fw
