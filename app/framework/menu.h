#pragma once
// Menu items and menu bars. A menu bar is an item whose children are the top-level menus; an item
// with children is a menu. Each item is realised as a Qt action (with a Qt menu once it has children).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ref.h"

class QAction;
class QMenu;
class QMenuBar;

namespace fw {

class MenuItem {
 public:
  MenuItem();
  virtual ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool AutoEnabled() const { return auto_enabled_; }
  void SetAutoEnabled(bool on) { auto_enabled_ = on; }
  // The caption as stored; "&" marks the mnemonic and "-" makes a separator.
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  bool Visible() const;
  void SetVisible(bool on);
  // A shortcut such as "Cmd+Q" (Cmd is the Control key here); an empty text means none.
  const std::string& Shortcut() const { return shortcut_; }
  void SetShortcut(std::string shortcut);
  bool IsSeparator() const { return text_ == "-"; }

  // Appends a child at the end; a Nil child raises NilObjectException.
  void AddMenu(Ref<MenuItem> child);
  std::int64_t Count() const { return static_cast<std::int64_t>(children_.size()); }
  // The child at `index` (0-based); OutOfBoundsException outside 0..Count-1.
  Ref<MenuItem> Item(std::int64_t index) const;
  // The direct child with that name, or Nil.
  Ref<MenuItem> Child(const std::string& name) const;
  // The item with that name anywhere below this one (depth first, in order), or Nil.
  Ref<MenuItem> Lookup(const std::string& name) const;

  // Chosen by the user (or a test). The default is the framework's standard handling of the edit
  // items on the focused text control.
  virtual void Event_Action();

  QAction* Action() const { return action_.get(); }
  QMenu* Menu() const { return menu_.get(); }

 private:
  std::string name_, text_, shortcut_;
  bool auto_enabled_ = true;
  std::vector<Ref<MenuItem>> children_;
  std::unique_ptr<QAction> action_;
  std::unique_ptr<QMenu> menu_;
};

// An item that quits the application when chosen. Its shortcut works in every window of the program,
// a message box included.
class QuitMenuItem : public MenuItem {
 public:
  QuitMenuItem();
  void Event_Action() override;
};

class MenuBar : public MenuItem {
 public:
  // Fills a Qt menu bar with this bar's top-level menus.
  void Install(QMenuBar* bar) const;
};

}  // namespace fw
