#pragma once
// The measurement run as a road of steps. Each step works on the handler's values and the open window
// and names the step that comes next; an exception ends the road at once.
#include <string>

#include "commandshell.h"
#include "folderitem.h"
#include "ref.h"

class Window1;

// The values of the open handler that cross its steps.
struct RunValues {
  fw::Ref<class Window1> window;      // the window whose open handler runs; every step works on it
  fw::Ref<fw::FolderItem> resources;  // the bundle's Resources folder, computed once at the start
  fw::Ref<fw::FolderItem> tool;       // devscout's item, later OpenCL_Sollmark's
  fw::Ref<fw::Shell> shell;           // the current shell; storing the next one releases it
  std::string report;                 // the device report
};

enum class RunStep {
  DevscoutRun,
  DeviceScan,
  OsTextAndLogo,
  SummaryLine,
  HostRate,
  VramRate,
  Animation,
  FrameRate,
  End
};

// The command line that starts `toolAndArguments` inside the resources folder.
std::string ToolCommand(const fw::FolderItem& resources, const std::string& toolAndArguments);

// The run's waits. Each hands the toolkit its events, so a close or Ctrl+Q may arrive in any of them;
// each says whether the road goes on: false once the program is quitting. A step that gets false ends
// the road there and lays nothing more out: what a stopped tool left behind can cost seconds of text
// layout (a flood of NUL bytes, a line of combining marks), all of it after the user asked to go.

// Runs the tool on v.shell in its current mode; in mode 0 the command has ended on return.
[[nodiscard]] bool RunTool(RunValues& v, const std::string& toolAndArguments);
// Repaints the window at once.
[[nodiscard]] bool Repaint(RunValues& v);
// Shows the window and lets the window system draw it.
[[nodiscard]] bool ShowWindow(RunValues& v);

RunStep RunDevscout(RunValues& v);
RunStep RunDeviceScan(RunValues& v);
RunStep RunOsTextAndLogo(RunValues& v);
RunStep RunSummaryLine(RunValues& v);
RunStep RunHostRate(RunValues& v);
RunStep RunVramRate(RunValues& v);
RunStep RunAnimation(RunValues& v);
RunStep RunFrameRate(RunValues& v);

// Runs the road on `window` from its first step to one of its ends; a quit asked for meanwhile ends it
// between two steps.
void RunMeasurement(const fw::Ref<class Window1>& window);
