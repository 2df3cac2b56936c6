// Step 5: busgauge's host transfer rates, their captions, and the bar for the larger one.
#include "program.h"
#include "run_messages.h"
#include "run_steps.h"
#include "run_texts.h"
#include "tool_reports.h"

RunStep RunHostRate(RunValues& v) {
  v.shell = Window1()->New<fw::Shell>();
  v.shell->SetMode(0);
  v.shell->Execute(ToolCommand(*v.resources, "busgauge"));
  Window1()->Label6()->SetVisible(false);
  Window1()->Refresh(true);

  const auto rates = ReadBandwidthReport(v.shell->Result());
  if (!rates) {
    fw::MsgBox(kBandwidthError);
    return RunStep::VramRate;
  }
  const auto w = Window1();
  w->str_host_dev = rates->hostText;
  w->str_dev_host = rates->devText;
  Window1()->Label6()->SetTextSize(20.0f);
  Window1()->Label6()->SetText(RateText(rates->hostGBs, "##.00"));
  Window1()->Label8()->SetText(RateText(rates->devGBs, "##.00"));
  Window1()->Label10()->SetText("PCIe to GPU transferspeed");
  Window1()->Label11()->SetText("GPU to PCIe transferspeed");
  const double larger = LargerRate(rates->hostGBs, rates->devGBs);
  Window1()->BalkenGBS()->SetWidth(BarWidth(larger));
  Window1()->BalkenGBS()->SetVisible(true);
  Window1()->maxPCILabel()->SetText(RateText(larger, "##.00"));
  Window1()->Refresh(true);
  return RunStep::VramRate;
}
