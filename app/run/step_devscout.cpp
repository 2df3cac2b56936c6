// Step 1: the resources folder, the first repaint, and devscout's report in the log.
#include "program.h"
#include "run_messages.h"
#include "run_steps.h"

RunStep RunDevscout(RunValues& v) {
  v.resources = App()->ExecutableFile()->Parent()->Parent()->Child("Resources", true);
  v.tool = v.resources->Child("devscout", true);
  Window1()->Refresh(true);
  if (!v.tool->Exists()) {
    fw::MsgBox(kDevscoutMissing);
    return RunStep::Animation;
  }
  Window1()->TextArea1_console()->SetText("Here comes the log...");
  v.shell = Window1()->New<fw::Shell>();
  v.shell->SetMode(0);
  v.shell->Execute(ToolCommand(*v.resources, "devscout"));
  v.report = v.shell->Result();
  Window1()->TextArea1_console()->SetText("INITIALISING: " + v.report);
  return RunStep::DeviceScan;
}
