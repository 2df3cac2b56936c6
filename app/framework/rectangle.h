#pragma once
// A filled rectangle with an optional border (top-left and bottom-right colours).
#include "control.h"

namespace fw {

class Rectangle : public Control {
 public:
  Rectangle();
  Color FillColor() const { return fill_; }
  void SetFillColor(Color c);
  Color TopLeftColor() const { return top_left_; }
  Color BottomRightColor() const { return bottom_right_; }
  double BorderThickness() const { return border_; }
  void SetBorderThickness(double thickness);

  void SetDesignProperty(const std::string& name, const PropertyValue& value) override;

 private:
  Color fill_{0xFFFFFF}, top_left_{0x000000}, bottom_right_{0x000000};
  double border_ = 1.0;
};

}  // namespace fw
