/*
 * Declares TextArea, a Control holding a plain-text editor. Each getter reads a cached field
 * rather than the widget, so it reports the last value set even before or without a widget. Text
 * size and boldness are kept by Control's shared storage. Scrollbar, border and multiline flags
 * change only through SetDesignProperty.
 */
#pragma once
// A multi-line text field. Text() gives back exactly the text that was set (or that the user typed).
#include <string>

#include "control.h"

class QPlainTextEdit;

namespace fw {

class TextArea : public Control {
 public:
  TextArea();
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool on);
  float TextSize() const { return TextSizeValue(); }
  void SetTextSize(float size) { SetTextSizeValue(size); }
  bool Bold() const { return BoldValue(); }
  void SetBold(bool on) { SetBoldValue(on); }
  Color TextColor() const { return text_color_; }
  void SetTextColor(Color c);
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color c);
  bool HasVerticalScrollbar() const { return v_scroll_; }
  bool HasHorizontalScrollbar() const { return h_scroll_; }
  bool HasBorder() const { return border_; }
  bool Multiline() const { return multiline_; }

  QPlainTextEdit* Widget() const;
  void SetDesignProperty(const std::string& name, const PropertyValue& value) override;

 protected:
  QRect ShownRect(const QRect& designed, const QRect& shownArea) const override;

 private:
  void ApplyPalette();
  void ApplyScrollbars();

  std::string text_;
  // True only for the duration of SetText's setPlainText call.
  bool setting_text_ = false;
  // By default a border is drawn, no scroll bars are shown and the area counts as multiline.
  bool read_only_ = false, v_scroll_ = false, h_scroll_ = false, border_ = true, multiline_ = true;
  Color text_color_{0x000000}, background_{0xFFFFFF};
};

}  // namespace fw
