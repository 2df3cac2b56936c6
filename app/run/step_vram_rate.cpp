// Step 6: busgauge's device-to-device rate on the same shell, shown as the VRAM speed.
#include "program.h"
#include "run_messages.h"
#include "run_steps.h"
#include "run_texts.h"
#include "tool_reports.h"

RunStep RunVramRate(RunValues& v) {
  v.shell->Execute(ToolCommand(*v.resources, "busgauge --dtod --mode=shmoo"));
  Window1()->Refresh(true);

  const auto rate = ReadShmooReport(v.shell->Result());
  if (!rate) {
    fw::MsgBox(kBandwidthError);
    return RunStep::Animation;
  }
  Window1()->str_dev_dev = rate->text;
  Window1()->Label6()->SetTextSize(20.0f);
  Window1()->Label9()->SetText(RateText(rate->gbs, "###.00"));
  Window1()->Label12()->SetText("VRAM speed");
  Window1()->Label6()->SetVisible(true);
  Window1()->Refresh(true);
  return RunStep::Animation;
}
