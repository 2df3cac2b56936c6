#pragma once
// A panel of tabbed pages; the controls on page n (TabPanelIndex n, from 1) are placed on that page.
#include <string>
#include <vector>

#include "control.h"

class QTabWidget;

namespace fw {

class TabPanel : public Control {
 public:
  TabPanel();
  // The page shown, from 0.
  std::int64_t Value() const;
  void SetValue(std::int64_t page);
  std::int64_t PanelCount() const { return static_cast<std::int64_t>(captions_.size()); }
  // The captions, from "A\rB" (one carriage return between captions).
  const std::vector<std::string>& Captions() const { return captions_; }
  void SetTabDefinition(const std::string& definition);
  float TextSize() const { return TextSizeValue(); }
  bool Bold() const { return BoldValue(); }

  QTabWidget* Widget() const;
  void SetDesignProperty(const std::string& name, const PropertyValue& value) override;

  // Where page content starts inside the panel, as the toolkit's style lays the panel out.
  QPoint PageOffset() const;

 protected:
  QWidget* ChildHost(std::int64_t tabPanelIndex) const override;
  QPoint ChildOriginInWindow(std::int64_t tabPanelIndex) const override;
  QRect ChildArea(std::int64_t tabPanelIndex) const override;
  QWidget* FontWidget() const override;

 private:
  friend class TabWidget;
  std::vector<std::string> captions_;
  std::int64_t value_ = 0;
};

}  // namespace fw
