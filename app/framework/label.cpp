#include "label.h"

#include <QLabel>
#include <QEvent>
#include <QPalette>

namespace fw {

namespace {

class LabelWidget : public QLabel {
 public:
  explicit LabelWidget(Label* owner) : owner_(owner) {}

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QLabel::resizeEvent(e);
    owner_->UpdateAlignment();
  }
  void changeEvent(QEvent* e) override {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange) owner_->UpdateAlignment();
  }

 private:
  Label* owner_;
};

}  // namespace

Label::Label() : Control(new LabelWidget(this)) {
  SetTextAlignment(0);
  Widget()->setTextFormat(Qt::PlainText);
}

QLabel* Label::Widget() const { return static_cast<QLabel*>(Control::Widget()); }

void Label::SetText(const std::string& text) {
  text_ = text;
  if (auto* w = Widget()) w->setText(QString::fromStdString(text_));
  UpdateAlignment();
}

void Label::SetTextColor(Color c) {
  text_color_ = c;
  if (auto* w = Widget()) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c.ToQColor());
    w->setPalette(p);
  }
}

void Label::SetTextAlignment(std::int64_t a) {
  alignment_ = a;
  UpdateAlignment();
}

void Label::UpdateAlignment() {
  QLabel* w = Widget();
  if (!w) return;
  Qt::Alignment h = alignment_ == 2 ? Qt::AlignHCenter : alignment_ == 3 ? Qt::AlignRight : Qt::AlignLeft;
  if (!multiline_ && w->fontMetrics().horizontalAdvance(w->text()) > w->contentsRect().width()) h = Qt::AlignLeft;
  w->setAlignment(h | Qt::AlignTop);
}

void Label::SetMultiline(bool on) {
  multiline_ = on;
  if (auto* w = Widget()) w->setWordWrap(on);
  UpdateAlignment();
}

void Label::SetDesignProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Text") {
    if (auto* v = ValueAs<std::string>(value)) SetText(*v);
  } else if (name == "TextColor") {
    if (auto* v = ValueAs<Color>(value)) SetTextColor(*v);
  } else if (name == "TextAlignment") {
    if (auto* v = ValueAs<std::int64_t>(value)) SetTextAlignment(*v);
  } else if (name == "Multiline") {
    if (auto* v = ValueAs<bool>(value)) SetMultiline(*v);
  } else if (name == "Selectable") {
    if (auto* v = ValueAs<bool>(value)) {
      selectable_ = *v;
      Widget()->setTextInteractionFlags(selectable_ ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    }
  } else {
    Control::SetDesignProperty(name, value);
  }
}

}  // namespace fw
