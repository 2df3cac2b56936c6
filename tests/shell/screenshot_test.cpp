// A picture of the window as designed, with the bundle's own artwork, for people to look at:
// build/tests/shell/window1-*.png. It also checks that the artwork reaches the canvases.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include "folderitem.h"
#include "shell/pictures.h"
#include "shell/window1.h"
#include "shell_fixture.h"

namespace {

class ScreenshotTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    fw::SetExecutablePathForTest(CORVANE_BUNDLE_EXECUTABLE);
  }
};

TEST_F(ScreenshotTest, WindowAsDesignedWithTheBundledArtwork) {
  auto w = Window1();
  QApplication::processEvents();
  ASSERT_FALSE(w->GPULogo()->Backdrop().IsNil());
  EXPECT_EQ(w->GPULogo()->Backdrop()->Width(), 112);
  EXPECT_EQ(w->FPS()->Backdrop()->Width(), 283);
  EXPECT_EQ(w->PcieInfo()->Backdrop()->Width(), 202);
  EXPECT_EQ(w->Canvas1()->Backdrop()->Width(), 372);
  QPixmap shot = w->Widget()->grab();
  EXPECT_TRUE(shot.save(QStringLiteral(SCREENSHOT_DIR "/window1-designed.png")));

  // As the run leaves it on a machine with a graphics card, to see texts and bar in place.
  w->Text_Devices()->SetText(
      "AMD Radeon Pro 5500M Compute Engine @ 1300 MHz, macOS 11.6 (Big Sur), "
      "Intel(R) Core(TM) i9-9880H CPU @ 2.30GHz");
  w->Label10()->SetText("host to device");
  w->Label11()->SetText("device to host");
  w->Label6()->SetTextSize(20);
  w->Label6()->SetText("12.31 GB/s");
  w->Label8()->SetText("12.87 GB/s");
  w->maxPCILabel()->SetText("12.87 GB/s");
  w->BalkenGBS()->SetWidth(static_cast<std::int64_t>(5.29 * 12.87));
  w->BalkenGBS()->SetVisible(true);
  w->Label12()->SetText("VRAM speed");
  w->Label9()->SetText("143.21 GB/s");
  w->Label15()->SetVisible(true);
  w->Label14()->SetTextSize(48);
  w->Label14()->SetText("1234.5");
  QApplication::processEvents();
  EXPECT_TRUE(w->Widget()->grab().save(QStringLiteral(SCREENSHOT_DIR "/window1-filled.png")));
  w->TabPanel1()->SetValue(1);
  w->TextArea1_console()->SetText("INITIALISING: \n[Platform 0]\n\tName:\t\t\tPortable Computing Language\n");
  QApplication::processEvents();
  EXPECT_TRUE(w->Widget()->grab().save(QStringLiteral(SCREENSHOT_DIR "/window1-log.png")));
}

}  // namespace
