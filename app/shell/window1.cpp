/*
 * The open window's accessor, its answers to events, and lookups of its controls and menu items by
 * name. Window1() reuses the window registered under the class name, or else makes, registers and
 * constructs a new one. Control accessors look up their own name, and menu accessors search the
 * menu bar that Layout attaches. Only Open and Close are reported as handled, and Close quits.
 */
#include "shell/window1.h"

#include "runtime.h"

namespace {
constexpr const char* kClassName = "Window1.Window1";
}

Window1::Window1() = default;

fw::Ref<class Window1> Window1() {
  if (auto open = fw::GetImplicitWindow(kClassName)) return open.As<class Window1>();
  auto window = fw::Ref<class Window1>::Make();
  // Registered before it opens: its Open event already reaches it through this accessor.
  fw::RegisterImplicitWindow(kClassName, window);
  window->Constructor();
  return window;
}

void Window1::Event_Close() { fw::Quit(0); }

bool Window1::IsEventImplemented(const std::string& eventName) const {
  return eventName == "Open" || eventName == "Close";
}

// The stringized accessor name is the lookup key, so it must match the name CreateControls0
// registers; a mismatch gives Nil.
#define CONTROL_ACCESSOR(type, name) \
  fw::Ref<type> Window1::name() const { return ControlByName(#name).As<type>(); }

CONTROL_ACCESSOR(fw::TabPanel, TabPanel1)
CONTROL_ACCESSOR(fw::Label, Text_Devices)
CONTROL_ACCESSOR(fw::Label, StaticText10)
CONTROL_ACCESSOR(fw::TextArea, TextArea1_console)
CONTROL_ACCESSOR(fw::Canvas, GPULogo)
CONTROL_ACCESSOR(fw::Label, Label9)
CONTROL_ACCESSOR(fw::Label, Label8)
CONTROL_ACCESSOR(fw::Label, Label10)
CONTROL_ACCESSOR(fw::Label, Label12)
CONTROL_ACCESSOR(fw::Label, Label6)
CONTROL_ACCESSOR(fw::Label, Label11)
CONTROL_ACCESSOR(fw::Canvas, FPS)
CONTROL_ACCESSOR(fw::Label, Label15)
CONTROL_ACCESSOR(fw::Label, Label14)
CONTROL_ACCESSOR(fw::Canvas, PcieInfo)
CONTROL_ACCESSOR(fw::Canvas, Canvas1)
CONTROL_ACCESSOR(fw::Rectangle, BalkenGBS)
CONTROL_ACCESSOR(fw::Label, maxPCILabel)
#undef CONTROL_ACCESSOR

fw::Ref<fw::MenuItem> Window1::MenuItemNamed(const std::string& name) const {
  return MenuBar()->Lookup(name);  // Nil menu bar: NilObjectException
}

// As with the controls, the accessor's name must match the item name MenuBar1 gives that item.
#define MENU_ACCESSOR(name) \
  fw::Ref<fw::MenuItem> Window1::name() const { return MenuItemNamed(#name); }

MENU_ACCESSOR(EditMenu)
MENU_ACCESSOR(EditSelectAll)
MENU_ACCESSOR(UntitledMenu0)
MENU_ACCESSOR(EditClear)
MENU_ACCESSOR(EditPaste)
MENU_ACCESSOR(EditCopy)
MENU_ACCESSOR(EditCut)
MENU_ACCESSOR(UntitledMenu1)
MENU_ACCESSOR(EditUndo)
MENU_ACCESSOR(FileMenu)
#undef MENU_ACCESSOR

fw::Ref<fw::QuitMenuItem> Window1::FileQuit() const { return MenuItemNamed("FileQuit").As<fw::QuitMenuItem>(); }
