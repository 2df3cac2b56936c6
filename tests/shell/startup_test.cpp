// Start-up: the application object and its version, App(), the popover probe, the whole start-up
// with its event loop, the framework's hooks and its handling of unhandled exceptions.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "application.h"
#include "label.h"
#include "shell/app_object.h"
#include "shell/menubar1.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "shell_fixture.h"

namespace {

using StartupTest = ShellTest;

TEST_F(StartupTest, ApplicationReportsVersion210) {
  // App() is checked only after NewAppInstance has created the application object.
  NewAppInstance();
  auto app = App();
  ASSERT_FALSE(app.IsNil());
  EXPECT_EQ(app->Version(), "2.1.0");
  EXPECT_EQ(app->MajorVersion(), 2);
  EXPECT_EQ(app->MinorVersion(), 1);
  EXPECT_EQ(app->BugVersion(), 0);
  EXPECT_EQ(app->NonReleaseVersion(), 0);
  EXPECT_EQ(app->StageCode(), 0);
  EXPECT_FALSE(app->PackageInfo().has_value());
  EXPECT_EQ(app->ShortVersion(), "2.1.0");
  EXPECT_EQ(app->LongVersion(), "2.1.0");
  EXPECT_EQ(QCoreApplication::applicationVersion(), QString("2.1.0"));
  EXPECT_EQ(app->MenuBar().get(), MenuBar1().get());
  // IsEventImplemented answers by event name: the object handles Open but not UnhandledException.
  EXPECT_TRUE(app->IsEventImplemented("Open"));
  EXPECT_FALSE(app->IsEventImplemented("UnhandledException"));
}

TEST_F(StartupTest, AppIsNilBeforeStartUpAndTheSameObjectAfter) {
  EXPECT_TRUE(App().IsNil());
  // App() stays nil until EarlyStartup creates the application object.
  EarlyStartup();
  EXPECT_TRUE(fw::Application::SupportsHiDPI());
  auto app = App();
  ASSERT_FALSE(app.IsNil());
  auto w = Window1();
  EXPECT_EQ(App().get(), app.get());
  EXPECT_EQ(w->MenuBar().get(), App()->MenuBar().get());
  // Closing the window does not replace the application object.
  w->Close();
  EXPECT_EQ(App().get(), app.get());
}

// Runs the whole start-up with its event loop; the window is closed as soon as it is open, which
// ends the program. Returns whether the window was open at that moment.
bool RunStartUpUntilTheWindowOpens() {
  // Stays false if the timer never finds the window before Main returns.
  bool window_opened = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    // The lookup is nil until the window exists, so the timer fires every 5 ms until it can close
    // it.
    if (auto open = fw::GetImplicitWindow("Window1.Window1")) {
      window_opened = open->Visible();
      open->Close();
    }
  });
  closer.start(5);
  // Main runs the whole start-up and the event loop, and returns when closing the window ends the
  // program; the timer lives on this stack for the whole loop.
  Main();
  return window_opened;
}

TEST_F(StartupTest, WithoutPopoversTheMessageComesOnceAndTheWindowStillOpens) {
  // false forces the probe to report no popovers, so the update message is expected exactly once.
  fw::SetPopoverAnswerForTest(false);
  EXPECT_TRUE(RunStartUpUntilTheWindowOpens());
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "Please update to Mac OS X 10.7 (Lion)"), 1);
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitCode(), 0);
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(StartupTest, WithPopoversNoMessageIsShown) {
  fw::SetPopoverAnswerForTest(std::nullopt);  // the toolkit's own answer: Qt has popovers
  EXPECT_TRUE(fw::PopoverAvailable());
  EXPECT_TRUE(RunStartUpUntilTheWindowOpens());
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "Please update to Mac OS X 10.7 (Lion)"), 0);
  EXPECT_EQ(fw::ExitCode(), 0);
}

TEST_F(StartupTest, QuitBeforeTheEventLoopSkipsIt) {
  fw::Quit(3);
  fw::Quit(0);  // the first request wins
  // Because a quit was already requested, RuntimeRun returns at once and keeps the first code, 3.
  fw::RuntimeRun();
  EXPECT_EQ(fw::ExitCode(), 3);
}

// A window of the framework that records what it finds when its Open event comes.
class ProbeWindow : public fw::Window {
 public:
  // Filled in by Event_Open, so the tests can see the order of construction.
  bool control_existed = false, was_visible = false, throw_in_open = false;
  // The control is added here, so Event_Open finds it by name only if the controls are created
  // before the event comes.
  void CreateControls() override { AddControl("Probe", New<fw::Label>()); }
  void Event_Open() override {
    control_existed = !ControlByName("Probe").IsNil();
    was_visible = Visible();
    // Lets a test check that an exception leaving the event reaches the framework.
    if (throw_in_open) throw fw::NilObjectException();
  }
};

TEST_F(StartupTest, OpenEventComesAfterTheControlsWithTheWindowShown) {
  // The fixture turns the Open event off, so this test turns it back on.
  fw::SetRaiseOpenEventForTest(true);
  auto w = fw::Ref<ProbeWindow>::Make();
  w->Constructor();
  EXPECT_TRUE(w->control_existed);
  EXPECT_TRUE(w->was_visible);
}

TEST_F(StartupTest, ExceptionLeavingTheOpenEventGoesToTheFrameworkByClass) {
  fw::SetRaiseOpenEventForTest(true);
  auto w = fw::Ref<ProbeWindow>::Make();
  w->throw_in_open = true;
  // Constructor creates the controls, shows the window and raises Open; the window stays visible
  // after the throw.
  w->Constructor();
  EXPECT_EQ(unhandled, std::vector<std::string>{"NilObjectException"});
  EXPECT_TRUE(w->Visible());

  // RaiseEvent routes an exception from any callback by its class name; std::bad_alloc is recorded
  // as "std::bad_alloc".
  fw::RaiseEvent([] { throw fw::OutOfBoundsException(); });
  fw::RaiseEvent([] { throw std::bad_alloc(); });
  EXPECT_EQ(unhandled, (std::vector<std::string>{"NilObjectException", "OutOfBoundsException", "std::bad_alloc"}));
}

TEST_F(StartupTest, UnhandledExceptionTellsTheClassAndEndsWithStatusOne) {
  // nullptr brings back the framework's own handling: text on stderr, a modal box, and a quit with
  // status 1.
  fw::SetUnhandledExceptionHandler(nullptr);  // the framework's own handling
  QString box_text;
  QTimer dismiss;
  // The box is modal and would block the test, so this timer closes it every 10 ms and keeps its
  // text for the check.
  QObject::connect(&dismiss, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      if (auto* message = qobject_cast<QMessageBox*>(box)) box_text = message->text();
      box->close();
    }
  });
  dismiss.start(10);
  testing::internal::CaptureStderr();
  fw::RaiseEvent([] { throw fw::NilObjectException(); });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("NilObjectException"), std::string::npos) << err;
  EXPECT_TRUE(box_text.contains("NilObjectException")) << box_text.toStdString();
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitCode(), 1);
}

}  // namespace
