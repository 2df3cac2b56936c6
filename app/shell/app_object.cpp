/*
 * The application object's handlers: Open stays silent where popovers exist and otherwise asks for
 * a system update. App() casts the registered application object to this class.
 */
#include "shell/app_object.h"

#include "msgbox.h"
#include "popover.h"

void Corvane_Sollmark_Bandwidth::Event_Open() {
  if (fw::PopoverAvailable()) return;
  fw::MsgBox("Please update to Mac OS X 10.7 (Lion)");
}

bool Corvane_Sollmark_Bandwidth::IsEventImplemented(const std::string& eventName) const { return eventName == "Open"; }

fw::Ref<Corvane_Sollmark_Bandwidth> App() { return fw::GetAppObject().As<Corvane_Sollmark_Bandwidth>(); }
