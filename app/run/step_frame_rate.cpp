// Step 8: the animation's frame rate, or its failure to start OpenCL; the output goes to the log.
#include "program.h"
#include "run_messages.h"
#include "run_steps.h"
#include "tool_reports.h"

RunStep RunFrameRate(RunValues& v) {
  const std::string report = v.shell->Result();
  const AnimationReading reading = ReadAnimationReport(report);
  if (reading.failed) {
    fw::MsgBox(kOpenClFailed);
    return RunStep::End;
  }
  v.window->str_OpenCL_SollFPS = reading.fpsText;
  const auto log = v.window->TextArea1_console();
  log->SetText(log->Text() + "OpenCL Sollmark:" + report);
  v.window->Label14()->SetVisible(true);
  v.window->Label15()->SetVisible(true);
  v.window->Label14()->SetBold(false);
  v.window->Label14()->SetTextSize(40.0f);
  v.window->Label14()->SetText(v.window->str_OpenCL_SollFPS);
  static_cast<void>(Repaint(v));  // the road ends here whether or not a quit came meanwhile
  return RunStep::End;
}
