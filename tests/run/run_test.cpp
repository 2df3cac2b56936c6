// The measurement run, road by road, inside the real window.
#include <numeric>

#include <QTimer>

#include "commandshell.h"

#include "run/run_messages.h"
#include "run_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Pid text empty means no pid file content yet and counts as not alive; otherwise the text is
// parsed with std::stol, so text that does not start with a number throws instead of returning
// false.
bool Alive(const std::string& pidText) {
  return !pidText.empty() && test_support::ProcessAlive(static_cast<pid_t>(std::stol(pidText)));
}

// Checks every 10 ms for ms/10 rounds (2000 gives 200 rounds), then checks once more so a process
// that ends during the last sleep still counts as stopped.
bool StopsWithin(const std::string& pidText, int ms) {
  for (int i = 0; i < ms / 10; ++i) {
    if (!Alive(pidText)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !Alive(pidText);
}

// One wait of the run, as the sleep hook records it: a first sleep of 5100 ms as head start, then
// 300 ms for each poll until the tool has ended.
void ExpectSleepsOfOneWait(const std::vector<std::int64_t>& sleeps) {
  ASSERT_FALSE(sleeps.empty());
  EXPECT_EQ(sleeps[0], 5100);
  for (std::size_t i = 1; i < sleeps.size(); ++i) EXPECT_EQ(sleeps[i], 300) << i;
}

TEST_F(RunTest, TwoDevicesTakeTheFullRoad) {
  AddFullBundle();
  // The head start outlasts the tool, so the first test finds it ended: no pass at all.
  onSleep = [](std::int64_t ms) {
    if (ms == 5100) WaitUntilTheToolsShellHasEnded();
  };
  const auto w = Run();
  EXPECT_EQ(messages, Strings{});
  EXPECT_EQ(unhandled, Strings{});
  // In order: devscout and the bandwidth run of busgauge (both without arguments), the shmoo run
  // of busgauge, then the animation with "aa w".
  EXPECT_EQ(Calls(), (Strings{Call(""), Call(""), Call("--dtod --mode=shmoo"), Call("aa w")}));

  // Device scan, OS text, logo and summary.
  EXPECT_EQ(w->found_device, 2);
  EXPECT_EQ(w->str_OpenCL_name(0), "Intel Core i7");
  // The names and clock texts keep the blank and tabs they are stored with, and these reach the
  // summary unchanged.
  EXPECT_EQ(w->str_OpenCL_name(1), " \t\t\tAMD Radeon HD 870");
  EXPECT_EQ(w->str_OpenCL_Mhz(0), "2400 MHz");
  EXPECT_EQ(w->str_OpenCL_Mhz(1), "\t\t850 MHz");
  EXPECT_EQ(w->OSX_string, "OS X 10.8.5");
  // The summary is name(1) + " " + Mhz(1) + " --- " + OS text + " --- " + name(0).
  EXPECT_EQ(w->Text_Devices()->Text(), " \t\t\tAMD Radeon HD 870 \t\t850 MHz --- OS X 10.8.5 --- Intel Core i7");
  EXPECT_EQ(w->GPULogo()->Backdrop(), RadeonLogo());
  EXPECT_FALSE(RadeonLogo().IsNil());

  // Host transfer rates and the bar.
  EXPECT_EQ(w->str_host_dev, "6123.45");
  EXPECT_EQ(w->str_dev_host, "6451.20");
  // Rates are read in MB/s and shown in GB/s with two decimals: 6123.45 / 1000 = 6.12345 gives
  // "6.12", and 6451.20 gives "6.45" in Label8.
  EXPECT_EQ(w->Label6()->Text(), "6.12 GB/s");
  EXPECT_EQ(w->Label6()->TextSize(), 20.0f);
  EXPECT_TRUE(w->Label6()->Bold());
  EXPECT_TRUE(w->Label6()->Visible());
  EXPECT_EQ(w->Label8()->Text(), "6.45 GB/s");
  EXPECT_EQ(w->Label10()->Text(), "PCIe to GPU transferspeed");
  EXPECT_EQ(w->Label11()->Text(), "GPU to PCIe transferspeed");
  EXPECT_EQ(w->BalkenGBS()->Width(), 34);  // 5.29 x 6.4512 = 34.13, truncated
  EXPECT_TRUE(w->BalkenGBS()->Visible());
  // The label at the bar's end shows the larger of the two host rates, here device-to-host.
  EXPECT_EQ(w->maxPCILabel()->Text(), "6.45 GB/s");

  // Video-memory rate.
  EXPECT_EQ(w->str_dev_dev, "143210.0");
  // 143210.0 / 1000 = 143.21, with a larger text size than the host rates.
  EXPECT_EQ(w->Label9()->Text(), "143.21 GB/s");
  EXPECT_EQ(w->Label9()->TextSize(), 26.0f);
  EXPECT_EQ(w->Label12()->Text(), "VRAM speed");

  // Frame rate and log.
  EXPECT_EQ(w->str_OpenCL_SollFPS, ": 312.6 \n");
  EXPECT_TRUE(w->Label14()->Visible());
  EXPECT_TRUE(w->Label15()->Visible());
  EXPECT_FALSE(w->Label14()->Bold());
  EXPECT_EQ(w->Label14()->TextSize(), 40.0f);
  EXPECT_EQ(w->Label14()->Text(), ": 312.6 \n");
  // The log is the two reports as they came, each after its heading, with no separator added.
  EXPECT_EQ(w->TextArea1_console()->Text(),
            "INITIALISING: " + Fixture("devscout_two_devices.txt") + "OpenCL Sollmark:" + Fixture("sollmark_ok.txt"));

  // Six repaints on the full road; each step that fails or is skipped leaves out its repaint, as
  // the other tests' counts show.
  EXPECT_EQ(repaints, 6);
  EXPECT_EQ(shows, 1);
  // Only the head start is slept, since the hook above makes the tool end inside it.
  EXPECT_EQ(sleeps, std::vector<std::int64_t>{5100});
}

TEST_F(RunTest, ThreeDevicesNameTheThirdAfterTheSummary) {
  AddFullBundle();
  // Given after AddFullBundle, this report is the one devscout prints, as the three devices found
  // show.
  AddDevscout(Fixture("devscout_three_devices.txt"));
  const auto w = Run();
  EXPECT_EQ(messages, Strings{});
  EXPECT_EQ(w->found_device, 3);
  // "ATI ... Compute Engine": Radeon logo, the piece goes and ATI becomes AMD.
  EXPECT_EQ(w->str_OpenCL_name(1), " \t\t\tAMD Radeon HD 5770");
  EXPECT_EQ(w->GPULogo()->Backdrop(), RadeonLogo());
  EXPECT_EQ(w->Text_Devices()->Text(),
            " \t\t\tAMD Radeon HD 5770 \t1200 MHz --- OS X 10.8.5 --- Intel Core i7 \t\t\tGeForce GT 650M");
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(repaints, 6);
}

TEST_F(RunTest, AnotherVendorGetsTheOtherLogoAndKeepsItsName) {
  AddFullBundle();
  AddDevscout(Fixture("devscout_one_plain_two_shared.txt"));  // device 1: GeForce GT 650M
  const auto w = Run();
  EXPECT_EQ(w->found_device, 2);
  EXPECT_EQ(w->str_OpenCL_name(1), " \t\t\tGeForce GT 650M");
  EXPECT_EQ(w->GPULogo()->Backdrop(), logo_geforce());
  EXPECT_FALSE(logo_geforce().IsNil());
}

// Without AddFullBundle the resources hold no devscout: the run reports it, skips busgauge and its
// log heading, and still runs the animation.
TEST_F(RunTest, DevscoutMissingGoesStraightToTheAnimation) {
  AddBusgauge(Fixture("busgauge_bandwidth.txt"), Fixture("busgauge_shmoo.txt"));
  AddSollmark(Fixture("sollmark_ok.txt"));
  const auto w = Run();
  EXPECT_EQ(messages, Strings{kDevscoutMissing});
  EXPECT_EQ(Calls(), Strings{Call("aa w")});  // no busgauge
  EXPECT_EQ(w->TextArea1_console()->Text(), "OpenCL Sollmark:" + Fixture("sollmark_ok.txt"));
  EXPECT_EQ(w->Text_Devices()->Text(), "");
  EXPECT_EQ(w->found_device, 0);
  EXPECT_EQ(w->Label14()->Text(), ": 312.6 \n");
  EXPECT_EQ(repaints, 2);
  EXPECT_EQ(shows, 0);
}

// One run with too few devices: found is what found_device must read afterwards.
struct FewDevices {
  const char* name;
  const char* reportFile;  // "": an empty report
  std::int64_t found;
};
// gtest prints the case by its name only.
void PrintTo(const FewDevices& c, std::ostream* os) { *os << c.name; }

class FewerThanTwoDevices : public RunTest, public testing::WithParamInterface<FewDevices> {};

TEST_P(FewerThanTwoDevices, SayOnlyACpuWasFound) {
  const FewDevices& c = GetParam();
  // An empty reportFile stands for an empty report rather than a fixture file.
  const std::string report = *c.reportFile == '\0' ? "" : Fixture(c.reportFile);
  AddFullBundle();
  AddDevscout(report);
  const auto w = Run();
  ASSERT_EQ(messages, Strings{kOnlyCpuFound});
  // The message's length is pinned, so any change to its text shows here.
  EXPECT_EQ(std::string(kOnlyCpuFound).size(), 117u);
  EXPECT_EQ(w->found_device, c.found);
  // Only devscout and the animation run: busgauge is never called with fewer than two devices.
  EXPECT_EQ(Calls(), (Strings{Call(""), Call("aa w")}));
  EXPECT_EQ(w->TextArea1_console()->Text(),
            "INITIALISING: " + report + "OpenCL Sollmark:" + Fixture("sollmark_ok.txt"));
  EXPECT_EQ(w->Text_Devices()->Text(), "");
  // The OS text comes only with the device steps, so it stays empty here.
  EXPECT_EQ(w->OSX_string, "");
  EXPECT_EQ(w->GPULogo()->Backdrop(), RadeonLogo());  // as designed
  // Label6 keeps its placeholder, two trailing blanks included, since no bandwidth step ran.
  EXPECT_EQ(w->Label6()->Text(), "bandwidth test...  ");
  EXPECT_TRUE(w->Label6()->Visible());
  // Two repaints and no show, as when devscout is missing.
  EXPECT_EQ(repaints, 2);
  EXPECT_EQ(shows, 0);
}

// Each case is named by its name field, which appears in the test's full name.
INSTANTIATE_TEST_SUITE_P(Reports, FewerThanTwoDevices,
                         testing::Values(FewDevices{"OneProcessor", "devscout_cpu_only.txt", 1},
                                         FewDevices{"EmptyReport", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reports busgauge prints in each case and what the window must show afterwards.
struct ShortReports {
  const char* name;
  const char* bandwidthFile;  // "": an empty report
  const char* shmooFile;      // "": an empty report
  Strings messages;
  std::string label6, label8, label9;
  float label6Size;
  bool label6Visible, barVisible;
  std::int64_t barWidth;
  int repaints;
};
void PrintTo(const ShortReports& c, std::ostream* os) { *os << c.name; }

class ShortBandwidthAndShmooReports : public RunTest, public testing::WithParamInterface<ShortReports> {};

// Empty file names stand for empty reports, as in FewDevices.
TEST_P(ShortBandwidthAndShmooReports, ShowWhatTheyHoldAndTheRunGoesOn) {
  const ShortReports& c = GetParam();
  AddFullBundle();
  AddBusgauge(*c.bandwidthFile == '\0' ? "" : Fixture(c.bandwidthFile),
              *c.shmooFile == '\0' ? "" : Fixture(c.shmooFile));
  const auto w = Run();
  EXPECT_EQ(messages, c.messages);
  EXPECT_EQ(w->Label6()->Text(), c.label6);
  EXPECT_EQ(w->Label6()->TextSize(), c.label6Size);
  EXPECT_EQ(w->Label6()->Visible(), c.label6Visible);
  EXPECT_EQ(w->Label8()->Text(), c.label8);
  EXPECT_EQ(w->Label9()->Text(), c.label9);
  // The VRAM caption appears only together with a rate in Label9.
  EXPECT_EQ(w->Label12()->Text(), c.label9.empty() ? "" : "VRAM speed");
  EXPECT_EQ(w->BalkenGBS()->Visible(), c.barVisible);
  EXPECT_EQ(w->BalkenGBS()->Width(), c.barWidth);
  // The maximum label shows only when the bar does.
  EXPECT_EQ(w->maxPCILabel()->Text(), c.barVisible ? "6.45 GB/s" : "");
  EXPECT_EQ(repaints, c.repaints);
  // The run goes on to the animation whatever the reports held.
  EXPECT_EQ(w->Label14()->Text(), ": 312.6 \n");
}

// The 17- and 92-piece reports give full results; one piece fewer (16 or 91) gives one
// kBandwidthError for that report. Each failed report costs one repaint (6, 5, 5, 4), a bar that
// is not shown keeps width 10, and Label6 stays at size 18 only when neither report was usable.
INSTANTIATE_TEST_SUITE_P(Pieces, ShortBandwidthAndShmooReports,
                         testing::Values(ShortReports{"Bandwidth17PiecesShmoo92Pieces",
                                                      "busgauge_bandwidth_17.txt",
                                                      "busgauge_shmoo_92.txt",
                                                      {},
                                                      "6.12 GB/s",
                                                      "6.45 GB/s",
                                                      "143.21 GB/s",
                                                      20,
                                                      true,
                                                      true,
                                                      34,
                                                      6},
                                         ShortReports{"Bandwidth16Pieces",
                                                      "busgauge_bandwidth_16.txt",
                                                      "busgauge_shmoo.txt",
                                                      {kBandwidthError},
                                                      "bandwidth test...  ",
                                                      "",
                                                      "143.21 GB/s",
                                                      20,
                                                      true,
                                                      false,
                                                      10,
                                                      5},
                                         ShortReports{"Shmoo91Pieces",
                                                      "busgauge_bandwidth.txt",
                                                      "busgauge_shmoo_91.txt",
                                                      {kBandwidthError},
                                                      "6.12 GB/s",
                                                      "6.45 GB/s",
                                                      "",
                                                      20,
                                                      false,
                                                      true,
                                                      34,
                                                      5},
                                         ShortReports{"BothEmpty",
                                                      "",
                                                      "",
                                                      {kBandwidthError, kBandwidthError},
                                                      "bandwidth test...  ",
                                                      "",
                                                      "",
                                                      18,
                                                      false,
                                                      false,
                                                      10,
                                                      4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Removing the animation tool after the bundle is built leaves the device and bandwidth steps
// intact.
TEST_F(RunTest, SollmarkMissingEndsTheRun) {
  AddFullBundle();
  std::filesystem::remove(resources_ + "/OpenCL_Sollmark");
  const auto w = Run();
  // The run reports the missing tool and never waits: no sleeps, no animation text in the log,
  // five repaints.
  EXPECT_EQ(messages, Strings{kSollmarkMissing});
  EXPECT_TRUE(w->Label14()->Visible());  // as designed
  EXPECT_EQ(w->Label14()->Text(), "");
  EXPECT_FALSE(w->Label15()->Visible());
  EXPECT_EQ(w->TextArea1_console()->Text(), "INITIALISING: " + Fixture("devscout_two_devices.txt"));
  EXPECT_EQ(sleeps, std::vector<std::int64_t>{});
  EXPECT_EQ(repaints, 5);
}

// The failure report is not copied into the log or the frame-rate text, yet the run waited for the
// tool as usual.
TEST_F(RunTest, SollmarkFailureTextIsReported) {
  AddFullBundle();
  AddSollmark(Fixture("sollmark_failed.txt"));
  const auto w = Run();
  EXPECT_EQ(messages, Strings{kOpenClFailed});
  EXPECT_FALSE(w->Label14()->Visible());
  EXPECT_FALSE(w->Label15()->Visible());
  EXPECT_EQ(w->str_OpenCL_SollFPS, "");
  EXPECT_EQ(w->TextArea1_console()->Text(), "INITIALISING: " + Fixture("devscout_two_devices.txt"));
  EXPECT_EQ(repaints, 5);
  ExpectSleepsOfOneWait(sleeps);
}

TEST_F(RunTest, SollmarkWaitsWhileTheToolRuns) {
  AddFullBundle();
  // The second argument runs before the tool prints its report, so the tool is still running when
  // the head start ends.
  AddSollmark(Fixture("sollmark_ok.txt"), "sleep 0.3");
  const auto w = Run();
  ExpectSleepsOfOneWait(sleeps);
  EXPECT_GT(sleeps.size(), 1u);  // the tool outlived the head start: polled until it ended
  EXPECT_EQ(w->Label14()->Text(), ": 312.6 \n");
}

// A control the run writes to is removed between building the window and its open event.
TEST_F(RunTest, AMissingControlEndsTheRunWithTheException) {
  AddFullBundle();
  NewAppInstance();
  // With the open event off, the window can be changed before the run starts; it is turned on
  // again so the event raised below runs the handler.
  fw::SetRaiseOpenEventForTest(false);
  const auto w = Window1();
  fw::SetRaiseOpenEventForTest(true);
  w->RemoveControl("Label8");
  // Counters restart so that only the run from the event below is counted.
  repaints = shows = 0;
  fw::RaiseEvent([&] { w->Event_Open(); });

  EXPECT_EQ(unhandled, Strings{"NilObjectException"});
  EXPECT_EQ(messages, Strings{});
  // What was written before stays; nothing after it runs.
  EXPECT_EQ(w->str_dev_host, "6451.20");
  EXPECT_EQ(w->Label6()->Text(), "6.12 GB/s");
  EXPECT_EQ(w->Label10()->Text(), "");
  EXPECT_FALSE(w->BalkenGBS()->Visible());
  // Only devscout and the bandwidth run were called; the shmoo run and the animation never start.
  EXPECT_EQ(Calls(), (Strings{Call(""), Call("")}));
  EXPECT_EQ(repaints, 2);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(sleeps, std::vector<std::int64_t>{});
}

TEST_F(RunTest, NoWayToTheResourcesFolderFailsBeforeTheFirstRepaint) {
  AddFullBundle();
  fw::SetExecutablePathForTest("/Corvane");  // the executable's folder has no parent
  NewAppInstance();
  const auto w = Window1();  // the first opening raises the run
  // The run fails before it repaints, calls any tool or writes the log.
  EXPECT_EQ(unhandled, Strings{"NilObjectException"});
  EXPECT_EQ(repaints, 0);
  EXPECT_EQ(Calls(), Strings{});
  EXPECT_EQ(w->TextArea1_console()->Text(), "");
}

TEST_F(RunTest, ASollmarkThatNeverEndsIsStoppedAfterFiveMinutes) {
  AddFullBundle();
  // The shell writes its own pid, then exec replaces it with sleep under the same pid, so the file
  // names the process the run must stop.
  AddSollmark("", "echo $$ > sollmark.pid; exec sleep 600");
  // With no hook, nothing ends the tool early, so the run waits its full limit.
  onSleep = nullptr;
  const auto w = Run();
  EXPECT_EQ(messages, Strings{kSollmarkTimedOut});
  // 5 × 60 × 1000 = 300000 = 5100 + 983 × 300, so the limit is met exactly by the head start and
  // 983 polls.
  EXPECT_EQ(std::accumulate(sleeps.begin(), sleeps.end(), std::int64_t{0}), 5 * 60 * 1000);
  ExpectSleepsOfOneWait(sleeps);
  EXPECT_TRUE(StopsWithin(ToolPid("sollmark.pid"), 2000));
  EXPECT_FALSE(w->Label14()->Visible());
  EXPECT_FALSE(w->Label15()->Visible());
}

TEST_F(RunTest, ClosingTheWindowDuringTheWaitStopsTheTool) {
  AddFullBundle();
  AddSollmark("", "echo $$ > sollmark.pid; exec sleep 600");
  onSleep = [this](std::int64_t) {
    // The close comes at the third sleep, the second poll of the wait.
    if (sleeps.size() == 3) Window1()->Close();
  };
  Run();
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitCode(), 0);
  // At most one more sleep after the close: the run sees the quit and ends without a message.
  EXPECT_LE(sleeps.size(), 4u);
  EXPECT_EQ(messages, Strings{});
  EXPECT_TRUE(StopsWithin(ToolPid("sollmark.pid"), 2000));
}

TEST_F(RunTest, HostileToolOutputIsShownAsItCame) {
  // Device names with invalid UTF-8 and NUL bytes, a very long line, and an animation report of 200 kB
  // without a line feed.
  std::string report = Fixture("devscout_two_devices.txt");
  // "AMD Radeon HD 870" is 17 bytes. The count of 12 takes the literal's 11 written bytes and its
  // closing NUL, so the new name holds two NUL bytes, which a plain string literal would have cut
  // off.
  report.replace(report.find("AMD Radeon HD 870"), 17, std::string("Radeon \xFF\xC2\0X", 12));
  // A 150 000-byte line of 0xFE bytes ahead of the report, which must not disturb finding the
  // devices.
  report.insert(0, std::string(150'000, '\xFE') + "\n");
  AddFullBundle();
  AddDevscout(report);
  // 200 000 bytes with no line feed, then an unfinished UTF-8 sequence before the rate.
  const std::string anim = std::string(200'000, 'x') + "\xE2\x82 99.5 fps";
  AddSollmark(anim);
  const auto w = Run();
  EXPECT_EQ(messages, Strings{});
  EXPECT_EQ(unhandled, Strings{});
  // The blank and three tabs before the name's 12 bytes give the 16 bytes checked.
  EXPECT_EQ(w->str_OpenCL_name(1), std::string(" \t\t\tRadeon \xFF\xC2\0X", 16));
  EXPECT_EQ(w->GPULogo()->Backdrop(), RadeonLogo());
  EXPECT_EQ(w->Text_Devices()->Text().substr(0, 16), w->str_OpenCL_name(1));
  // The frame-rate text keeps the last four x, the broken bytes and the number, and drops "fps".
  EXPECT_EQ(w->str_OpenCL_SollFPS, "xxxx\xE2\x82 99.5 ");
  EXPECT_EQ(w->TextArea1_console()->Text(), "INITIALISING: " + report + "OpenCL Sollmark:" + anim);
}

// A resources path with blanks, quotes, a semicolon and a command substitution is one word.
class RunInAnAwkwardFolder : public RunTest {
 protected:
  // Blanks, quotes, a semicolon and both forms of command substitution in one folder name.
  std::string BundleFolderName() const override { return "it's a \"bundle\"; $(touch PWNED) `touch PWNED`"; }
};

TEST_F(RunInAnAwkwardFolder, EveryToolRunsInTheResourcesFolder) {
  AddFullBundle();
  const auto w = Run();
  EXPECT_EQ(messages, Strings{});
  EXPECT_EQ(Calls(), (Strings{Call(""), Call(""), Call("--dtod --mode=shmoo"), Call("aa w")}));
  EXPECT_EQ(w->Label14()->Text(), ": 312.6 \n");
  // Neither the starting folder nor the resources folder has the marker file, so no part of the
  // name was run as a command.
  EXPECT_FALSE(std::filesystem::exists("PWNED"));
  EXPECT_FALSE(std::filesystem::exists(resources_ + "/PWNED"));
}

// A quit asked for in the window at any moment of the run ends it: the running tool is stopped, nothing
// further starts or shows, and the one window is not opened again.
struct QuitMoment {
  // The case's name, which the test body also reads to choose when to close.
  const char* name;
  // Each named tool is given a script that writes its shell's pid to hanging.pid and then sleeps
  // in its place.
  const char* hangingTool;  // the tool that runs (and notes its pid) when the quit comes; "" for none
  // The calls expected before the quit, given as their argument texts.
  std::vector<std::string> calls;
};
void PrintTo(const QuitMoment& m, std::ostream* os) { *os << m.name; }

class AQuitAtAnyMoment : public RunTest, public testing::WithParamInterface<QuitMoment> {};

TEST_P(AQuitAtAnyMoment, EndsTheRun) {
  const QuitMoment& m = GetParam();
  AddFullBundle();
  const std::string hang = "echo $$ > hanging.pid; exec sleep 600";
  const std::string tool = m.hangingTool;
  if (tool == "devscout") AddTool("devscout", hang);
  if (tool == "busgauge") AddTool("busgauge", hang);
  // Only the shmoo call (first argument --dtod) hangs; the bandwidth call prints the bundle's
  // bandwidth.report.
  if (tool == "shmoo") AddTool("busgauge", "if [ \"$1\" = --dtod ]; then " + hang + "; else cat bandwidth.report; fi");
  // With no tool named, the animation is the one that hangs, so the quit comes during its wait.
  if (tool.empty()) AddSollmark("", hang);
  // The close comes from the window system's side, while the run waits.
  QTimer closer;
  // Every 10 ms, once the hanging tool has written its pid, the timer closes the window from the
  // event loop, as the window system would.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (std::filesystem::exists(resources_ + "/hanging.pid") && opened) opened->Close();
  });
  closer.start(10);
  const std::string moment = m.name;
  onSleep = [&](std::int64_t) {
    // For the wait cases the close comes from the sleep hook instead: at the first sleep (the head
    // start) or the fourth (the third poll), after up to 5 s (500 × 10 ms) for the pid file to
    // appear.
    if ((moment == "HeadStart" && sleeps.size() == 1) || (moment == "Polls" && sleeps.size() == 4)) {
      for (int i = 0; i < 500 && !std::filesystem::exists(resources_ + "/hanging.pid"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      opened->Close();
    }
    // Each sleep takes 5 ms so the timer above gets a chance to fire.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  const auto w = Run();
  closer.stop();
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitCode(), 0);
  EXPECT_EQ(messages, Strings{});
  EXPECT_EQ(unhandled, Strings{});
  Strings want;
  for (const auto& c : m.calls) want.push_back(Call(c));
  EXPECT_EQ(Calls(), want);
  // The tool running at the quit is stopped within 2 s.
  EXPECT_TRUE(StopsWithin(ToolPid("hanging.pid"), 2000));
  EXPECT_LE(shows, 1);
  EXPECT_TRUE(w->IsClosed());
}

// Each list holds the calls made up to the quit: one per finished step plus the hanging one.
INSTANTIATE_TEST_SUITE_P(Moments, AQuitAtAnyMoment,
                         testing::Values(QuitMoment{"Devscout", "devscout", {""}},
                                         QuitMoment{"Busgauge", "busgauge", {"", ""}},
                                         QuitMoment{"Shmoo", "shmoo", {"", "", "--dtod --mode=shmoo"}},
                                         QuitMoment{"HeadStart", "", {"", "", "--dtod --mode=shmoo", "aa w"}},
                                         QuitMoment{"Polls", "", {"", "", "--dtod --mode=shmoo", "aa w"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTest, AQuitWhileAMessageIsOpenEndsTheRun) {
  AddFullBundle();
  std::filesystem::remove(resources_ + "/devscout");
  // The message handler records the text and closes the window while the message is open.
  fw::SetMsgBoxHandler([this](const std::string& text) {
    messages.push_back(text);
    opened->Close();
  });
  const auto w = Run();
  EXPECT_EQ(messages, Strings{kDevscoutMissing});
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(Calls(), Strings{});  // the animation never starts
  EXPECT_EQ(sleeps, std::vector<std::int64_t>{});
}

// The bundle goes away while the program runs: a command whose cd fails runs nothing, not even a
// program of the tool's name in the folder Corvane was started from.
TEST_F(RunTest, AFailedCdRunsNothingFromTheStartingFolder) {
  AddFullBundle();
  // The tool moves the whole bundle away and then prints its report, so every later cd into the
  // resources folder fails.
  AddTool("devscout", "mv ../../../Corvane.app ../../../Corvane-moved.app; cat devscout.report");
  QTemporaryDir start;
  const std::string marker = start.path().toStdString() + "/RAN";
  for (const char* name : {"busgauge", "OpenCL_Sollmark", "devscout"}) {
    const std::string path = start.path().toStdString() + "/" + name;
    std::ofstream(path) << "#!/bin/sh\necho " << name << " >> '" << marker << "'\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  const auto before = std::filesystem::current_path();
  // The starting folder becomes the working directory during the run and is restored before the
  // checks.
  std::filesystem::current_path(start.path().toStdString());
  const auto w = Run();
  std::filesystem::current_path(before);
  EXPECT_FALSE(std::filesystem::exists(marker)) << ReadFile(marker);
  // Both busgauge steps and the animation fail as missing, and the devices from the report printed
  // before the move still count.
  EXPECT_EQ(messages, (Strings{kBandwidthError, kBandwidthError, kSollmarkMissing}));
  EXPECT_EQ(w->found_device, 2);
}

// A tool that floods its output: the run keeps the start and the end of it, says in the log that the
// rest was left out, and goes on to the next step.
TEST_F(RunTest, AFloodOfOutputIsCutAndTheRunGoesOn) {
  AddFullBundle();
  constexpr std::uint64_t kFlood = 100'000'000;
  // 100 000 000 line feeds, so each line is one byte long.
  AddTool("devscout", "head -c " + std::to_string(kFlood) + " /dev/zero | tr '\\0' '\\n'");
  const auto started = std::chrono::steady_clock::now();
  const auto w = Run();
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The run's duration is recorded in the test report, not checked.
  RecordProperty("run_seconds_after_100MB_of_line_feeds", std::to_string(seconds));
  // The cut output holds no device, so the run goes on as with a processor only.
  EXPECT_EQ(messages, Strings{kOnlyCpuFound});
  const std::string log = w->TextArea1_console()->Text();
  // The notice counts the bytes left out: all but the kHeadLines one-byte lines kept at the start
  // and the kTailBytes kept at the end.
  const std::string notice = fw::BoundedOutput::CutNotice(kFlood - fw::Shell::kHeadLines - fw::Shell::kTailBytes);
  EXPECT_EQ(log, "INITIALISING: " + std::string(fw::Shell::kHeadLines, '\n') + notice +
                     std::string(fw::Shell::kTailBytes, '\n') + "OpenCL Sollmark:" + Fixture("sollmark_ok.txt"));
}

// The bar follows the larger rate, here the host's, and its width is truncated, not rounded: 5.29 x 6.6
// is 34.914.
TEST_F(RunTest, TheBarFollowsTheLargerHostRateTruncated) {
  AddFullBundle();
  std::string bandwidth = Fixture("busgauge_bandwidth.txt");
  // Raising the host-to-device rate to 6600.00 makes it the larger of the two.
  bandwidth.replace(bandwidth.find("6123.45"), 7, "6600.00");
  AddBusgauge(bandwidth, Fixture("busgauge_shmoo.txt"));
  const auto w = Run();
  EXPECT_EQ(messages, Strings{});
  EXPECT_EQ(w->Label6()->Text(), "6.60 GB/s");
  EXPECT_EQ(w->Label8()->Text(), "6.45 GB/s");
  EXPECT_EQ(w->BalkenGBS()->Width(), 34);
  EXPECT_EQ(w->maxPCILabel()->Text(), "6.60 GB/s");
}

}  // namespace
