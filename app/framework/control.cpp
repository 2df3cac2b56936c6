#include "control.h"

#include <algorithm>

#include <QApplication>
#include <QFont>

#include "window.h"

namespace fw {

namespace {

// A width or height as a widget can take it. The designed values are 64-bit and the run sets a bar's
// width from a measured rate; past what a widget can be, the widget is as wide as it can be, rather
// than the value wrapping round to a negative or small int and the control vanishing or shrinking.
int WidgetExtent(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, QWIDGETSIZE_MAX)); }

}  // namespace

Control::Control(QWidget* widget) : widget_(widget) {}

Control::~Control() {
  // A widget that a container adopted belongs to it; only an orphan is ours to delete.
  if (widget_ && !widget_->parent()) delete widget_.data();
}

void Control::AttachTo(Window* window) {
  window_ = window;
  Place();
}

void Control::SetVisible(bool on) {
  visible_ = on;
  if (widget_ && widget_->parentWidget()) widget_->setVisible(on);
}

void Control::SetEnabled(bool on) {
  enabled_ = on;
  if (widget_) widget_->setEnabled(on);
}

void Control::SetLeft(std::int64_t v) {
  left_ = v;
  Place();
}
void Control::SetTop(std::int64_t v) {
  top_ = v;
  Place();
}
void Control::SetWidth(std::int64_t v) {
  width_ = v;
  Place();
}
void Control::SetHeight(std::int64_t v) {
  height_ = v;
  Place();
}

void Control::Refresh(bool immediately) {
  if (!widget_) return;
  if (immediately)
    widget_->repaint();
  else
    widget_->update();
}

void Control::Place() {
  if (!widget_ || !window_) return;
  QWidget* host = window_->Content();
  QPoint origin(0, 0);
  QRect area = host->rect();
  if (!initial_parent_.empty()) {
    if (auto container = window_->ControlByName(initial_parent_); container && container.get() != this) {
      if (QWidget* h = container->ChildHost(tab_panel_index_)) {
        host = h;
        origin = container->ChildOriginInWindow(tab_panel_index_);
        area = container->ChildArea(tab_panel_index_);
      }
    }
  }
  if (widget_->parentWidget() != host) {
    widget_->setParent(host);  // hides the widget, so its visibility is applied again below
    widget_->setVisible(visible_);
  }
  const QRect designed(static_cast<int>(left_ - origin.x()), static_cast<int>(top_ - origin.y()), WidgetExtent(width_),
                       WidgetExtent(height_));
  widget_->setGeometry(ShownRect(designed, area));
  PlaceChildren();
}

void Control::PlaceChildren() const {
  if (window_) window_->PlaceChildrenOf(this);
}

QWidget* Control::ChildHost(std::int64_t) const { return nullptr; }

QRect Control::ChildArea(std::int64_t) const { return QRect(0, 0, WidgetExtent(width_), WidgetExtent(height_)); }

QRect Control::ShownRect(const QRect& designed, const QRect&) const { return designed; }

QPoint Control::ChildOriginInWindow(std::int64_t) const {
  return QPoint(static_cast<int>(left_), static_cast<int>(top_));
}

void Control::SetTextSizeValue(float size) {
  text_size_ = size;
  ApplyFont();
}
void Control::SetBoldValue(bool on) {
  bold_ = on;
  ApplyFont();
}
void Control::SetItalicValue(bool on) {
  italic_ = on;
  ApplyFont();
}
void Control::SetUnderlineValue(bool on) {
  underline_ = on;
  ApplyFont();
}

void Control::ApplyFont() {
  QWidget* target = FontWidget();
  if (!target) return;
  QFont font = QApplication::font();
  if (font_name_ == "System" || font_name_.empty()) {
    // The designed sizes and widths were made for a Helvetica-like system font; the desktop's own
    // font stands in when no such font is installed.
    font.setFamilies({QStringLiteral("Helvetica"), QApplication::font().family()});
  } else {
    font.setFamilies({QString::fromStdString(font_name_), QApplication::font().family()});
  }
  if (text_size_ > 0.0f) font.setPixelSize(std::max(1, static_cast<int>(text_size_ + 0.5f)));
  font.setBold(bold_);
  font.setItalic(italic_);
  font.setUnderline(underline_);
  target->setFont(font);
}

bool Control::SetFontProperty(const std::string& name, const PropertyValue& value) {
  if (name == "FontName") {
    if (auto* v = ValueAs<std::string>(value)) font_name_ = *v;
  } else if (name == "FontSize") {
    if (auto* v = ValueAs<float>(value)) text_size_ = *v;
  } else if (name == "Bold") {
    if (auto* v = ValueAs<bool>(value)) bold_ = *v;
  } else if (name == "Italic") {
    if (auto* v = ValueAs<bool>(value)) italic_ = *v;
  } else if (name == "Underline") {
    if (auto* v = ValueAs<bool>(value)) underline_ = *v;
  } else {
    return false;
  }
  ApplyFont();
  return true;
}

void Control::SetDesignProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Name") {
    if (auto* v = ValueAs<std::string>(value)) name_ = *v;
  } else if (name == "Left") {
    if (auto* v = ValueAs<std::int64_t>(value)) SetLeft(*v);
  } else if (name == "Top") {
    if (auto* v = ValueAs<std::int64_t>(value)) SetTop(*v);
  } else if (name == "Width") {
    if (auto* v = ValueAs<std::int64_t>(value)) SetWidth(*v);
  } else if (name == "Height") {
    if (auto* v = ValueAs<std::int64_t>(value)) SetHeight(*v);
  } else if (name == "Visible") {
    if (auto* v = ValueAs<bool>(value)) SetVisible(*v);
  } else if (name == "Enabled") {
    if (auto* v = ValueAs<bool>(value)) SetEnabled(*v);
  } else if (name == "Tooltip") {
    if (auto* v = ValueAs<std::string>(value)) {
      tooltip_ = *v;
      if (widget_) widget_->setToolTip(QString::fromStdString(tooltip_));
    }
  } else if (name == "TabPanelIndex") {
    if (auto* v = ValueAs<std::int64_t>(value)) {
      tab_panel_index_ = *v;
      Place();
    }
  } else if (name == "InitialParent") {
    if (auto* v = ValueAs<std::string>(value)) {
      initial_parent_ = *v;
      Place();
    }
  } else {
    SetFontProperty(name, value);
  }
  // Anchors (Lock*), tab order and focus behaviour have no effect in a window that cannot be resized.
}

}  // namespace fw
