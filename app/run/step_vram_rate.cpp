// Step 6: busgauge's device-to-device rate on the same shell, shown as the VRAM speed.
#include "program.h"
#include "run_messages.h"
#include "run_steps.h"
#include "run_texts.h"
#include "tool_reports.h"

RunStep RunVramRate(RunValues& v) {
  // Reuses the mode-0 shell that step 5 created, since step 5 is the only step that leads here.
  if (!RunTool(v, "busgauge --dtod --mode=shmoo")) return RunStep::End;
  if (!Repaint(v)) return RunStep::End;

  const auto rate = ReadShmooReport(v.shell->Result());
  // A report shorter than 92 lines drops the VRAM texts, but the animation still runs.
  if (!rate) {
    fw::MsgBox(kBandwidthError);
    return RunStep::Animation;
  }
  v.window->str_dev_dev = rate->text;
  v.window->Label6()->SetTextSize(20.0f);
  v.window->Label9()->SetText(RateText(rate->gbs, "###.00"));
  v.window->Label12()->SetText("VRAM speed");
  v.window->Label6()->SetVisible(true);
  return Repaint(v) ? RunStep::Animation : RunStep::End;
}
