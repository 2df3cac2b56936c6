#pragma once
// The modal message box.
#include <functional>
#include <string>

namespace fw {

// Shows `text` in a modal message box and returns when the user has dismissed it.
void MsgBox(const std::string& text);

// Test seam: a handler that receives the texts instead of a box being shown. An empty handler restores
// the real box. Returns the handler it replaces.
using MsgBoxHandler = std::function<void(const std::string& text)>;
MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler);

}  // namespace fw
