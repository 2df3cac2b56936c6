#pragma once
// A window: designed properties, a menu bar, and controls registered by name. The framework opens it
// with Constructor(): the layout hook, the control hook, showing it when designed visible, then the
// Open event. Closing it raises the Close event.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "control.h"
#include "layout_stream.h"
#include "menu.h"
#include "ref.h"

class QMainWindow;
class QWidget;

namespace fw {

class Window : public PropertyTarget, public std::enable_shared_from_this<Window> {
 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window: Layout(), CreateControls(), shows it when its designed Visible is True, then
  // raises Event_Open. Exceptions from these go to the framework's handling of unhandled exceptions.
  void Constructor();

  // Hooks and events for the program's window classes.
  virtual void Layout() {}
  virtual void CreateControls() {}
  virtual void Event_Open() {}
  virtual void Event_Close() {}

  // A new object made through the window. Controls become the window's own (it keeps them alive and
  // their widgets live in the window); other objects belong to the caller alone.
  template <class T>
  Ref<T> New() {
    auto object = std::make_shared<T>();
    if constexpr (std::is_base_of_v<Control, T>) Adopt(object);
    return Ref<T>(std::move(object));
  }

  // Registers a control under its name; the name is taken again by a later registration.
  void AddControl(const std::string& name, Ref<Control> control);
  // The control registered under the name, or Nil.
  Ref<Control> ControlByName(const std::string& name) const;
  // Unregisters a name (the control stays in the window); its accessor then gives Nil.
  void RemoveControl(const std::string& name);

  Ref<fw::MenuBar> MenuBar() const { return menu_bar_; }
  void SetMenuBar(Ref<fw::MenuBar> bar);

  void Show();
  void Hide();
  // Closes the window as the close button does: raises Event_Close.
  void Close();
  // Repaints the window; with `immediately` at once, drawing what is pending before returning.
  void Refresh(bool immediately = false);

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);
  std::int64_t Width() const { return width_; }
  std::int64_t Height() const { return height_; }
  bool Visible() const;
  bool Resizeable() const { return resizeable_; }
  bool HasCloseButton() const { return has_close_; }
  bool HasMinimizeButton() const { return has_minimize_; }
  bool HasMaximizeButton() const { return has_maximize_; }
  bool HasFullScreenButton() const { return has_full_screen_; }
  bool IsClosed() const { return closed_; }

  QMainWindow* Widget() const { return widget_; }
  // The area below the menu bar that holds the controls, Width() x Height().
  QWidget* Content() const { return content_; }

  void SetDesignProperty(const std::string& name, const PropertyValue& value) override;

  // Places again every control whose container is `container`.
  void PlaceChildrenOf(const Control* container) const;

 private:
  friend class WindowWidget;
  void Adopt(std::shared_ptr<Control> control);
  void HandleCloseEvent();
  void ApplyFlags();
  void ApplySize();

  std::vector<std::shared_ptr<Control>> owned_;
  std::map<std::string, std::shared_ptr<Control>> by_name_;
  Ref<fw::MenuBar> menu_bar_;
  std::string title_;
  std::int64_t width_ = 300, height_ = 300;
  bool designed_visible_ = true, resizeable_ = true;
  bool has_close_ = true, has_minimize_ = true, has_maximize_ = true, has_full_screen_ = false;
  bool closed_ = false;
  QMainWindow* widget_ = nullptr;
  QWidget* content_ = nullptr;
};

// The framework's open windows by class name: the accessor of a window class asks for its open
// instance and registers the one it creates.
Ref<Window> GetImplicitWindow(const std::string& className);
void RegisterImplicitWindow(const std::string& className, Ref<Window> window);
// Destroys every open window (end of the program, or between tests).
void CloseAllWindowsForTeardown();

// Test seam: whether opening a window raises its Open event (True unless a test turns it off, to see a
// window in its designed state).
void SetRaiseOpenEventForTest(bool raise);

// Test seams: observers told of every Refresh (with its `immediately`) and every Show of any window
// (an empty function: none).
void SetRefreshObserverForTest(std::function<void(bool immediately)> observer);
void SetShowObserverForTest(std::function<void()> observer);

}  // namespace fw
