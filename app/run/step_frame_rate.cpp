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
  Window1()->str_OpenCL_SollFPS = reading.fpsText;
  const auto log = Window1()->TextArea1_console();
  log->SetText(log->Text() + "OpenCL Sollmark:" + report);
  Window1()->Label14()->SetVisible(true);
  Window1()->Label15()->SetVisible(true);
  Window1()->Label14()->SetBold(false);
  Window1()->Label14()->SetTextSize(40.0f);
  Window1()->Label14()->SetText(Window1()->str_OpenCL_SollFPS);
  Window1()->Refresh(true);
  return RunStep::End;
}
