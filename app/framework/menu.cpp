/*
 * Binds MenuItem objects to Qt actions and menus. Each item owns one QAction whose triggered
 * signal raises Event_Action through RaiseEvent; a QMenu is made and attached to the action only
 * when the first child is added. The default Event_Action sends the edit items, by name, to the
 * focused Qt text widget; QuitMenuItem quits instead, and MenuBar::Install hands the top-level
 * actions to a QMenuBar.
 */
#include "menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "exceptions.h"
#include "runtime.h"

namespace fw {

namespace {

// Only "Cmd" is rewritten; the rest is read as QKeySequence's portable text, so "Cmd+Shift+Z"
// becomes "Ctrl+Shift+Z".
QString ToQtShortcut(const std::string& shortcut) {
  QString s = QString::fromStdString(shortcut);
  s.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
  return s;
}

// The edit items act on the focused text control, as the toolkit's own editing keys do.
template <class Edit>
void StandardEditAction(Edit* edit, const std::string& item) {
  // Matched by the item's Name, not its caption; any other name does nothing, and Clear only
  // removes the selection of an editable widget.
  if (item == "EditUndo")
    edit->undo();
  else if (item == "EditCut")
    edit->cut();
  else if (item == "EditCopy")
    edit->copy();
  else if (item == "EditPaste")
    edit->paste();
  else if (item == "EditSelectAll")
    edit->selectAll();
  else if (item == "EditClear" && !edit->isReadOnly())
    edit->textCursor().removeSelectedText();
}

// QLineEdit has no text cursor to take the selection from, so Clear uses del(), which deletes the
// selection or, with none, the character after the cursor.
void StandardLineEditAction(QLineEdit* edit, const std::string& item) {
  if (item == "EditUndo")
    edit->undo();
  else if (item == "EditCut")
    edit->cut();
  else if (item == "EditCopy")
    edit->copy();
  else if (item == "EditPaste")
    edit->paste();
  else if (item == "EditSelectAll")
    edit->selectAll();
  else if (item == "EditClear" && !edit->isReadOnly())
    edit->del();
}

}  // namespace

MenuItem::MenuItem() : action_(std::make_unique<QAction>()) {
  // The action, owned by this item, is the connection's context, so the connection ends with the
  // item and the captured this cannot outlive it.
  QObject::connect(action_.get(), &QAction::triggered, action_.get(),
                   [this] { RaiseEvent([this] { Event_Action(); }); });
}

MenuItem::~MenuItem() = default;

void MenuItem::SetText(std::string text) {
  text_ = std::move(text);
  const QString caption = QString::fromStdString(text_);
  // A separator is a plain line: styles draw a separator action's text as a section heading.
  action_->setText(IsSeparator() ? QString() : caption);
  action_->setSeparator(IsSeparator());
  // An existing submenu's title follows the caption.
  if (menu_) menu_->setTitle(caption);
}

bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::SetVisible(bool on) { action_->setVisible(on); }

void MenuItem::SetShortcut(std::string shortcut) {
  shortcut_ = std::move(shortcut);
  action_->setShortcut(QKeySequence(ToQtShortcut(shortcut_)));
}

void MenuItem::AddMenu(Ref<MenuItem> child) {
  MenuItem& item = child.Get();
  if (!menu_) {
    // The menu is made on the first child, titled with the caption as it is now; SetText keeps it
    // in step afterwards.
    menu_ = std::make_unique<QMenu>(QString::fromStdString(text_));
    action_->setMenu(menu_.get());
  }
  // The child's action joins this menu, while the child itself is kept alive through children_.
  menu_->addAction(item.action_.get());
  children_.push_back(std::move(child));
}

Ref<MenuItem> MenuItem::Item(std::int64_t index) const {
  if (index < 0 || index >= Count()) throw OutOfBoundsException();
  return children_[static_cast<std::size_t>(index)];
}

Ref<MenuItem> MenuItem::Child(const std::string& name) const {
  for (const auto& c : children_)
    if (c->Name() == name) return c;
  return nullptr;
}

Ref<MenuItem> MenuItem::Lookup(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->Name() == name) return c;
    // A child's own subtree is searched before the next sibling, so the first match in that order
    // wins.
    if (auto below = c->Lookup(name)) return below;
  }
  return nullptr;
}

void MenuItem::Event_Action() {
  // Only plain-text, rich-text and line edits are served; with any other focused widget, or none,
  // the item does nothing.
  QWidget* focus = QApplication::focusWidget();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
    StandardEditAction(plain, name_);
  else if (auto* rich = qobject_cast<QTextEdit*>(focus))
    StandardEditAction(rich, name_);
  else if (auto* line = qobject_cast<QLineEdit*>(focus))
    StandardLineEditAction(line, name_);
}

// With the application context the shortcut fires whichever of the program's windows is active.
QuitMenuItem::QuitMenuItem() { Action()->setShortcutContext(Qt::ApplicationShortcut); }

void QuitMenuItem::Event_Action() { Quit(0); }

void MenuBar::Install(QMenuBar* bar) const {
  // Each top-level item's action carries its menu, which the bar shows as that item's dropdown.
  for (std::int64_t i = 0; i < Count(); ++i) bar->addAction(Item(i)->Action());
}

}  // namespace fw
