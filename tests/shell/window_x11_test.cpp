// What the window shows on a real X server (run inside Xvfb by tests/x11/with_xvfb.sh): the pixels are
// read back from the screen, so whatever covers or cuts a control counts. The window carries the
// bundle's own artwork. Screen shots land in build/tests/shell/x11-*.png for people to look at.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <cstdint>
#include <limits>

#include "ink.h"
#include "shell/window1.h"
#include "shell_fixture.h"

namespace {

// The widget's origin mapped to the screen, paired with its full size. Clipping by parents is not
// applied, which is why the tests intersect results with PageOnScreen.
QRect GlobalRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// Grabs from window 0, the whole screen, so anything covering the area shows up. Conversion to
// RGB32 lets pixels be compared with == whatever format the grab returns.
QImage Screen(const QRect& area) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Lets the window system draw what is pending.
void Settle() {
  // Several rounds of event processing, because one round of painting can post further events.
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QTest::qWait(40);
  }
}

class WindowOnX11Test : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Screen grabs only read what is actually drawn when the platform is the X server.
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb")) << "run this program through with_xvfb.sh";
    // Set before Window1() so that the window is built with the bundle's executable path.
    fw::SetExecutablePathForTest(CORVANE_BUNDLE_EXECUTABLE);
    w = Window1();
    // Until the window is exposed, a grab does not show its contents.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->Widget()));
    Settle();
  }

  // The part of the current tab page that the screen shows, in screen coordinates.
  QRect PageOnScreen() const { return GlobalRect(w->TabPanel1()->Widget()->currentWidget()); }

  // frameGeometry takes in the window manager's frame along with the client area.
  void SaveShot(const char* name) const {
    Screen(w->Widget()->frameGeometry()).save(QStringLiteral(SCREENSHOT_DIR "/x11-") + name + ".png");
  }

  fw::Ref<class Window1> w;
};

// One label and text to check. A nonzero size is applied with SetTextSize and is never reset, so
// later rows for the same label keep it.
struct LabelText {
  const char* label;
  int page;
  const char* text;
  float size;  // 0: as designed
};

// What the run writes into each label, and a probe with capitals, ascenders and descenders.
const LabelText kLabelTexts[] = {
    {"Text_Devices", 0,
     "pthread-AMD Ryzen 7 5800X 8-Core Processor @ 3800 MHz, OS X 6.1.0, pthread-AMD Ryzen 7 5800X 8-Core "
     "Processor (typography)",
     0},
    {"StaticText10", 1,
     "The informations here can be used to get some more detailes about your GPU (OpenCL device). Also usefull "
     "if you get an error messages or \"nothing happens\". ",
     0},
    {"Label9", 0, "143.21 GB/s", 0},
    {"Label9", 0, "Hgjpqy (|)", 0},
    {"Label8", 0, "12.87 GB/s", 0},
    {"Label8", 0, "Hgjpqy (|)", 0},
    {"Label10", 0, "PCIe to GPU transferspeed", 0},
    {"Label11", 0, "GPU to PCIe transferspeed", 0},
    {"Label12", 0, "VRAM speed", 0},
    {"Label12", 0, "Hgjpqy (|)", 0},
    {"Label6", 0, "bandwidth test...  ", 0},
    {"Label6", 0, "12.31 GB/s", 20},
    {"Label6", 0, "Hgjpqy (|)", 20},
    {"Label15", 0, "Max fps:", 0},
    {"Label14", 0, "165.32", 40},
    {"Label14", 0, "Hgjpqy (|)", 40},
    {"maxPCILabel", 0, "12.87 GB/s", 0},
    {"maxPCILabel", 0, "Hgjpqy (|)", 0},
};

// For every row, compares the ink the screen shows with the ink the same text has when laid out
// with nothing clipping it.
TEST_F(WindowOnX11Test, EveryLabelShowsItsTextWholeAtItsDesignedSize) {
  SaveShot("designed");
  for (const LabelText& c : kLabelTexts) {
    SCOPED_TRACE(std::string(c.label) + " \"" + c.text + "\"");
    // Switches to the label's page first, so the label is on the screen at all.
    w->TabPanel1()->SetValue(c.page);
    auto label = w->ControlByName(c.label).As<fw::Label>();
    ASSERT_FALSE(label.IsNil());
    if (c.size > 0) label->SetTextSize(c.size);
    label->SetText(c.text);
    const QRect area = GlobalRect(label->Widget());
    // The widget must have its designed size, so a cut cannot come from a resized widget.
    EXPECT_EQ(area.size(), QSize(static_cast<int>(label->Width()), static_cast<int>(label->Height())));
    // Grabs once with the label hidden and once shown. Pixels that differ between the two are the
    // label's own ink.
    label->SetVisible(false);
    Settle();
    const QImage ground = Screen(area);
    label->SetVisible(true);
    Settle();
    const QImage shown = Screen(area);

    const QLabel* q = label->Widget();
    const QColor colour = label->TextColor().ToQColor();
    // The free layout copies the label's horizontal alignment and wrapping, and is always
    // top-aligned.
    const int flags = static_cast<int>(q->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                      (label->Multiline() ? Qt::TextWordWrap : 0);
    // A multiline label wraps at its content width. A single line gets its own natural advance, so
    // the free layout never wraps it.
    const int column = label->Multiline() ? q->contentsRect().width() : q->fontMetrics().horizontalAdvance(c.text);
    const QRect whole = ink::FreeTextInk(q->font(), QString::fromUtf8(c.text), colour, column, flags);
    const QRect seen = ink::InkRect(shown, ground, colour);
    ASSERT_FALSE(whole.isEmpty());
    ASSERT_FALSE(seen.isEmpty()) << "nothing of the text is on the screen";
    // Height must match exactly; width allows one pixel of slack.
    EXPECT_EQ(seen.height(), whole.height())
        << "the text is cut: " << seen.height() << " of " << whole.height() << " rows of its ink are on the screen";
    EXPECT_NEAR(seen.width(), whole.width(), 1);
  }
  // Returns to page 0 so the last screenshot shows the main page.
  w->TabPanel1()->SetValue(0);
  Settle();
  SaveShot("labels");
}

TEST_F(WindowOnX11Test, EditMenuSeparatorsArePlainLines) {
  QMenu* menu = w->EditMenu()->Menu();
  // Pops the menu up at a fixed offset inside the window so it lands on the screen.
  menu->popup(w->Widget()->mapToGlobal(QPoint(80, 40)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  Settle();
  const QRect menuArea = GlobalRect(menu);
  const QImage shot = Screen(menuArea);
  shot.save(QStringLiteral(SCREENSHOT_DIR "/x11-edit-menu.png"));
  const QColor text = menu->palette().color(QPalette::Text);
  // The background colour is taken one pixel inside the Undo entry's top-left corner.
  const QRgb ground = shot.pixel(menu->actionGeometry(w->EditUndo()->Action()).topLeft() + QPoint(1, 1));
  for (auto item : {w->UntitledMenu1(), w->UntitledMenu0()}) {
    SCOPED_TRACE(item->Name());
    const QRect entry = menu->actionGeometry(item->Action());
    ASSERT_GT(entry.height(), 0);
    // drawn counts pixels that differ from the background; textlike counts pixels that
    // ink::Coverage scores as more than half text colour.
    int drawn = 0, textlike = 0;
    for (int y = entry.top(); y <= entry.bottom(); ++y)
      for (int x = entry.left(); x <= entry.right(); ++x) {
        const QRgb p = shot.pixel(x, y);
        if (p != ground) ++drawn;
        if (ink::Coverage(p, ground, text.rgb()) > 0.5) ++textlike;
      }
    // Needs more differing pixels than half the entry's width: for an entry 200 pixels wide, over
    // 100. A one-pixel line across the entry gives about 200.
    EXPECT_GT(drawn, entry.width() / 2) << "no line is drawn";
    EXPECT_EQ(textlike, 0) << "the separator shows text";
  }
  menu->hide();
}

TEST_F(WindowOnX11Test, LogShowsItsLastLineAndItsScrollBar) {
  w->TabPanel1()->SetValue(1);
  auto log = w->TextArea1_console();
  std::string text = "INITIALISING: \n";
  // 200 report lines make the text taller than the area, so it has to scroll. The last line has no
  // newline, so the End position sits on it.
  for (int i = 1; i <= 200; ++i) text += "\tline " + std::to_string(i) + " of the device report\n";
  const QString last = QStringLiteral("Best frame rate: 165.32 fps");
  text += last.toStdString();
  log->SetText(text);
  QPlainTextEdit* edit = log->Widget();
  QScrollBar* scroll = edit->verticalScrollBar();
  // Scrolls to the bottom before settling, so the grabs show the last line.
  scroll->setValue(scroll->maximum());
  Settle();
  SaveShot("log");

  // The designed values stay; what the page shows of the area is where it scrolls.
  EXPECT_EQ(log->Left(), 28);
  EXPECT_EQ(log->Top(), 117);
  EXPECT_EQ(log->Width(), 761);
  EXPECT_EQ(log->Height(), 487);
  const QRect page = PageOnScreen();
  const QRect bar = GlobalRect(scroll);
  EXPECT_TRUE(scroll->isVisible());
  EXPECT_TRUE(page.contains(bar)) << "scroll bar outside the page";
  EXPECT_TRUE(page.contains(GlobalRect(edit->viewport()))) << "scrolled area outside the page";
  // Compares the screen with the scroll bar's own rendering, so any widget covering the bar makes
  // the two images differ.
  EXPECT_EQ(Screen(bar), scroll->grab().toImage().convertToFormat(QImage::Format_RGB32))
      << "the screen does not show the scroll bar";

  QTextCursor end(edit->document());
  end.movePosition(QTextCursor::End);
  const QRect caret = edit->cursorRect(end);
  const QRect viewport = GlobalRect(edit->viewport());
  // The caret rect is in viewport coordinates, so its top is added to the viewport's screen top.
  // The band spans the viewport's full width at the last line's height.
  const QRect band(viewport.left(), viewport.top() + caret.top(), viewport.width(), caret.height());
  ASSERT_TRUE(page.contains(band)) << "last line outside the page";
  // A white reference stands for the log's background, and 0x110A90 is taken as its text colour.
  QImage white(band.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  const QRect seen = ink::InkRect(Screen(band), white, QColor(0x110A90));
  const QRect whole = ink::FreeTextInk(edit->font(), last, QColor(0x110A90),
                                       edit->fontMetrics().horizontalAdvance(last), Qt::AlignLeft | Qt::AlignTop);
  EXPECT_NEAR(seen.width(), whole.width(), 1) << "the last line is not shown whole";
  EXPECT_EQ(seen.height(), whole.height()) << "the last line is not shown whole";
}

// The widths include values past 32 bits. If 4294967330 were cut to 32 bits it would draw only 34
// pixels, and the check would fail.
TEST_F(WindowOnX11Test, BarOfAnyWidthIsDrawnUpToTheEndOfItsScale) {
  auto bar = w->BalkenGBS();
  const QPoint origin = w->Content()->mapToGlobal(QPoint(0, 0));
  const QRect visible = GlobalRect(w->Canvas1()->Widget()).intersected(PageOnScreen());
  // A fixed pixel row and starting column, in screen coordinates, taken from the content's origin.
  const int row = origin.y() + 412 + 9, start = origin.x() + 416;
  const QRgb fill = QColor(0x00, 0x53, 0x92).rgb();
  const std::int64_t widths[] = {34, 2147483648LL, 4294967330LL, std::numeric_limits<std::int64_t>::max()};
  for (std::int64_t width : widths) {
    SCOPED_TRACE(width);
    bar->SetWidth(width);
    bar->SetVisible(true);
    Settle();
    // The expected end is clamped to the visible canvas. For example, with start 500 and
    // visible.right() 799, width 34 gives end 534, and every larger width gives 800.
    const int end = start + static_cast<int>(std::min<std::int64_t>(width, visible.right() + 1 - start));
    const QImage line = Screen(QRect(start, row, visible.right() + 1 - start, 1));
    int filled = 0;
    while (filled < line.width() && line.pixel(filled, 0) == fill) ++filled;
    EXPECT_EQ(start + filled, end) << "the bar ends " << end - start - filled << " pixels early";
  }
  SaveShot("bar-widest");
}

TEST_F(WindowOnX11Test, ArtworkShowsWholeInsideThePage) {
  for (auto canvas : {w->GPULogo(), w->FPS(), w->PcieInfo(), w->Canvas1()}) {
    SCOPED_TRACE(canvas->Name());
    ASSERT_FALSE(canvas->Backdrop().IsNil());
    // Converted to ARGB32 so the alpha of every pixel can be read.
    const QImage picture = canvas->Backdrop()->Image().convertToFormat(QImage::Format_ARGB32);
    // Placed at the canvas's top-left corner with the picture's own size, which may be larger than
    // the canvas.
    const QRect placed(GlobalRect(canvas->Widget()).topLeft(), picture.size());
    const QImage shot = Screen(placed);
    // Where the page shows the canvas, in the picture's coordinates.
    const QRect shown = placed.intersected(PageOnScreen()).translated(-placed.topLeft());
    QRect drawn, lost;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb p = picture.pixel(x, y);
        // drawn bounds every pixel that is not fully transparent. lost bounds the fully opaque
        // pixels whose colour differs on the screen; partly transparent pixels blend with what
        // lies behind, so they are not compared.
        if (qAlpha(p) > 0) drawn |= QRect(x, y, 1, 1);
        // The 0xFFFFFF mask drops the alpha byte from both sides of the comparison.
        if (qAlpha(p) == 255 && (p & 0xFFFFFF) != (shot.pixel(x, y) & 0xFFFFFF)) lost |= QRect(x, y, 1, 1);
      }
    EXPECT_TRUE(lost.isEmpty()) << "opaque pixels of the picture are not on the screen, within (" << lost.x() << ", "
                                << lost.y() << ", " << lost.width() << " x " << lost.height() << ")";
    // Every drawn pixel must lie in the part of the canvas that the page shows.
    EXPECT_TRUE(shown.contains(drawn)) << "the picture draws at (" << drawn.x() << ", " << drawn.y() << ", "
                                       << drawn.width() << " x " << drawn.height() << "), the page shows (" << shown.x()
                                       << ", " << shown.y() << ", " << shown.width() << " x " << shown.height() << ")";
  }
}

}  // namespace
