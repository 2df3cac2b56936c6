// The seam guard: whatever a test sets and however it ends, the seams are at the program's defaults
// afterwards, and a guard starts from the test defaults whatever a test before it left. Each seam is
// judged by what the program does through it, not by the guard's own bookkeeping.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "exceptions.h"
#include "folderitem.h"
#include "msgbox.h"
#include "picture.h"
#include "popover.h"
#include "runtime.h"
#include "seam_guard.h"
#include "system.h"
#include "window.h"

namespace {

// A seam left set answers through the test's own function, which counts here.
int g_strayCalls = 0;

void ExpectNoStrayCall(const std::function<void()>& use) {
  const int before = g_strayCalls;
  use();
  EXPECT_EQ(g_strayCalls, before) << "the seam still answers through a test's function";
}

// The texts of the real message boxes that `action` opens; each is dismissed as soon as it shows.
std::vector<std::string> BoxesOpenedBy(const std::function<void()>& action) {
  std::vector<std::string> texts;
  QTimer dismiss;
  QObject::connect(&dismiss, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible()) continue;
      texts.push_back(box->text().toStdString());
      box->done(0);
    }
  });
  dismiss.start(10);
  action();
  return texts;
}

class ProbeWindow : public fw::Window {
 public:
  bool opened = false;
  void Event_Open() override { opened = true; }
};

struct Seam {
  const char* name;
  std::function<void()> setByATest;        // sets the seam as a test would, answering through g_strayCalls
  std::function<void()> atProgramDefault;  // expects what the program does through the seam
  std::function<void()> atTestDefault;     // the same under a guard; empty: as in the program
};

void PrintTo(const Seam& seam, std::ostream* os) { *os << seam.name; }

const Seam kSeams[] = {
    {"MessageBox", [] { fw::SetMsgBoxHandler([](const std::string&) { ++g_strayCalls; }); },
     [] {
       ExpectNoStrayCall(
           [] { EXPECT_EQ(BoxesOpenedBy([] { fw::MsgBox("probe"); }), std::vector<std::string>{"probe"}); });
     },
     [] {
       ExpectNoStrayCall([] { EXPECT_EQ(BoxesOpenedBy([] { fw::MsgBox("probe"); }), std::vector<std::string>{}); });
     }},
    {"UnhandledException",
     [] { fw::SetUnhandledExceptionHandler([](const std::string&, const std::string&) { ++g_strayCalls; }); },
     [] {
       ExpectNoStrayCall([] {
         testing::internal::CaptureStderr();
         const auto boxes = BoxesOpenedBy([] { fw::RaiseEvent([] { throw fw::NilObjectException(); }); });
         const std::string err = testing::internal::GetCapturedStderr();
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_NE(boxes[0].find("NilObjectException"), std::string::npos) << boxes[0];
         EXPECT_NE(err.find("NilObjectException"), std::string::npos) << err;
         EXPECT_TRUE(fw::QuitRequested());
         EXPECT_EQ(fw::ExitCode(), 1);
         fw::ResetQuitForTest();
       });
     },
     [] {
       ExpectNoStrayCall([] {
         EXPECT_NONFATAL_FAILURE(fw::RaiseEvent([] { throw fw::NilObjectException(); }),
                                 "unhandled NilObjectException");
         EXPECT_FALSE(fw::QuitRequested());
       });
     }},
    {"Sleep",
     [] { fw::SetSleepHandlerForTest([](std::int64_t) { ++g_strayCalls; }); },
     [] { ExpectNoStrayCall([] { fw::SleepCurrentThread(1); }); },
     {}},
    {"VersionAnswers",
     [] {
       fw::System::SetVersionAnswersForTest(fw::System::VersionAnswers{1, 2, 3});
     },
     [] {
       utsname u{};
       ASSERT_EQ(uname(&u), 0);
       std::int64_t major = -1;
       EXPECT_TRUE(fw::System::Gestalt("sys1", major));
       EXPECT_EQ(major, fw::ParseKernelRelease(u.release)[0]);
     },
     {}},
    {"ExecutablePath",
     [] { fw::SetExecutablePathForTest("/nowhere/Corvane"); },
     [] { EXPECT_EQ(fw::ExecutableFile()->NativePath(), std::filesystem::read_symlink("/proc/self/exe").string()); },
     {}},
    {"OpenEvent",
     [] { fw::SetRaiseOpenEventForTest(false); },
     [] {
       const auto w = fw::Ref<ProbeWindow>::Make();
       w->Constructor();
       EXPECT_TRUE(w->opened);
     },
     {}},
    {"RefreshObserver",
     [] { fw::SetRefreshObserverForTest([](bool) { ++g_strayCalls; }); },
     [] {
       const auto w = fw::Ref<ProbeWindow>::Make();
       ExpectNoStrayCall([&] { w->Refresh(true); });
     },
     {}},
    {"ShowObserver",
     [] { fw::SetShowObserverForTest([] { ++g_strayCalls; }); },
     [] {
       const auto w = fw::Ref<ProbeWindow>::Make();
       ExpectNoStrayCall([&] { w->Show(); });
     },
     {}},
    {"PopoverAnswer", [] { fw::SetPopoverAnswerForTest(false); }, [] { EXPECT_TRUE(fw::PopoverAvailable()); }, {}},
    {"PictureOpenObserver",
     [] { fw::SetPictureOpenObserver([](const std::string&) { ++g_strayCalls; }); },
     [] { ExpectNoStrayCall([] { fw::Picture::OpenFromApp("probe"); }); },
     {}},
    {"BackgroundTaskObserver",
     [] { fw::SetBackgroundTaskObserverForTest([] { ++g_strayCalls; }); },
     [] { ExpectNoStrayCall([] { fw::RuntimeBackgroundTask(); }); },
     {}},
};

class SeamGuardTest : public testing::TestWithParam<Seam> {
 protected:
  void ExpectTestDefault() const {
    if (GetParam().atTestDefault)
      GetParam().atTestDefault();
    else
      GetParam().atProgramDefault();
  }
};

// EXPECT_FATAL_FAILURE takes no local variables: the seam under test reaches the failing test here.
const Seam* g_seam = nullptr;

void FailWithTheSeamSet() {
  test_support::SeamGuard seams;
  g_seam->setByATest();
  ASSERT_TRUE(false) << "a test failed with the seam set";
}

TEST_P(SeamGuardTest, AFailedAssertionLeavesTheProgramsDefault) {
  g_seam = &GetParam();
  EXPECT_FATAL_FAILURE(FailWithTheSeamSet(), "a test failed with the seam set");
  GetParam().atProgramDefault();
}

TEST_P(SeamGuardTest, AnEscapingExceptionLeavesTheProgramsDefault) {
  try {
    test_support::SeamGuard seams;
    GetParam().setByATest();
    throw std::runtime_error("a test ended with an exception");
  } catch (const std::runtime_error&) {
  }
  GetParam().atProgramDefault();
}

TEST_P(SeamGuardTest, AGuardStartsFromTheTestDefault) {
  GetParam().setByATest();  // as a test without a guard would leave it
  test_support::SeamGuard seams;
  ExpectTestDefault();
}

INSTANTIATE_TEST_SUITE_P(EverySeam, SeamGuardTest, testing::ValuesIn(kSeams),
                         [](const testing::TestParamInfo<Seam>& info) { return std::string(info.param.name); });

}  // namespace
