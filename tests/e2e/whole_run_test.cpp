// The program's measurement run as a user gets it: the window opens, the run starts devscout, busgauge
// (both modes) and OpenCL_Sollmark from the built bundle's Resources folder, waits for them for real and
// fills the window. Only message boxes and unhandled exceptions are recorded instead of shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "msgbox.h"
#include "run/run_messages.h"
#include "runtime.h"
#include "seam_guard.h"
#include "shell/app_object.h"
#include "shell/startup.h"
#include "shell/testing.h"
#include "shell/window1.h"

namespace {

// The number a label's text shows, after any blanks before it; nullopt when it shows none.
std::optional<double> Figure(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const char* begin = text.c_str() + first;
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  return value;
}

void ExpectPositiveFigure(const std::string& label, const std::string& text) {
  const auto figure = Figure(text);
  ASSERT_TRUE(figure.has_value()) << label << " shows no figure: [" << text << "]";
  EXPECT_GT(*figure, 0.0) << label << ": [" << text << "]";
}

class WholeRunTest : public ::testing::Test {
 private:
  // The first member, so the last to go: the seams set below are put back after everything else.
  test_support::SeamGuard seams_;

 protected:
  std::vector<std::string> messages;
  std::vector<std::string> unhandled;

  void SetUp() override {
    ResetProgramForTest();
    fw::SetExecutablePathForTest(CORVANE_EXECUTABLE);
    fw::SetMsgBoxHandler([this](const std::string& text) { messages.push_back(text); });
    fw::SetUnhandledExceptionHandler(
        [this](const std::string& cls, const std::string& what) { unhandled.push_back(cls + ": " + what); });
    const char* devices = std::getenv("POCL_DEVICES");
    if (devices != nullptr) savedDevices_ = devices;
  }

  void TearDown() override {
    ResetProgramForTest();
    if (savedDevices_) {
      setenv("POCL_DEVICES", savedDevices_->c_str(), 1);
    } else {
      unsetenv("POCL_DEVICES");
    }
  }

  // Starts the program with PoCL offering `devices` to the tools (they inherit the environment) and
  // opens the window, which runs the whole measurement before it returns.
  fw::Ref<class Window1> RunWith(const char* devices) {
    setenv("POCL_DEVICES", devices, 1);
    NewAppInstance();
    return Window1();
  }

 private:
  std::optional<std::string> savedDevices_;
};

TEST_F(WholeRunTest, TwoDevicesTakeTheFullRoad) {
  const auto w = RunWith("pthread pthread");
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(unhandled, std::vector<std::string>{});

  // Summary line: the graphics device (device 1) and the processor (device 0), both PoCL's CPU device.
  EXPECT_NE(w->Text_Devices()->Text().find("MHz"), std::string::npos) << w->Text_Devices()->Text();
  EXPECT_NE(w->Text_Devices()->Text().find("pthread"), std::string::npos) << w->Text_Devices()->Text();

  // Every result label holds a measured figure.
  ExpectPositiveFigure("Label6 (host to device)", w->Label6()->Text());
  ExpectPositiveFigure("Label8 (device to host)", w->Label8()->Text());
  ExpectPositiveFigure("maxPCILabel", w->maxPCILabel()->Text());
  ExpectPositiveFigure("Label9 (VRAM speed)", w->Label9()->Text());
  ExpectPositiveFigure("Label14 (frame rate)", w->Label14()->Text());
  EXPECT_EQ(w->Label10()->Text(), "PCIe to GPU transferspeed");
  EXPECT_EQ(w->Label11()->Text(), "GPU to PCIe transferspeed");
  EXPECT_EQ(w->Label12()->Text(), "VRAM speed");
  EXPECT_TRUE(w->Label6()->Visible());
  EXPECT_TRUE(w->Label14()->Visible());
  EXPECT_TRUE(w->Label15()->Visible());
  EXPECT_TRUE(w->BalkenGBS()->Visible());
  EXPECT_GT(w->BalkenGBS()->Width(), 0);

  // The log: devscout's report, then the animation's output, which ends with its frame rate.
  const std::string log = w->TextArea1_console()->Text();
  EXPECT_EQ(log.rfind("INITIALISING: ", 0), 0u) << log.substr(0, 200);
  EXPECT_NE(log.find("[Device 1]"), std::string::npos);
  EXPECT_NE(log.find("OpenCL Sollmark:OpenCL_Sollmark: "), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 3), "fps");
}

TEST_F(WholeRunTest, OneDeviceTakesTheOnlyCpuRoad) {
  const auto w = RunWith("pthread");
  EXPECT_EQ(messages, std::vector<std::string>{kOnlyCpuFound});
  EXPECT_EQ(unhandled, std::vector<std::string>{});

  // No transfer rates were measured: their labels keep their designed state ...
  EXPECT_EQ(w->Label6()->Text(), "bandwidth test...  ");
  EXPECT_EQ(w->Label8()->Text(), "");
  EXPECT_EQ(w->Label9()->Text(), "");
  EXPECT_FALSE(w->BalkenGBS()->Visible());
  // ... but the animation ran, and its frame rate is shown.
  ExpectPositiveFigure("Label14 (frame rate)", w->Label14()->Text());
  EXPECT_TRUE(w->Label15()->Visible());
  EXPECT_NE(w->TextArea1_console()->Text().find("OpenCL Sollmark:"), std::string::npos);
}

}  // namespace
