// Step 4: the summary line, then the window is shown.
#include "program.h"
#include "run_steps.h"
#include "run_texts.h"

RunStep RunSummaryLine(RunValues& v) {
  const auto& w = v.window;
  if (w->found_device == 2 || w->found_device == 3) {
    v.window->Text_Devices()->SetText(
        SummaryLine(w->str_OpenCL_name(1), w->str_OpenCL_Mhz(1), w->OSX_string, w->str_OpenCL_name(0)));
  }
  // A third device is named after the summary rather than in its place.
  if (w->found_device == 3) {
    const auto label = v.window->Text_Devices();
    label->SetText(label->Text() + " " + w->str_OpenCL_name(2));
  }
  return ShowWindow(v) ? RunStep::HostRate : RunStep::End;
}
