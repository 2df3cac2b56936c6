#include "label.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QStyle>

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
  // As QLabel draws plain text, but TextLift() pixels higher. Selectable text is drawn by QLabel's
  // own text control.
  void paintEvent(QPaintEvent* e) override {
    if (textInteractionFlags() != Qt::NoTextInteraction) return QLabel::paintEvent(e);
    QPainter painter(this);
    int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (wordWrap()) flags |= Qt::TextWordWrap;
    style()->drawItemText(&painter, contentsRect().adjusted(0, -owner_->TextLift(), 0, 0), flags, palette(),
                          isEnabled(), text(), foregroundRole());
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

int Label::TextLift() const {
  const QLabel* w = Widget();
  if (!w || w->text().isEmpty()) return 0;
  // The designed heights were made for a font whose line is as high as its size. Our fonts at the
  // same size draw glyphs of the same size but pad the line, so a line set at the top reaches below
  // a label of that height and loses its descenders (a 20 px "Max fps:" in a 20 px label draws its
  // baseline at 22). Shrinking the font would break the design; the text is drawn higher instead, by
  // as much as its own ink needs and never so far that the ink leaves the top.
  const QFontMetrics fm = w->fontMetrics();
  const int flags = Qt::AlignLeft | Qt::AlignTop | (multiline_ ? Qt::TextWordWrap : 0);
  const int column = multiline_ ? w->width() : QWIDGETSIZE_MAX;
  const int block = fm.boundingRect(QRect(0, 0, column, QWIDGETSIZE_MAX), flags, w->text()).height();
  const QRect ink = fm.tightBoundingRect(w->text());  // rows relative to the baseline
  const int last_baseline = block - fm.descent();
  const int overflow = last_baseline + ink.bottom() - (w->height() - 1);
  const int headroom = fm.ascent() + ink.top();
  return std::clamp(overflow, 0, std::max(headroom, 0));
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
