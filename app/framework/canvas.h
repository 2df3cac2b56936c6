#pragma once
// A drawing area whose backdrop picture is drawn unscaled at its top left; it can contain controls.
#include "control.h"
#include "picture.h"
#include "ref.h"

namespace fw {

class Canvas : public Control {
 public:
  Canvas();
  Ref<Picture> Backdrop() const { return backdrop_; }
  // A Nil picture leaves the canvas without a backdrop.
  void SetBackdrop(Ref<Picture> picture);

 protected:
  QWidget* ChildHost(std::int64_t tabPanelIndex) const override;

 private:
  Ref<Picture> backdrop_;
};

}  // namespace fw
