// Step 5: busgauge's host transfer rates, their captions, and the bar for the larger one.
#include "program.h"
#include "run_messages.h"
#include "run_steps.h"
#include "run_texts.h"
#include "tool_reports.h"

RunStep RunHostRate(RunValues& v) {
  // A fresh shell for busgauge; storing it releases devscout's shell, and step 6 reuses this one.
  v.shell = v.window->New<fw::Shell>();
  v.shell->SetMode(0);
  if (!RunTool(v, "busgauge")) return RunStep::End;
  v.window->Label6()->SetVisible(false);
  if (!Repaint(v)) return RunStep::End;

  const auto rates = ReadBandwidthReport(v.shell->Result());
  // A short report skips this step's texts and bar, but the road still goes on to the VRAM rate.
  if (!rates) {
    fw::MsgBox(kBandwidthError);
    return RunStep::VramRate;
  }
  const auto& w = v.window;
  w->str_host_dev = rates->hostText;
  w->str_dev_host = rates->devText;
  v.window->Label6()->SetTextSize(20.0f);
  v.window->Label6()->SetText(RateText(rates->hostGBs, "##.00"));
  v.window->Label8()->SetText(RateText(rates->devGBs, "##.00"));
  v.window->Label10()->SetText("PCIe to GPU transferspeed");
  v.window->Label11()->SetText("GPU to PCIe transferspeed");
  // The bar and maxPCILabel show the faster direction: host 6.4 and device 12.5 GB/s give 12.5,
  // which makes a bar 66 points wide.
  const double larger = LargerRate(rates->hostGBs, rates->devGBs);
  v.window->BalkenGBS()->SetWidth(BarWidth(larger));
  v.window->BalkenGBS()->SetVisible(true);
  v.window->maxPCILabel()->SetText(RateText(larger, "##.00"));
  return Repaint(v) ? RunStep::VramRate : RunStep::End;
}
