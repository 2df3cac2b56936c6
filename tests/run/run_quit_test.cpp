// Once a quit is asked for, the run lays nothing more out: a tool's report that arrives with the quit
// (or that a stopped tool left behind) reaches neither the log, nor the labels, nor the bar, nor the
// pictures, and the window is neither shown nor repainted again. Laying out a report can take seconds
// (a long line of combining marks, a flood of NUL bytes), all of it spent after the user asked to go.
#include <QTimer>
#include <sstream>

#include "run_fixture.h"

namespace {

// What the window shows, as one text so that a failure names every difference.
std::string Shown(const class Window1& w, int repaints, int shows) {
  std::ostringstream out;
  out << "log: [" << w.TextArea1_console()->Text() << "]\n";
  const std::pair<const char*, fw::Ref<fw::Label>> labels[] = {{"Text_Devices", w.Text_Devices()},
                                                               {"StaticText10", w.StaticText10()},
                                                               {"Label6", w.Label6()},
                                                               {"Label8", w.Label8()},
                                                               {"Label9", w.Label9()},
                                                               {"Label10", w.Label10()},
                                                               {"Label11", w.Label11()},
                                                               {"Label12", w.Label12()},
                                                               {"Label14", w.Label14()},
                                                               {"Label15", w.Label15()},
                                                               {"maxPCILabel", w.maxPCILabel()}};
  for (const auto& [name, label] : labels) {
    out << name << ": [" << label->Text() << "] visible " << label->Visible() << " size " << label->TextSize()
        << " bold " << label->Bold() << "\n";
  }
  const std::pair<const char*, fw::Ref<fw::Canvas>> canvases[] = {
      {"GPULogo", w.GPULogo()}, {"FPS", w.FPS()}, {"PcieInfo", w.PcieInfo()}, {"Canvas1", w.Canvas1()}};
  for (const auto& [name, canvas] : canvases) {
    out << name << ": picture " << canvas->Backdrop().get() << " visible " << canvas->Visible() << "\n";
  }
  out << "bar: width " << w.BalkenGBS()->Width() << " visible " << w.BalkenGBS()->Visible() << "\n";
  out << "repaints " << repaints << ", shows " << shows << "\n";
  return out.str();
}

// When the close comes.
enum class Trigger {
  ToolHangs,       // the hanging tool has printed its report and noted its pid
  Repaint,         // at a repaint, once the tools have been started `calls` times
  HeadStartEnded,  // during the animation's head start, once the animation has ended by itself
};

struct QuitMoment {
  const char* name;
  const char* devscout;  // a fake tool's body, or nullptr for the one that prints its captured report
  const char* busgauge;
  Trigger trigger;
  std::size_t calls = 0;
};

void PrintTo(const QuitMoment& m, std::ostream* os) { *os << m.name; }

constexpr const char* kHang = "echo $$ > hanging.pid; exec sleep 600";

class RunQuitTest : public RunTest, public testing::WithParamInterface<QuitMoment> {
 protected:
  std::string atQuit;  // the window as it was when the quit was asked for
  bool quitAsked = false;

  void Quit() {
    if (quitAsked || !opened) return;
    quitAsked = true;
    atQuit = Shown(*opened, repaints, shows);
    opened->Close();
  }
};

TEST_P(RunQuitTest, NothingIsLaidOutAfterTheQuit) {
  const QuitMoment& m = GetParam();
  AddFullBundle();
  if (m.devscout) AddTool("devscout", m.devscout);
  if (m.busgauge) AddTool("busgauge", m.busgauge);

  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (m.trigger == Trigger::ToolHangs && std::filesystem::exists(resources_ + "/hanging.pid")) Quit();
  });
  closer.start(10);
  fw::SetRefreshObserverForTest([&](bool immediately) {
    if (!immediately) return;
    ++repaints;
    if (m.trigger == Trigger::Repaint && Calls().size() == m.calls) Quit();
  });
  onSleep = [&](std::int64_t ms) {
    if (m.trigger == Trigger::HeadStartEnded && ms == 5100) {
      WaitUntilTheToolsShellHasEnded();
      Quit();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };

  const auto w = Run();
  closer.stop();
  ASSERT_TRUE(quitAsked) << "the moment never came";
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(unhandled, std::vector<std::string>{});
  EXPECT_EQ(Shown(*w, repaints, shows), atQuit);
}

const std::string kHangAfterReport = std::string("cat devscout.report; ") + kHang;
const std::string kHangAfterRates =
    std::string("if [ \"$1\" = --dtod ]; then cat shmoo.report; else cat bandwidth.report; ") + kHang + "; fi";
const std::string kHangAfterVram =
    std::string("if [ \"$1\" = --dtod ]; then cat shmoo.report; ") + kHang + "; else cat bandwidth.report; fi";

INSTANTIATE_TEST_SUITE_P(
    Moments, RunQuitTest,
    testing::Values(QuitMoment{"DevscoutsReportWhileItRuns", kHangAfterReport.c_str(), nullptr, Trigger::ToolHangs},
                    QuitMoment{"TheLogAtTheFirstRepaint", nullptr, nullptr, Trigger::Repaint, 0},
                    QuitMoment{"HostRatesWhileBusgaugeRuns", nullptr, kHangAfterRates.c_str(), Trigger::ToolHangs},
                    QuitMoment{"HostRatesAtTheRepaintAfterBusgauge", nullptr, nullptr, Trigger::Repaint, 2},
                    QuitMoment{"VramRateWhileShmooRuns", nullptr, kHangAfterVram.c_str(), Trigger::ToolHangs},
                    QuitMoment{"VramRateAtTheRepaintAfterShmoo", nullptr, nullptr, Trigger::Repaint, 3},
                    QuitMoment{"FrameRateOfAnAnimationThatEndedDuringTheHeadStart", nullptr, nullptr,
                               Trigger::HeadStartEnded}),
    [](const testing::TestParamInfo<QuitMoment>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Qt's X11 platform calls exit() from inside event processing when its display goes away (the x11
// tests end a real server). Any exit() that comes while the event loop runs must not tear the toolkit
// down under it: the program ends at once with status 1 and one line of its own.
TEST(ExitFromInsideTheToolkit, EndsWithStatusOneAndOneLine) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string errors = dir.path().toStdString() + "/stderr";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (std::freopen(errors.c_str(), "w", stderr) == nullptr) _exit(126);
    QTimer::singleShot(0, [] { std::exit(7); });
    fw::RuntimeRun();
    _exit(125);  // the loop ended without the exit
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(errors), "Corvane: the toolkit ended the program\n");
}

}  // namespace
