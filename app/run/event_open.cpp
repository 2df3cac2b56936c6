// Window1's open handler: the whole measurement run, from devscout to the frame rate.
#include "program.h"
#include "run_steps.h"

namespace {

RunStep Take(RunStep step, RunValues& v) {
  switch (step) {
    case RunStep::DevscoutRun: return RunDevscout(v);
    case RunStep::DeviceScan: return RunDeviceScan(v);
    case RunStep::OsTextAndLogo: return RunOsTextAndLogo(v);
    case RunStep::SummaryLine: return RunSummaryLine(v);
    case RunStep::HostRate: return RunHostRate(v);
    case RunStep::VramRate: return RunVramRate(v);
    case RunStep::Animation: return RunAnimation(v);
    case RunStep::FrameRate: return RunFrameRate(v);
    case RunStep::End: break;
  }
  return RunStep::End;
}

}  // namespace

std::string ToolCommand(const fw::FolderItem& resources, const std::string& toolAndArguments) {
  return "cd " + resources.ShellPath() + ";./" + toolAndArguments;
}

bool RunTool(RunValues& v, const std::string& toolAndArguments) {
  v.shell->Execute(ToolCommand(*v.resources, toolAndArguments));
  return !fw::QuitRequested();
}

bool Repaint(RunValues& v) {
  v.window->Refresh(true);
  return !fw::QuitRequested();
}

bool ShowWindow(RunValues& v) {
  v.window->Show();
  return !fw::QuitRequested();
}

// An exception from any step leaves the road at once: the values are released on the way out and the
// exception reaches the framework, which treats it as unhandled. A quit (the window closed, Ablage >
// Beenden) ends the road: the waits inside a step end at once and the step ends with them (RunTool,
// Repaint, ShowWindow), and no further step begins.
void RunMeasurement(const fw::Ref<class Window1>& window) {
  RunValues v;
  v.window = window;
  for (RunStep step = RunStep::DevscoutRun; step != RunStep::End && !fw::QuitRequested();) step = Take(step, v);
}

void Window1::Event_Open() {
  // The run holds the window it was opened for: a lookup by name would build a new window once this
  // one has been closed.
  RunMeasurement(fw::Ref<class Window1>(std::static_pointer_cast<class Window1>(shared_from_this())));
}
