#pragma once
// A whole measurement run inside the real window on Qt's offscreen platform, against a temporary
// bundle whose Resources folder holds tiny fake tools: shell scripts that print captured reports and
// note how they were started. Message boxes, unhandled exceptions, sleeps, repaints and the window's
// showing are recorded instead of shown or waited for, until the fixture's seam guard puts them back.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "msgbox.h"
#include "runtime.h"
#include "seam_guard.h"
#include "shell/app_object.h"
#include "shell/pictures.h"
#include "shell/startup.h"
#include "shell/testing.h"
#include "shell/window1.h"
#include "system.h"
#include "test_support.h"
#include "window.h"

using test_support::ReadFile;

inline std::string Fixture(const std::string& name) {
  const std::string path = std::string(RUN_FIXTURES) + "/" + name;
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return ReadFile(path);
}

class RunTest : public ::testing::Test {
 private:
  // The first member, so the last to go: the seams set below are put back after everything else.
  test_support::SeamGuard seams_;

 protected:
  // The folder that holds the bundle; a name with blanks and quotes keeps the command lines honest.
  virtual std::string BundleFolderName() const { return "bundle"; }

  void SetUp() override {
    ResetProgramForTest();
    ASSERT_TRUE(tmp_.isValid());
    root_ = tmp_.path().toStdString() + "/" + BundleFolderName();
    resources_ = root_ + "/Corvane.app/Contents/Resources";
    std::filesystem::remove_all(root_);
    messages.clear();
    unhandled.clear();
    sleeps.clear();
    repaints = shows = 0;
    std::filesystem::create_directories(root_ + "/Corvane.app/Contents/MacOS");
    std::filesystem::create_directories(resources_);
    fw::SetExecutablePathForTest(root_ + "/Corvane.app/Contents/MacOS/Corvane");
    AddPicture("RadeonLogo", 112, 96, Qt::red);
    AddPicture("logo_geforce.jpg", 112, 96, Qt::green);

    fw::SetMsgBoxHandler([this](const std::string& text) { messages.push_back(text); });
    fw::SetUnhandledExceptionHandler([this](const std::string& cls, const std::string&) { unhandled.push_back(cls); });
    fw::SetSleepHandlerForTest([this](std::int64_t ms) {
      sleeps.push_back(ms);
      if (onSleep) onSleep(ms);
    });
    // A poll's sleep passes a little real time, so that a fake tool gets to end.
    onSleep = [](std::int64_t ms) {
      if (ms == 300) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    fw::System::SetVersionAnswersForTest(fw::System::VersionAnswers{10, 8, 5});
    fw::SetRefreshObserverForTest([this](bool immediately) {
      if (immediately) ++repaints;
    });
    fw::SetShowObserverForTest([this] { ++shows; });
  }

  void TearDown() override {
    opened = nullptr;
    ResetProgramForTest();
  }

  void AddPicture(const std::string& name, int w, int h, Qt::GlobalColor color) const {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(QString::fromStdString(resources_ + "/" + name), name.ends_with(".jpg") ? "JPG" : "PNG"));
  }

  // A fake tool: notes its working folder and arguments in calls.log, then runs `body`.
  void AddTool(const std::string& name, const std::string& body) const {
    const std::string path = resources_ + "/" + name;
    std::ofstream(path) << "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$(pwd)\" \"$#\" \"$*\" >> calls.log\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  void AddReport(const std::string& fileName, const std::string& content) const {
    std::ofstream(resources_ + "/" + fileName, std::ios::binary) << content;
  }

  void AddDevscout(const std::string& report) const {
    AddReport("devscout.report", report);
    AddTool("devscout", "cat devscout.report");
  }
  void AddBusgauge(const std::string& bandwidth, const std::string& shmoo) const {
    AddReport("bandwidth.report", bandwidth);
    AddReport("shmoo.report", shmoo);
    AddTool(
        "busgauge",
        "if [ \"$1\" = --dtod ] && [ \"$2\" = --mode=shmoo ]; then cat shmoo.report; else cat bandwidth.report; fi");
  }
  void AddSollmark(const std::string& report, const std::string& extra = "") const {
    AddReport("sollmark.report", report);
    AddTool("OpenCL_Sollmark", "cat sollmark.report\n" + extra);
  }
  // Every tool present, each printing its complete captured report.
  void AddFullBundle() const {
    AddDevscout(Fixture("devscout_two_devices.txt"));
    AddBusgauge(Fixture("busgauge_bandwidth.txt"), Fixture("busgauge_shmoo.txt"));
    AddSollmark(Fixture("sollmark_ok.txt"));
  }

  // Starts the program and opens the window in its designed state, then raises its Open event, the
  // whole measurement run, as the framework does (an escaping exception goes to its handling). The
  // counts of repaints and shows start with the run.
  fw::Ref<class Window1> Run() {
    NewAppInstance();
    fw::SetRaiseOpenEventForTest(false);
    const auto w = Window1();
    fw::SetRaiseOpenEventForTest(true);
    repaints = shows = 0;
    opened = w;
    fw::RaiseEvent([&] { w->Event_Open(); });
    return w;
  }

  // The tools' notes, one per start: "folder|argument count|arguments".
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    std::istringstream in(ReadFile(resources_ + "/calls.log"));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // Waits (bounded) until a child of this process, the shell of the running tool, has ended; it stays
  // unreaped for its Shell to notice.
  static void WaitUntilTheToolsShellHasEnded() {
    for (int i = 0; i < 6000; ++i) {
      siginfo_t info{};
      if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // The process id a fake tool wrote into `fileName`.
  std::string ToolPid(const std::string& fileName) const {
    const std::string text = ReadFile(resources_ + "/" + fileName);
    return text.substr(0, text.find('\n'));
  }
  std::string Call(const std::string& args) const {
    const auto n = std::count(args.begin(), args.end(), ' ') + (args.empty() ? 0 : 1);
    return resources_ + "|" + std::to_string(n) + "|" + args;
  }

  std::string resources_;
  std::vector<std::string> messages, unhandled;
  std::vector<std::int64_t> sleeps;
  std::function<void(std::int64_t)> onSleep;
  int repaints = 0, shows = 0;
  fw::Ref<class Window1> opened;  // the window whose run is under test

 private:
  QTemporaryDir tmp_;
  std::string root_;
};
