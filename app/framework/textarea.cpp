/*
 * Wraps a QPlainTextEdit as a framework Control and keeps its own copy of the text, synchronised
 * in both directions. SetText writes the copy to the widget. The textChanged connection copies
 * user edits back, except while setting_text_ marks a SetText in progress. Design properties
 * arrive by name through SetDesignProperty, are stored in fields, and are pushed to the widget by
 * ApplyPalette or ApplyScrollbars; names it does not know go to Control.
 */
#include "textarea.h"

#include <QFrame>
#include <QPalette>
#include <QPlainTextEdit>

namespace fw {

TextArea::TextArea() : Control(new QPlainTextEdit) {
  QPlainTextEdit* w = Widget();
  w->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Tab stops every 28 points, as the reports that land here were laid out for.
  w->setTabStopDistance(28);
  // With the defaults (both flags false) this turns both bars off and wraps lines at the widget
  // width.
  ApplyScrollbars();
  // The widget is the connection's context object, so the connection ends when the widget is
  // destroyed.
  QObject::connect(w, &QPlainTextEdit::textChanged, w, [this] {
    // setPlainText in SetText also emits textChanged; the guard keeps text_ as the caller gave it
    // rather than what the widget reads back, so Text() returns exactly what was set.
    if (!setting_text_) text_ = Widget()->toPlainText().toStdString();
  });
}

QPlainTextEdit* TextArea::Widget() const { return static_cast<QPlainTextEdit*>(Control::Widget()); }

void TextArea::SetText(const std::string& text) {
  // Stored before the widget check, so Text() reports the value even when Widget() gives null.
  text_ = text;
  if (auto* w = Widget()) {
    setting_text_ = true;
    w->setPlainText(QString::fromStdString(text_));
    setting_text_ = false;
  }
}

QRect TextArea::ShownRect(const QRect& designed, const QRect& shownArea) const {
  // A text area designed to reach past its container would hide its scroll bar and its last lines
  // where nobody can reach them; it keeps its designed size but scrolls within what is shown.
  return designed.intersected(shownArea);
}

void TextArea::SetReadOnly(bool on) {
  read_only_ = on;
  if (auto* w = Widget()) w->setReadOnly(on);
}

void TextArea::SetTextColor(Color c) {
  text_color_ = c;
  ApplyPalette();
}
void TextArea::SetBackgroundColor(Color c) {
  background_ = c;
  ApplyPalette();
}

// Edits a copy of the current palette so roles other than Text (the glyphs) and Base (the editing
// area) keep their values.
void TextArea::ApplyPalette() {
  if (auto* w = Widget()) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, text_color_.ToQColor());
    p.setColor(QPalette::Base, background_.ToQColor());
    w->setPalette(p);
  }
}

void TextArea::ApplyScrollbars() {
  if (auto* w = Widget()) {
    w->setVerticalScrollBarPolicy(v_scroll_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A horizontal bar only makes sense without wrapping, since wrapped lines never exceed the
    // width; so h_scroll_ true gives NoWrap with an as-needed bar, and false gives width wrapping
    // with no bar.
    w->setHorizontalScrollBarPolicy(h_scroll_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    w->setLineWrapMode(h_scroll_ ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  }
}

// In each branch a value of the wrong type makes ValueAs give no pointer, and the property is left
// unchanged.
void TextArea::SetDesignProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Text") {
    if (auto* v = ValueAs<std::string>(value)) SetText(*v);
  } else if (name == "ReadOnly") {
    if (auto* v = ValueAs<bool>(value)) SetReadOnly(*v);
  } else if (name == "TextColor") {
    if (auto* v = ValueAs<Color>(value)) SetTextColor(*v);
  } else if (name == "BackgroundColor") {
    if (auto* v = ValueAs<Color>(value)) SetBackgroundColor(*v);
  } else if (name == "HasVerticalScrollbar") {
    if (auto* v = ValueAs<bool>(value)) {
      v_scroll_ = *v;
      ApplyScrollbars();
    }
  } else if (name == "HasHorizontalScrollbar") {
    if (auto* v = ValueAs<bool>(value)) {
      h_scroll_ = *v;
      ApplyScrollbars();
    }
  } else if (name == "HasBorder") {
    if (auto* v = ValueAs<bool>(value)) {
      border_ = *v;
      Widget()->setFrameShape(border_ ? QFrame::StyledPanel : QFrame::NoFrame);
    }
  } else if (name == "Multiline") {
    // Only recorded here, for Multiline() to report.
    if (auto* v = ValueAs<bool>(value)) multiline_ = *v;
  } else {
    Control::SetDesignProperty(name, value);
  }
}

}  // namespace fw
