#pragma once
// Keeping the program's tools from outliving it. Every command runs in a session, and so a process group,
// of its own; the groups of running commands are tracked here so that the program's end ends them, whichever way
// it ends: a normal exit, or any signal whose default action ends the process.
//
// A tool may also move a child of its own into another group or session, out of reach of the group's
// signal. The program is therefore the subreaper of its tools: such a child, once its parent has gone,
// becomes the program's own child, and is ended as a stray.
#include <sys/types.h>

namespace fw {

// Once per process: subreaper, exit and signal handlers. Signals the program handles itself (or
// ignores) are left as they are.
void GuardToolProcesses(void (*atExit)());

void TrackToolGroup(pid_t pgid);
void UntrackToolGroup(pid_t pgid);

// Kills (with all it started) and reaps every stray: a child of the program that is neither a tracked
// command's shell nor in a tracked group, and that is not in the program's own process group (what the
// program started for itself stays alone). Returns how many it found.
int EndStrays();

// After a command's group was killed: ends what is left of it, including children that reach the
// program only when their parents have died. It returns once nothing is left, or after two seconds.
void EndGroupRemains(pid_t pgid);

}  // namespace fw
