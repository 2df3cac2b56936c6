/*
 * Builds windows on a QMainWindow subclass whose close event calls back into its Window, with a
 * central content widget holding the controls. A Window keeps its controls alive in owned_ and can
 * also register them by name in by_name_. A file-level registry g_open_windows holds one reference
 * per open window with its class name, and it drops that reference on the event-loop turn after a
 * close. Design properties set fields and then reapply window flags and size. Test seams at the
 * end are function-local statics.
 */
#include "window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include "runtime.h"

namespace fw {

// owner_ is not owned; the Window deletes this widget in its destructor.
class WindowWidget : public QMainWindow {
 public:
  explicit WindowWidget(Window* owner) : owner_(owner) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    // Accepted unconditionally, so a close always proceeds and Event_Close cannot veto it.
    e->accept();
    owner_->HandleCloseEvent();
  }

 private:
  Window* owner_;
};

namespace {

struct OpenWindow {
  std::string class_name;
  Ref<Window> window;
};
std::vector<OpenWindow> g_open_windows;
bool g_raise_open_event = true;

// Removes every entry for the window. Dropping the last Ref here destroys the window.
void Unregister(const Window* window) {
  std::erase_if(g_open_windows, [window](const OpenWindow& w) { return w.window.get() == window; });
}

}  // namespace

Window::Window() : widget_(new WindowWidget(this)), content_(new QWidget) {
  widget_->setCentralWidget(content_);
  // Closing this window does not by itself end the application's event loop.
  widget_->setAttribute(Qt::WA_QuitOnClose, false);
  ApplyFlags();
  ApplySize();
}

Window::~Window() {
  // The widgets of the controls die with the window's widget; the control objects follow.
  delete widget_;
  by_name_.clear();
  owned_.clear();
}

// Layout runs before CreateControls, and Open is raised last, after the window has been shown when
// designed visible.
void Window::Constructor() {
  RaiseEvent([this] {
    Layout();
    CreateControls();
    if (designed_visible_) Show();
    if (g_raise_open_event) Event_Open();
  });
}

void Window::Adopt(std::shared_ptr<Control> control) {
  owned_.push_back(control);
  control->AttachTo(this);
}

void Window::AddControl(const std::string& name, Ref<Control> control) { by_name_[name] = control.shared(); }

Ref<Control> Window::ControlByName(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? Ref<Control>() : Ref<Control>(it->second);
}

void Window::RemoveControl(const std::string& name) { by_name_.erase(name); }

// Matches by container name. Controls with an empty InitialParent are skipped, so they are never
// placed as children, even of a container whose name is empty.
void Window::PlaceChildrenOf(const Control* container) const {
  for (const auto& c : owned_)
    if (c.get() != container && !c->InitialParent().empty() && c->InitialParent() == container->Name()) c->Place();
}

void Window::SetMenuBar(Ref<fw::MenuBar> bar) {
  menu_bar_ = std::move(bar);
  auto* qbar = new QMenuBar;  // the window's widget takes it over, and the old one goes
  if (menu_bar_) menu_bar_->Install(qbar);
  widget_->setMenuBar(qbar);
}

std::function<void(bool)>& RefreshObserver();
std::function<void()>& ShowObserver();

void Window::Show() {
  if (ShowObserver()) ShowObserver()();
  // Cleared so that GetImplicitWindow finds this window again after it has been closed and
  // reshown.
  closed_ = false;
  widget_->show();
  widget_->raise();
  widget_->activateWindow();
  // Let the window system map and draw the window before the caller goes on working.
  ProcessPendingEvents();
}

void Window::Hide() { widget_->hide(); }

bool Window::Visible() const { return widget_->isVisible(); }

void Window::Close() { widget_->close(); }

void Window::HandleCloseEvent() {
  // Set before Event_Close runs, so during and after the handler a class accessor no longer gets
  // this window.
  closed_ = true;
  RaiseEvent([this] { Event_Close(); });
  // The framework lets go of the window once the close has been handled; not from inside the
  // widget's own event, which is still running.
  std::weak_ptr<Window> self = weak_from_this();
  // The weak pointer keeps the timer from prolonging the window's life; if the window is already
  // gone, nothing happens.
  QTimer::singleShot(0, [self] {
    if (auto w = self.lock()) Unregister(w.get());
  });
}

void Window::Refresh(bool immediately) {
  if (RefreshObserver()) RefreshObserver()(immediately);
  if (!immediately) {
    // Schedules a paint that Qt may merge with others. The immediate path instead flushes pending
    // events and then paints synchronously.
    widget_->update();
    return;
  }
  ProcessPendingEvents();
  if (widget_->isVisible()) widget_->repaint();
}

void Window::SetTitle(const std::string& title) {
  title_ = title;
  widget_->setWindowTitle(QString::fromStdString(title_));
}

void Window::ApplyFlags() {
  // CustomizeWindowHint turns off the default buttons, so only the hints added below appear. With
  // Resizeable False, HasMaximizeButton True still gives no maximize button.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (has_close_) flags |= Qt::WindowCloseButtonHint;
  if (has_minimize_) flags |= Qt::WindowMinimizeButtonHint;
  if (has_maximize_ && resizeable_) flags |= Qt::WindowMaximizeButtonHint;
  widget_->setWindowFlags(flags);
}

void Window::ApplySize() {
  const int w = static_cast<int>(width_), h = static_cast<int>(height_);
  // Resizeable clears any fixed size so the user may resize. Otherwise the content is pinned, and
  // the SetFixedSize constraint makes the main window follow it; adjustSize then fits the window
  // to the content plus the menu bar.
  if (resizeable_) {
    content_->setMinimumSize(0, 0);
    content_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    content_->resize(w, h);
    widget_->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  } else {
    content_->setFixedSize(w, h);
    widget_->layout()->setSizeConstraint(QLayout::SetFixedSize);
  }
  widget_->adjustSize();
}

void Window::SetDesignProperty(const std::string& name, const PropertyValue& value) {
  // Looked up once; a branch is taken only when both name and type match, and unknown names are
  // ignored rather than passed on.
  auto integer = ValueAs<std::int64_t>(value);
  auto boolean = ValueAs<bool>(value);
  if (name == "Width" && integer) {
    width_ = *integer;
    ApplySize();
  } else if (name == "Height" && integer) {
    height_ = *integer;
    ApplySize();
  } else if (name == "Title") {
    if (auto* v = ValueAs<std::string>(value)) SetTitle(*v);
  } else if (name == "HasCloseButton" && boolean) {
    has_close_ = *boolean;
    ApplyFlags();
  } else if (name == "HasMinimizeButton" && boolean) {
    has_minimize_ = *boolean;
    ApplyFlags();
  } else if (name == "HasMaximizeButton" && boolean) {
    has_maximize_ = *boolean;
    ApplyFlags();
  } else if (name == "HasFullScreenButton" && boolean) {
    has_full_screen_ = *boolean;  // no full-screen button on this platform's title bars
  } else if (name == "Resizeable" && boolean) {
    resizeable_ = *boolean;
    ApplyFlags();
    ApplySize();
  } else if (name == "Visible" && boolean) {
    designed_visible_ = *boolean;
  } else if (name == "MenuBarVisible" && boolean) {
    if (QMenuBar* bar = widget_->menuBar()) bar->setVisible(*boolean);
  } else if (name == "HasBackgroundColor" && boolean) {
    widget_->setAutoFillBackground(*boolean);
  } else if (name == "BackgroundColor") {
    if (auto* c = ValueAs<Color>(value)) {
      QPalette p = content_->palette();
      p.setColor(QPalette::Window, c->ToQColor());
      // The colour is applied only if background filling was already on, so HasBackgroundColor
      // True must come first; otherwise the colour is dropped.
      if (widget_->autoFillBackground()) content_->setPalette(p);
    }
  }
  // Minimum and maximum sizes, the window type and placement, and the drawing options are
  // left to the toolkit: the window cannot be resized.
}

Ref<Window> GetImplicitWindow(const std::string& className) {
  for (const auto& w : g_open_windows)
    if (w.class_name == className && !w.window->IsClosed()) return w.window;
  return nullptr;
}

void RegisterImplicitWindow(const std::string& className, Ref<Window> window) {
  // Appends without checking for an existing entry of that class.
  g_open_windows.push_back({className, std::move(window)});
}

void CloseAllWindowsForTeardown() {
  auto windows = std::move(g_open_windows);
  // Leaves the registry empty before any window is destroyed, since a moved-from vector's contents
  // are unspecified; clearing the local copy then releases the windows.
  g_open_windows.clear();
  windows.clear();
}

}  // namespace fw

namespace fw {
void SetRaiseOpenEventForTest(bool raise) { g_raise_open_event = raise; }

// Constructed on first use and empty until a test sets it, which is why callers check before
// calling.
std::function<void(bool)>& RefreshObserver() {
  static std::function<void(bool)> observer;
  return observer;
}
std::function<void()>& ShowObserver() {
  static std::function<void()> observer;
  return observer;
}
void SetRefreshObserverForTest(std::function<void(bool immediately)> observer) {
  RefreshObserver() = std::move(observer);
}
void SetShowObserverForTest(std::function<void()> observer) { ShowObserver() = std::move(observer); }
}  // namespace fw
