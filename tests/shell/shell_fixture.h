#pragma once
// A clean program for every test: no window, no application object, no cached pictures, message
// boxes and unhandled exceptions recorded instead of shown, and an executable path inside a
// temporary bundle whose Resources folder each test fills as it needs.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "folderitem.h"
#include "msgbox.h"
#include "picture.h"
#include "popover.h"
#include "runtime.h"
#include "seam_guard.h"
#include "shell/testing.h"
#include "window.h"

class ShellTest : public ::testing::Test {
 private:
  // The first member, so the last to go: the seams set below are put back after everything else.
  test_support::SeamGuard seams_;

 protected:
  void SetUp() override {
    ResetProgramForTest();
    ASSERT_TRUE(bundle_.isValid());
    QDir(bundle_.path()).mkpath("Corvane.app/Contents/MacOS");
    QDir(bundle_.path()).mkpath("Corvane.app/Contents/Resources");
    fw::SetExecutablePathForTest(bundle_.filePath("Corvane.app/Contents/MacOS/Corvane").toStdString());
    fw::SetMsgBoxHandler([this](const std::string& text) { messages.push_back(text); });
    fw::SetUnhandledExceptionHandler([this](const std::string& cls, const std::string&) { unhandled.push_back(cls); });
    fw::SetPictureOpenObserver([this](const std::string& name) { opened.push_back(name); });
    // The window's Open event is the measurement run; these tests look at the window as designed.
    fw::SetRaiseOpenEventForTest(false);
  }

  void TearDown() override { ResetProgramForTest(); }

  QString ResourcesPath() const { return bundle_.filePath("Corvane.app/Contents/Resources"); }

  // Writes a picture of that size under `name` into the bundle's Resources folder.
  void AddPicture(const QString& name, int width, int height, const char* format = "PNG") const {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(ResourcesPath() + "/" + name, format));
  }

  std::vector<std::string> messages;
  std::vector<std::string> unhandled;
  std::vector<std::string> opened;

 private:
  QTemporaryDir bundle_;
};
