/*
 * Draws a rectangle control through a private widget that reads its owner's colours and thickness
 * on every paint. Setters and design properties store the new value and ask the widget to repaint.
 */
#include "rectangle.h"

#include <QPainter>
#include <QWidget>

namespace fw {

namespace {

class RectangleWidget : public QWidget {
 public:
  explicit RectangleWidget(const Rectangle* owner) : owner_(owner) {}

 protected:
  // Fills the whole area first, then paints the border strips over it; top and left go first, so
  // the bottom and right strips cover the top-right and bottom-left corners in the bottom-right
  // colour.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), owner_->FillColor().ToQColor());
    // The thickness is truncated, so 0.9 draws no border.
    const int t = static_cast<int>(owner_->BorderThickness());
    if (t <= 0) return;
    const QColor tl = owner_->TopLeftColor().ToQColor(), br = owner_->BottomRightColor().ToQColor();
    painter.fillRect(0, 0, width(), t, tl);
    painter.fillRect(0, 0, t, height(), tl);
    painter.fillRect(0, height() - t, width(), t, br);
    painter.fillRect(width() - t, 0, t, height(), br);
  }

 private:
  const Rectangle* owner_;
};

}  // namespace

Rectangle::Rectangle() : Control(new RectangleWidget(this)) {}

void Rectangle::SetFillColor(Color c) {
  fill_ = c;
  if (auto* w = Widget()) w->update();
}

void Rectangle::SetBorderThickness(double thickness) {
  border_ = thickness;
  if (auto* w = Widget()) w->update();
}

// A value of the wrong type is ignored; unknown names go on to Control.
void Rectangle::SetDesignProperty(const std::string& name, const PropertyValue& value) {
  if (name == "FillColor") {
    if (auto* v = ValueAs<Color>(value)) SetFillColor(*v);
  } else if (name == "TopLeftColor") {
    if (auto* v = ValueAs<Color>(value)) {
      top_left_ = *v;
      Widget()->update();
    }
  } else if (name == "BottomRightColor") {
    if (auto* v = ValueAs<Color>(value)) {
      bottom_right_ = *v;
      Widget()->update();
    }
  } else if (name == "BorderThickness") {
    if (auto* v = ValueAs<double>(value)) SetBorderThickness(*v);
  } else {
    Control::SetDesignProperty(name, value);
  }
}

}  // namespace fw
