/*
 * Stores the version fields and passes Qt's core application the "major.minor.bug" text. The HiDPI
 * wish and the registered application object sit in file-level globals that the static functions
 * and free functions share.
 */
#include "application.h"

#include <QCoreApplication>

namespace fw {

namespace {
Ref<Application> g_app_object;
// Starts false, so SupportsHiDPI answers false until SetSupportsHiDPI is called.
bool g_supports_hidpi = false;
}  // namespace

void Application::SetVersionData(std::int64_t major, std::int64_t minor, std::int64_t bug, std::int64_t nonRelease,
                                 std::int64_t stageCode, std::optional<std::string> packageInfo,
                                 std::string shortVersion, std::string longVersion) {
  major_ = major;
  minor_ = minor;
  bug_ = bug;
  non_release_ = nonRelease;
  stage_code_ = stageCode;
  package_info_ = std::move(packageInfo);
  short_version_ = std::move(shortVersion);
  long_version_ = std::move(longVersion);
  // Must come after the field stores, since Version() reads major_, minor_ and bug_; for example
  // 2, 1, 0 gives "2.1.0".
  QCoreApplication::setApplicationVersion(QString::fromStdString(Version()));
}

std::string Application::Version() const {
  return std::to_string(major_) + "." + std::to_string(minor_) + "." + std::to_string(bug_);
}

void Application::SetSupportsHiDPI(bool on) { g_supports_hidpi = on; }
bool Application::SupportsHiDPI() { return g_supports_hidpi; }

void RuntimeRegisterAppObject(Ref<Application> app) { g_app_object = std::move(app); }
Ref<Application> GetAppObject() { return g_app_object; }

}  // namespace fw
