// Step 3: the operating-system text, the vendor logo, and the Radeon branch's name tidying.
#include "program.h"
#include "run_steps.h"
#include "run_texts.h"
#include "system.h"

RunStep RunOsTextAndLogo(RunValues& v) {
  const auto& w = v.window;
  std::int64_t major = 0, minor = 0, third = 0;
  fw::System::Gestalt("sys1", major);
  fw::System::Gestalt("sys2", minor);
  fw::System::Gestalt("sys3", third);
  w->OSX_string = OsText(major, minor, third);

  if (WantsRadeonLogo(w->str_OpenCL_name(1))) {
    v.window->GPULogo()->SetBackdrop(RadeonLogo());
    w->str_OpenCL_name(1) = TidyRadeonName(w->str_OpenCL_name(1));
  } else {
    v.window->GPULogo()->SetBackdrop(logo_geforce());
  }
  return RunStep::SummaryLine;
}
