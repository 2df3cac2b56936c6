// Window1 as designed: the window, every control's first display state, the accessors, closing.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <cstdint>
#include <limits>

#include "shell/window1.h"
#include "shell_fixture.h"

namespace {

using Window1Test = ShellTest;

// Where a control's widget lies in window coordinates (the area below the menu bar).
QRect WindowRect(const fw::Control& c, const class Window1& w) {
  // Maps the widget's origin into the content widget below the menu bar; the size is the widget's
  // own size.
  return QRect(c.Widget()->mapTo(w.Content(), QPoint(0, 0)), c.Widget()->size());
}

void ShowPage(const class Window1& w, int page) {
  // The index is set on the QTabWidget itself, and processEvents lets the page's children change
  // visibility before any isVisible check.
  w.TabPanel1()->Widget()->setCurrentIndex(page);
  QApplication::processEvents();
}

TEST_F(Window1Test, WindowIsAFixedSizeWindowWithTitleAndCloseButtonOnly) {
  auto w = Window1();
  EXPECT_EQ(w->Title(), "Corvane Sollmark & bandwidth 2.1");
  EXPECT_EQ(w->Width(), 694);
  EXPECT_EQ(w->Height(), 480);
  // The content area is 694x480, the same as Width and Height, so both describe the area below the
  // menu bar.
  EXPECT_EQ(w->Content()->size(), QSize(694, 480));
  EXPECT_TRUE(w->Visible());
  EXPECT_FALSE(w->Resizeable());
  const QMainWindow* top = w->Widget();
  // A fixed size shows as equal minimum and maximum sizes.
  EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "the window can be resized";
  const Qt::WindowFlags flags = top->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(top->windowTitle(), QString("Corvane Sollmark & bandwidth 2.1"));
}

TEST_F(Window1Test, StateStartsAsDesigned) {
  auto w = Window1();
  EXPECT_EQ(w->cpucores, "2");
  for (auto* array : {&w->str_OpenCL_name, &w->str_OpenCL_Type, &w->str_OpenCL_Mhz}) {
    // UBound 3 means four elements, indices 0 to 3, all empty.
    ASSERT_EQ(array->UBound(), 3);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ((*array)(i), "");
  }
  EXPECT_EQ(w->found_device, 0);
  EXPECT_EQ(w->os_version_int, 0);
  for (const std::string* s :
       {&w->wgs, &w->scene, &w->x_res, &w->Benchmark_mode, &w->flag_scene, &w->cl_type, &w->console_str,
        &w->os_version_str, &w->OSX_string, &w->MACMODELL_string, &w->str_OpenCL_SollFPS, &w->str_dev_host,
        &w->str_host_dev, &w->str_dev_dev, &w->multi_str, &w->str_fullscreen, &w->str_screensize})
    EXPECT_EQ(*s, "");
}

TEST_F(Window1Test, TabPanelShowsTheSollmarkTabFirst) {
  auto w = Window1();
  auto panel = w->TabPanel1();
  QTabWidget* tabs = panel->Widget();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), QString("OpenCL Sollmark"));
  EXPECT_EQ(tabs->tabText(1), QString("Log"));
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(panel->Value(), 0);
  // Origin and size in window coordinates below the menu bar.
  EXPECT_EQ(WindowRect(*panel, *w), QRect(20, 16, 654, 444));
  EXPECT_TRUE(tabs->tabBar()->font().bold());
  EXPECT_EQ(tabs->tabBar()->font().pixelSize(), 13);
}

// size 0 means the application's default font; color is 0xRRGGBB; page says which tab must be
// shown before visibility is checked.
struct LabelCase {
  const char* name;
  int page;  // tab page, from 0
  QRect rect;
  const char* text;
  bool visible, bold;
  float size;
  QRgb color;
  Qt::Alignment alignment;
  bool wraps;
};

// Label15 is the only row that starts hidden; Label14 is the only one with size 0.
const LabelCase kLabels[] = {
    {"Text_Devices", 0, {34, 51, 640, 40}, "", true, false, 15, 0xDD0000, Qt::AlignHCenter, true},
    {"StaticText10",
     1,
     {28, 53, 626, 49},
     "The informations here can be used to get some more detailes about your GPU (OpenCL device). Also usefull "
     "if you get an error messages or \"nothing happens\". ",
     true,
     false,
     13,
     0x000000,
     Qt::AlignLeft,
     true},
    {"Label9", 0, {27, 426, 273, 28}, "", true, true, 26, 0xBE2015, Qt::AlignHCenter, false},
    {"Label8", 0, {316, 322, 148, 24}, "", true, true, 20, 0x005392, Qt::AlignRight, false},
    {"Label10", 0, {316, 246, 196, 15}, "", true, false, 12, 0x000000, Qt::AlignHCenter, false},
    {"Label12", 0, {35, 404, 262, 24}, "", true, false, 16, 0x000000, Qt::AlignHCenter, false},
    {"Label6", 0, {312, 264, 148, 24}, "bandwidth test...  ", true, true, 18, 0x005392, Qt::AlignRight, false},
    {"Label11", 0, {316, 300, 196, 15}, "", true, false, 12, 0x000000, Qt::AlignHCenter, false},
    {"Label15", 0, {122, 107, 86, 20}, "Max fps:", false, false, 20, 0x011892, Qt::AlignHCenter, false},
    {"Label14", 0, {20, 139, 283, 99}, "", true, true, 0, 0x011892, Qt::AlignHCenter, true},
    {"maxPCILabel", 0, {330, 411, 82, 20}, "", true, false, 16, 0x005392, Qt::AlignLeft, false},
};

TEST_F(Window1Test, LabelsShowTheirDesignedState) {
  auto w = Window1();
  for (const LabelCase& c : kLabels) {
    SCOPED_TRACE(c.name);
    // Labels on the hidden page report isVisible false, so each row first shows its own page.
    ShowPage(*w, c.page);
    auto label = w->ControlByName(c.name).As<fw::Label>();
    ASSERT_FALSE(label.IsNil());
    EXPECT_EQ(label->Text(), c.text);
    EXPECT_EQ(label->Widget()->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(label->Visible(), c.visible);
    EXPECT_EQ(label->Widget()->isVisible(), c.visible);
    EXPECT_EQ(WindowRect(*label, *w), c.rect);
    EXPECT_EQ(label->Bold(), c.bold);
    EXPECT_EQ(label->Widget()->font().bold(), c.bold);
    EXPECT_EQ(label->TextSize(), c.size);
    // A positive size becomes a pixel size, while 0 keeps the application's point size.
    if (c.size > 0)
      EXPECT_EQ(label->Widget()->font().pixelSize(), static_cast<int>(c.size));
    else
      EXPECT_EQ(label->Widget()->font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(label->Widget()->palette().color(QPalette::WindowText), QColor(c.color));
    const QLabel* qlabel = label->Widget();
    // Alignment is checked only when the text fits, because a single line too wide for its label
    // is switched to left alignment (next test).
    if (qlabel->fontMetrics().horizontalAdvance(qlabel->text()) <= qlabel->contentsRect().width()) {
      EXPECT_EQ(qlabel->alignment() & Qt::AlignHorizontal_Mask, c.alignment);
    }
    EXPECT_EQ(label->Widget()->wordWrap(), c.wraps);
  }
}

TEST_F(Window1Test, SingleLineTooWideForItsLabelIsShownFromItsStart) {
  auto w = Window1();
  auto label = w->Label8();  // right-aligned
  label->SetText("1.00 GB/s");
  EXPECT_EQ(label->Widget()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  label->SetText("a text far too wide for a label of 148 points");
  EXPECT_EQ(label->Widget()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  // TextAlignment keeps the value 3 while the widget's own alignment changes to left; a text that
  // fits restores the right alignment.
  EXPECT_EQ(label->TextAlignment(), 3);
  label->SetText("6.45 GB/s");
  EXPECT_EQ(label->Widget()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(Window1Test, LabelsInsideCanvasesLiveInThem) {
  auto w = Window1();
  EXPECT_EQ(w->Label15()->Widget()->parentWidget(), w->FPS()->Widget());
  EXPECT_EQ(w->Label14()->Widget()->parentWidget(), w->FPS()->Widget());
  EXPECT_EQ(w->maxPCILabel()->Widget()->parentWidget(), w->Canvas1()->Widget());
  EXPECT_EQ(w->BalkenGBS()->Widget()->parentWidget(), w->Canvas1()->Widget());
  // The bar lives in Canvas1, so its position inside it is the window point (416,412) minus the
  // canvas origin (302,355), which is (114,57).
  EXPECT_EQ(w->BalkenGBS()->Widget()->pos(), QPoint(416 - 302, 412 - 355));
}

TEST_F(Window1Test, CanvasesAndBarAsDesigned) {
  auto w = Window1();
  struct {
    const char* name;
    QRect rect;
  } const canvases[] = {{"GPULogo", {542, 99, 112, 96}},
                        {"FPS", {20, 101, 283, 257}},
                        {"PcieInfo", {313, 104, 202, 133}},
                        {"Canvas1", {302, 355, 372, 105}}};
  // Each canvas must be shown at its designed rectangle, matched by name and by class.
  for (const auto& c : canvases) {
    SCOPED_TRACE(c.name);
    auto canvas = w->ControlByName(c.name).As<fw::Canvas>();
    ASSERT_FALSE(canvas.IsNil());
    EXPECT_TRUE(canvas->Widget()->isVisible());
    EXPECT_EQ(WindowRect(*canvas, *w), c.rect);
  }
  auto bar = w->BalkenGBS();
  EXPECT_FALSE(bar->Visible());
  EXPECT_FALSE(bar->Widget()->isVisible());
  EXPECT_EQ(WindowRect(*bar, *w), QRect(416, 412, 10, 19));
  // The fill color is compared as 0xRRGGBB.
  EXPECT_EQ(bar->FillColor().rgb, 0x005392u);
  EXPECT_EQ(bar->BorderThickness(), 0.0);

  // The run widens the bar and shows it: it grows to the right from where it starts.
  bar->SetWidth(34);
  bar->SetVisible(true);
  EXPECT_EQ(WindowRect(*bar, *w), QRect(416, 412, 34, 19));
  EXPECT_TRUE(bar->Widget()->isVisible());
}

TEST_F(Window1Test, BarWiderThanAWidgetCanBeIsDrawnAsWideAsItCanBe) {
  auto w = Window1();
  auto bar = w->BalkenGBS();
  // QWIDGETSIZE_MAX is the largest widget size Qt accepts.
  const std::int64_t widest = QWIDGETSIZE_MAX;
  struct {
    std::int64_t width;
    int drawn;
  } const cases[] = {
      {34, 34},
      {-5, 0},
      {widest, widest},
      {2147483648LL, widest},                             // 2^31 would wrap round to a negative int
      {4294967330LL, widest},                             // 2^32 + 34 would wrap round to 34
      {std::numeric_limits<std::int64_t>::max(), widest}  // the run's width for an infinite rate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    bar->SetWidth(c.width);
    EXPECT_EQ(bar->Width(), c.width);
    EXPECT_EQ(bar->Widget()->width(), c.drawn);
    // No width moves the bar away from its spot inside the canvas.
    EXPECT_EQ(bar->Widget()->pos(), QPoint(416 - 302, 412 - 355));
  }
  // The height is clamped the same way.
  bar->SetHeight(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(bar->Widget()->height(), widest);
}

TEST_F(Window1Test, LogIsAnEmptyReadOnlyAreaWithAVerticalScrollBarOnly) {
  auto w = Window1();
  ShowPage(*w, 1);
  auto log = w->TextArea1_console();
  EXPECT_EQ(log->Text(), "");
  EXPECT_TRUE(log->ReadOnly());
  EXPECT_TRUE(log->Widget()->isReadOnly());
  EXPECT_TRUE(log->Widget()->isVisible());
  EXPECT_EQ(log->Widget()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(log->Widget()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(log->Widget()->palette().color(QPalette::Text), QColor(0x110A90));
  EXPECT_EQ(log->Widget()->font().pixelSize(), 12);
  // Its designed size reaches past the window's right and bottom edges; it keeps it, but the part
  // that the page shows is the part that scrolls, scroll bar and all.
  EXPECT_EQ(QRect(log->Left(), log->Top(), log->Width(), log->Height()), QRect(28, 117, 761, 487));
  const QWidget* page = w->TabPanel1()->Widget()->currentWidget();
  const QRect shown(page->mapTo(w->Content(), QPoint(0, 0)), page->size());
  // On screen the widget is the designed rectangle clipped to the visible page.
  EXPECT_EQ(WindowRect(*log, *w), QRect(28, 117, 761, 487).intersected(shown));
  const QWidget* scroll = log->Widget()->verticalScrollBar();
  // The vertical scroll bar must lie wholly inside the shown part.
  EXPECT_TRUE(shown.contains(QRect(scroll->mapTo(w->Content(), QPoint(0, 0)), scroll->size())));
  // The explanatory text stands above it.
  EXPECT_LT(WindowRect(*w->StaticText10(), *w).bottom(), 117);
}

TEST_F(Window1Test, LogKeepsExactlyTheTextItWasGiven) {
  auto w = Window1();
  // CRLF, tabs, an empty line and a last line with no feed must all survive the round trip
  // unchanged.
  const std::string report = "INITIALISING: line 1\r\n\tName:\t\t\tpthread\n\nlast line without feed";
  w->TextArea1_console()->SetText(report);
  EXPECT_EQ(w->TextArea1_console()->Text(), report);
  // Appending through Text() must keep the earlier text exactly, with no feed added.
  w->TextArea1_console()->SetText(w->TextArea1_console()->Text() + "more");
  EXPECT_EQ(w->TextArea1_console()->Text(), report + "more");
}

TEST_F(Window1Test, WindowAccessorReturnsTheOpenWindowAndItsControls) {
  auto first = Window1();
  auto second = Window1();
  EXPECT_EQ(first.get(), second.get());
  // The same window gives the same control object each time.
  EXPECT_EQ(first->Label6().get(), second->Label6().get());
  EXPECT_EQ(fw::GetImplicitWindow("Window1.Window1").get(), first.get());
}

TEST_F(Window1Test, EveryAccessorFindsItsControlOfItsClass) {
  auto w = Window1();
  EXPECT_FALSE(w->TabPanel1().IsNil());
  EXPECT_FALSE(w->Text_Devices().IsNil());
  EXPECT_FALSE(w->StaticText10().IsNil());
  EXPECT_FALSE(w->TextArea1_console().IsNil());
  EXPECT_FALSE(w->GPULogo().IsNil());
  EXPECT_FALSE(w->Label9().IsNil());
  EXPECT_FALSE(w->Label8().IsNil());
  EXPECT_FALSE(w->Label10().IsNil());
  EXPECT_FALSE(w->Label12().IsNil());
  EXPECT_FALSE(w->Label6().IsNil());
  EXPECT_FALSE(w->Label11().IsNil());
  EXPECT_FALSE(w->FPS().IsNil());
  EXPECT_FALSE(w->Label15().IsNil());
  EXPECT_FALSE(w->Label14().IsNil());
  EXPECT_FALSE(w->PcieInfo().IsNil());
  EXPECT_FALSE(w->Canvas1().IsNil());
  EXPECT_FALSE(w->BalkenGBS().IsNil());
  EXPECT_FALSE(w->maxPCILabel().IsNil());
  // A control asked for as another class is no object of that class.
  EXPECT_TRUE(w->ControlByName("Label6").As<fw::Canvas>().IsNil());
}

TEST_F(Window1Test, MissingControlGivesNilWhoseUseRaisesNilObjectException) {
  auto w = Window1();
  // After the removal the accessor gives nil rather than raising; only a call through that nil
  // raises.
  w->RemoveControl("Label9");
  auto label = w->Label9();
  EXPECT_TRUE(label.IsNil());
  EXPECT_THROW(label->SetText("143.21 GB/s"), fw::NilObjectException);
  EXPECT_TRUE(w->ControlByName("NoSuchControl").IsNil());
  // A default Ref is nil, and calling an accessor through it raises.
  fw::Ref<class Window1> none;
  EXPECT_THROW(none->Label6(), fw::NilObjectException);
}

TEST_F(Window1Test, ClosingTheWindowQuitsWithExitCodeZero) {
  auto w = Window1();
  EXPECT_FALSE(fw::QuitRequested());
  // Closing requests a quit with 0, hides the widget and drops the window from the lookup by name.
  w->Close();
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitCode(), 0);
  EXPECT_FALSE(w->Widget()->isVisible());
  // The closed window is no longer the open one.
  EXPECT_TRUE(fw::GetImplicitWindow("Window1.Window1").IsNil());
}

}  // namespace
