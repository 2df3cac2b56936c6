/*
 * Shows a tab panel through a QTabWidget subclass whose resize and show events make the panel
 * place its child controls again. Captions come from a definition split at carriage returns, and
 * each caption gets a plain page widget that hosts the controls with that 1-based TabPanelIndex.
 * The selected page is kept in value_ and applied again whenever the pages change.
 */
#include "tabpanel.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

namespace fw {

class TabWidget : public QTabWidget {
 public:
  explicit TabWidget(TabPanel* owner) : owner_(owner) {}

  // The rectangle QTabWidget gives its pages, computed as the widget does itself, so that it is known
  // before the panel is first shown.
  QRect PageRect() const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
  }

 protected:
  // Runs after the base handler so the page rectangle is current when the children are placed.
  void resizeEvent(QResizeEvent* e) override {
    QTabWidget::resizeEvent(e);
    owner_->PlaceChildren();
  }
  void showEvent(QShowEvent* e) override {
    QTabWidget::showEvent(e);
    owner_->PlaceChildren();
  }

 private:
  TabPanel* owner_;
};

TabPanel::TabPanel() : Control(new TabWidget(this)) {}

QTabWidget* TabPanel::Widget() const { return static_cast<QTabWidget*>(Control::Widget()); }

std::int64_t TabPanel::Value() const { return value_; }

// value_ is kept even when no such page exists yet, so a Value set before the TabDefinition takes
// effect once SetTabDefinition applies it again.
void TabPanel::SetValue(std::int64_t page) {
  value_ = page;
  if (auto* w = Widget(); w && page >= 0 && page < w->count()) w->setCurrentIndex(static_cast<int>(page));
}

void TabPanel::SetTabDefinition(const std::string& definition) {
  captions_.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t cr = definition.find('\r', start);
    // Every carriage return ends a caption: "A\rB\r" gives "A", "B" and an empty third, and the
    // empty text gives one empty caption.
    captions_.push_back(definition.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
  QTabWidget* w = Widget();
  for (std::size_t i = 0; i < captions_.size(); ++i) {
    const QString caption = QString::fromStdString(captions_[i]);
    // Existing tabs are renamed rather than replaced, so their pages and the controls on them
    // survive.
    if (static_cast<int>(i) < w->count())
      w->setTabText(static_cast<int>(i), caption);
    else
      w->addTab(new QWidget, caption);
  }
  while (w->count() > static_cast<int>(captions_.size())) {
    QWidget* page = w->widget(w->count() - 1);
    w->removeTab(w->count() - 1);
    // removeTab only detaches the page; deleting it also deletes the widgets it parents.
    delete page;
  }
  SetValue(value_);
  PlaceChildren();
}

QPoint TabPanel::PageOffset() const { return static_cast<TabWidget*>(Widget())->PageRect().topLeft(); }

QWidget* TabPanel::ChildHost(std::int64_t tabPanelIndex) const {
  QTabWidget* w = Widget();
  // An index of 0, below 0 or past the last page has no host.
  if (!w || tabPanelIndex < 1 || tabPanelIndex > w->count()) return nullptr;
  return w->widget(static_cast<int>(tabPanelIndex - 1));
}

// Every page starts at the same offset, so the result is the same for any index.
QPoint TabPanel::ChildOriginInWindow(std::int64_t) const {
  return QPoint(static_cast<int>(Left()), static_cast<int>(Top())) + PageOffset();
}

QRect TabPanel::ChildArea(std::int64_t) const {
  return QRect(QPoint(0, 0), static_cast<TabWidget*>(Widget())->PageRect().size());
}

QWidget* TabPanel::FontWidget() const {
  // The panel's font is that of its tab captions; the pages keep the window's font.
  return Widget() ? Widget()->tabBar() : nullptr;
}

void TabPanel::SetDesignProperty(const std::string& name, const PropertyValue& value) {
  if (name == "TabDefinition") {
    if (auto* v = ValueAs<std::string>(value)) SetTabDefinition(*v);
  } else if (name == "Value") {
    if (auto* v = ValueAs<std::int64_t>(value)) SetValue(*v);
  } else {
    Control::SetDesignProperty(name, value);
  }
}

}  // namespace fw
