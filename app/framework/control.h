#pragma once
// The base of every control placed in a window. Left and Top are window coordinates, also for a
// control inside another control; the control's widget is placed in its container (InitialParent,
// and for a tab panel the page TabPanelIndex) at those coordinates turned into the container's own.
#include <cstdint>
#include <string>

#include <QPointer>
#include <QWidget>

#include "color.h"
#include "layout_stream.h"

namespace fw {

class Window;

class Control : public PropertyTarget {
 public:
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  std::int64_t Left() const { return left_; }
  std::int64_t Top() const { return top_; }
  std::int64_t Width() const { return width_; }
  std::int64_t Height() const { return height_; }
  void SetLeft(std::int64_t v);
  void SetTop(std::int64_t v);
  void SetWidth(std::int64_t v);
  void SetHeight(std::int64_t v);
  const std::string& Tooltip() const { return tooltip_; }
  const std::string& InitialParent() const { return initial_parent_; }
  std::int64_t TabPanelIndex() const { return tab_panel_index_; }

  // Repaints the control (at once when `immediately`).
  void Refresh(bool immediately = false);

  // The window the control was made through (nullptr before), and its widget.
  Window* OwnerWindow() const { return window_; }
  QWidget* Widget() const { return widget_; }

  // Applies the properties every control shares; the control classes add their own.
  void SetDesignProperty(const std::string& name, const PropertyValue& value) override;

 protected:
  // Takes ownership of `widget` until a container adopts it.
  explicit Control(QWidget* widget);

  // Text style, for the controls that show text. Size 0 is the toolkit's default size; a size is
  // taken as that many pixels, as the designed sizes were made for 72-dpi points.
  float TextSizeValue() const { return text_size_; }
  void SetTextSizeValue(float size);
  bool BoldValue() const { return bold_; }
  void SetBoldValue(bool on);
  bool ItalicValue() const { return italic_; }
  void SetItalicValue(bool on);
  bool UnderlineValue() const { return underline_; }
  void SetUnderlineValue(bool on);
  const std::string& FontNameValue() const { return font_name_; }
  // Handles FontName, FontSize, Bold, Italic, Underline; false for any other name.
  bool SetFontProperty(const std::string& name, const PropertyValue& value);
  // The widget whose font the text style sets.
  virtual QWidget* FontWidget() const { return widget_; }

  // Containers answer the widget that holds their children on `tabPanelIndex`, and where that
  // widget's origin lies in window coordinates.
  virtual QWidget* ChildHost(std::int64_t tabPanelIndex) const;
  virtual QPoint ChildOriginInWindow(std::int64_t tabPanelIndex) const;
  // The part of that widget which shows the children, in the widget's own coordinates.
  virtual QRect ChildArea(std::int64_t tabPanelIndex) const;
  // Where the widget goes, given its designed rectangle and the part of its container that is shown
  // (both in the container's coordinates): the designed rectangle, unless the control says otherwise.
  virtual QRect ShownRect(const QRect& designed, const QRect& shownArea) const;
  // Re-places the controls that this one contains (after it moved or its pages were laid out).
  void PlaceChildren() const;

 private:
  friend class Window;
  void AttachTo(Window* window);
  void Place();
  void ApplyFont();

  std::string name_, tooltip_, initial_parent_, font_name_ = "System";
  bool visible_ = true, enabled_ = true;
  bool bold_ = false, italic_ = false, underline_ = false;
  float text_size_ = 0.0f;
  std::int64_t left_ = 0, top_ = 0, width_ = 0, height_ = 0, tab_panel_index_ = 0;
  Window* window_ = nullptr;
  QPointer<QWidget> widget_;
};

template <class T>
const T* ValueAs(const PropertyValue& value) {
  return std::get_if<T>(&value);
}

}  // namespace fw
