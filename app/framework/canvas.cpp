/*
 * The canvas owns a private widget that asks it for the backdrop on each paint and draws that
 * image unscaled at the top left. Child controls are hosted on the same widget.
 */
#include "canvas.h"

#include <QPainter>
#include <QWidget>

namespace fw {

namespace {

class CanvasWidget : public QWidget {
 public:
  explicit CanvasWidget(const Canvas* owner) : owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (auto picture = owner_->Backdrop()) {
      QPainter painter(this);
      painter.drawImage(QPoint(0, 0), picture->Image());
    }
  }

 private:
  const Canvas* owner_;
};

}  // namespace

Canvas::Canvas() : Control(new CanvasWidget(this)) {}

void Canvas::SetBackdrop(Ref<Picture> picture) {
  backdrop_ = std::move(picture);
  // update() only queues a repaint; paintEvent then reads the new backdrop, or draws nothing when
  // it is Nil.
  if (auto* w = Widget()) w->update();
}

QWidget* Canvas::ChildHost(std::int64_t) const { return Widget(); }

}  // namespace fw
