// Step 2: the first three devices' names and clocks, and the device-count gate.
#include "device_scan.h"
#include "program.h"
#include "run_messages.h"
#include "run_steps.h"
#include "system.h"

RunStep RunDeviceScan(RunValues& v) {
  const auto& w = v.window;
  w->found_device = 0;
  const DeviceScan scan = ScanDevices(v.report, fw::RuntimeBackgroundTask);
  // The scan hands the toolkit its events as it goes.
  if (fw::QuitRequested()) return RunStep::End;
  for (std::int64_t k = 0; k < scan.found; ++k) {
    w->str_OpenCL_name(k) = scan.names[static_cast<std::size_t>(k)];
    w->str_OpenCL_Mhz(k) = scan.clocks[static_cast<std::size_t>(k)];
  }
  w->found_device = scan.found;
  if (w->found_device < 2) {
    fw::MsgBox(kOnlyCpuFound);
    return RunStep::Animation;
  }
  return RunStep::OsTextAndLogo;
}
