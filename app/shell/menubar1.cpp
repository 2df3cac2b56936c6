#include "shell/menubar1.h"

#include <optional>
#include <string>

namespace {

fw::Ref<class MenuBar1> g_instance;

// One menu item, its properties set in the order the framework expects: name, auto-enabled, caption,
// visible, then the shortcut (separators get none at all; an empty shortcut means none).
template <class T = fw::MenuItem>
fw::Ref<fw::MenuItem> NewItem(const char* name, const char* caption, std::optional<const char*> shortcut) {
  auto item = fw::Ref<T>::Make();
  item->SetName(name);
  item->SetAutoEnabled(true);
  item->SetText(caption);
  item->SetVisible(true);
  if (shortcut) item->SetShortcut(*shortcut);
  return item;
}

constexpr std::optional<const char*> kNone = "";              // a Nil shortcut
constexpr std::optional<const char*> kNotSet = std::nullopt;  // separators

}  // namespace

void MenuBar1::Constructor() {
  Untitled0();
  Untitled1();
}

void MenuBar1::Untitled0() {
  AddMenu(NewItem("FileMenu", "&Ablage", kNone));
  Child("FileMenu")->AddMenu(NewItem<fw::QuitMenuItem>("FileQuit", "Beenden", "Cmd+Q"));
}

void MenuBar1::Untitled1() {
  AddMenu(NewItem("EditMenu", "&Bearbeiten", kNone));
  Child("EditMenu")->AddMenu(NewItem("EditUndo", "&Rückgängig", "Cmd+Z"));
  Child("EditMenu")->AddMenu(NewItem("UntitledMenu1", "-", kNotSet));
  Child("EditMenu")->AddMenu(NewItem("EditCut", "&Ausschneiden", "Cmd+X"));
  Child("EditMenu")->AddMenu(NewItem("EditCopy", "&Kopieren", "Cmd+C"));
  Child("EditMenu")->AddMenu(NewItem("EditPaste", "&Einfügen", "Cmd+V"));
  Child("EditMenu")->AddMenu(NewItem("EditClear", "&Löschen", kNone));
  Child("EditMenu")->AddMenu(NewItem("UntitledMenu0", "-", kNotSet));
  Child("EditMenu")->AddMenu(NewItem("EditSelectAll", "&Alles auswählen", "Cmd+A"));
}

fw::Ref<class MenuBar1> MenuBar1() {
  if (!g_instance) {
    auto bar = fw::Ref<class MenuBar1>::Make();
    bar->Constructor();  // a failure leaves no instance behind; the next call builds anew
    g_instance = bar;
  }
  return g_instance;
}

void ReleaseMenuBar1() { g_instance = nullptr; }
