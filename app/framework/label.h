#pragma once
// A static text.
#include <string>

#include "control.h"

class QLabel;

namespace fw {

class Label : public Control {
 public:
  Label();
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  float TextSize() const { return TextSizeValue(); }
  void SetTextSize(float size) { SetTextSizeValue(size); }
  bool Bold() const { return BoldValue(); }
  void SetBold(bool on) { SetBoldValue(on); }
  bool Italic() const { return ItalicValue(); }
  void SetItalic(bool on) { SetItalicValue(on); }
  bool Underline() const { return UnderlineValue(); }
  void SetUnderline(bool on) { SetUnderlineValue(on); }
  Color TextColor() const { return text_color_; }
  void SetTextColor(Color c);
  // 0 default (left), 1 left, 2 centred, 3 right.
  std::int64_t TextAlignment() const { return alignment_; }
  void SetTextAlignment(std::int64_t a);
  bool Multiline() const { return multiline_; }
  void SetMultiline(bool on);
  bool Selectable() const { return selectable_; }

  QLabel* Widget() const;
  // Aligns the text as designed; a single line too wide for the label is shown from its start and
  // cut at its end, whatever the alignment.
  void UpdateAlignment();
  // How many pixels above the label's top the text's first line box is drawn, so that text whose
  // glyphs fit in the label's height is shown whole (0 when the lines fit as they are).
  int TextLift() const;
  void SetDesignProperty(const std::string& name, const PropertyValue& value) override;

 private:
  std::string text_;
  Color text_color_;
  std::int64_t alignment_ = 0;
  bool multiline_ = false, selectable_ = false;
};

}  // namespace fw
