#pragma once
// The message box.
#include <functional>
#include <string>

namespace fw {

// Shows `text` in a message box and returns when the user has dismissed it. The caller waits for it,
// but the box does not block the program's window: closing the window or quitting while the box is
// open ends the wait (and the box) at once, as a blocked window would not even hear the request. Once
// the program is quitting, no box opens.
void MsgBox(const std::string& text);

// Test seam: a handler that receives the texts instead of a box being shown. An empty handler restores
// the real box. Returns the handler it replaces.
using MsgBoxHandler = std::function<void(const std::string& text)>;
MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler);

}  // namespace fw
