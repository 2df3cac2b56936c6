// Step 1: the resources folder, the first repaint, and devscout's report in the log.
#include "program.h"
#include "run_messages.h"
#include "run_steps.h"

RunStep RunDevscout(RunValues& v) {
  // Two levels up from the executable, then its Resources child: from Contents/MacOS/exe this
  // gives Contents/Resources.
  v.resources = App()->ExecutableFile()->Parent()->Parent()->Child("Resources", true);
  v.tool = v.resources->Child("devscout", true);
  if (!Repaint(v)) return RunStep::End;
  if (!v.tool->Exists()) {
    fw::MsgBox(kDevscoutMissing);
    // Without devscout the device steps are skipped and the road goes straight to the animation.
    return RunStep::Animation;
  }
  v.window->TextArea1_console()->SetText("Here comes the log...");
  v.shell = v.window->New<fw::Shell>();
  v.shell->SetMode(0);
  if (!RunTool(v, "devscout")) return RunStep::End;
  // In mode 0 the command has already ended, so Result holds devscout's whole output.
  v.report = v.shell->Result();
  v.window->TextArea1_console()->SetText("INITIALISING: " + v.report);
  return RunStep::DeviceScan;
}
