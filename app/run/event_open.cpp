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

// An exception from any step leaves the road at once: the values are released on the way out and the
// exception reaches the framework, which treats it as unhandled.
void RunMeasurement() {
  RunValues v;
  for (RunStep step = RunStep::DevscoutRun; step != RunStep::End;) step = Take(step, v);
}

void Window1::Event_Open() {
  const fw::Ref<class Window1> hold = ::Window1();
  RunMeasurement();
}
