// Step 7: OpenCL_Sollmark runs alongside; the main thread sleeps and polls until it has ended.
#include "program.h"
#include "run_messages.h"
#include "run_steps.h"
#include "system.h"

namespace {

constexpr std::int64_t kHeadStartMs = 5100;
constexpr std::int64_t kPollMs = 300;
// A tool that never ends must not hold the window for ever: after five minutes of waiting (head start
// included) it is stopped and the run ends with a message.
constexpr std::int64_t kWaitBoundMs = 5 * 60 * 1000;

}  // namespace

RunStep RunAnimation(RunValues& v) {
  v.tool = v.resources->Child("OpenCL_Sollmark", true);
  if (!v.tool->Exists()) {
    fw::MsgBox(kSollmarkMissing);
    return RunStep::End;
  }
  v.window->Label14()->SetVisible(false);
  v.window->Label15()->SetVisible(false);
  v.shell = v.window->New<fw::Shell>();
  v.shell->SetMode(1);
  const std::string argument = "aa";
  if (!RunTool(v, "OpenCL_Sollmark " + argument + " w")) return RunStep::End;

  App()->SleepCurrentThread(kHeadStartMs);
  std::int64_t waited = kHeadStartMs;
  // Every pass begins right after a wait, in which the window may have been closed.
  while (!fw::QuitRequested() && v.shell->IsRunning()) {
    if (waited >= kWaitBoundMs) {
      v.shell->Close();
      fw::MsgBox(kSollmarkTimedOut);
      return RunStep::End;
    }
    v.shell->Poll();
    App()->SleepCurrentThread(kPollMs);
    waited += kPollMs;
    fw::RuntimeBackgroundTask();
  }
  // The program is quitting: the tool goes with it, and what it printed is not laid out, even when it
  // ended by itself meanwhile.
  if (fw::QuitRequested()) {
    v.shell->Close();
    return RunStep::End;
  }
  return RunStep::FrameRate;
}
