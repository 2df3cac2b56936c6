// The five pictures: opened by exact name from the bundle's Resources folder, cached after a success,
// tried again after a failure, and drawn unscaled as the canvases' backdrops.
#include <QApplication>
#include <QImage>

#include "shell/pictures.h"
#include "shell/window1.h"
#include "shell_fixture.h"

namespace {

using PicturesTest = ShellTest;

// Each case pairs an accessor with the exact file name it must open and the format written under
// that name.
TEST_F(PicturesTest, EachAccessorOpensItsExactNameOnceAndSharesThePicture) {
  struct {
    fw::Ref<fw::Picture> (*accessor)();
    const char* file;
    const char* format;
  } const cases[] = {{&Soll_Result, "Soll_Result", "PNG"},
                     {&PCIeBandwidth, "PCIeBandwidth", "PNG"},
                     {&RadeonLogo, "RadeonLogo", "PNG"},
                     {&logo_geforce, "logo_geforce.jpg", "JPEG"},
                     {&pciegen3vsgen4, "pciegen3vsgen4", "PNG"}};
  // All five files are written before any call, so every accessor finds its file.
  for (const auto& c : cases) AddPicture(c.file, 40, 30, c.format);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The fixture's open observer fills opened; clearing it per case shows which names this
    // accessor alone tried.
    opened.clear();
    auto first = c.accessor();
    auto second = c.accessor();
    ASSERT_FALSE(first.IsNil());
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->Width(), 40);
    EXPECT_EQ(first->Height(), 30);
    // One entry after two calls shows that the second call came from the cache.
    EXPECT_EQ(opened, std::vector<std::string>{c.file});
  }
}

TEST_F(PicturesTest, FormatIsTakenFromTheContentNotTheName) {
  // Each file's data and name disagree, so the loaded widths (12 and 8) can only come from reading
  // the content.
  AddPicture("logo_geforce.jpg", 12, 10, "PNG");  // PNG data under a .jpg name
  AddPicture("RadeonLogo", 8, 6, "JPEG");         // JPEG data under a bare name
  EXPECT_EQ(logo_geforce()->Width(), 12);
  EXPECT_EQ(RadeonLogo()->Width(), 8);
}

// Files whose names differ from the expected ones only by an extension are not found.
TEST_F(PicturesTest, OnlyTheBareNameIsTried) {
  AddPicture("RadeonLogo.png", 8, 6);
  AddPicture("logo_geforce", 8, 6);
  EXPECT_TRUE(RadeonLogo().IsNil());
  EXPECT_TRUE(logo_geforce().IsNil());
}

TEST_F(PicturesTest, MissingPictureIsNilAndTriedAgainAtEveryCall) {
  EXPECT_TRUE(RadeonLogo().IsNil());
  EXPECT_TRUE(RadeonLogo().IsNil());
  // Each failing call records an attempt, so two nil results give two entries. The third call,
  // after the file appears, makes three, and the fourth comes from the cache.
  EXPECT_EQ(opened, (std::vector<std::string>{"RadeonLogo", "RadeonLogo"}));
  AddPicture("RadeonLogo", 5, 5);
  auto found = RadeonLogo();
  ASSERT_FALSE(found.IsNil());
  EXPECT_EQ(RadeonLogo().get(), found.get());
  EXPECT_EQ(opened.size(), 3u);
}

// The file exists but holds text, so loading fails and the accessor gives nil.
TEST_F(PicturesTest, UnreadableFileIsNoPicture) {
  QFile file(ResourcesPath() + "/Soll_Result");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  EXPECT_TRUE(Soll_Result().IsNil());
}

TEST_F(PicturesTest, WindowOpensTheFourCanvasPicturesInCanvasOrderAndNotTheGreenLogo) {
  for (const char* name : {"RadeonLogo", "Soll_Result", "PCIeBandwidth", "pciegen3vsgen4", "logo_geforce.jpg"})
    AddPicture(name, 10, 10);
  auto w = Window1();
  // The window opens only the four canvas pictures, in canvas order; the .jpg is never opened by
  // it.
  EXPECT_EQ(opened, (std::vector<std::string>{"RadeonLogo", "Soll_Result", "PCIeBandwidth", "pciegen3vsgen4"}));
  EXPECT_EQ(w->GPULogo()->Backdrop().get(), RadeonLogo().get());
  EXPECT_EQ(w->FPS()->Backdrop().get(), Soll_Result().get());
  EXPECT_EQ(w->PcieInfo()->Backdrop().get(), PCIeBandwidth().get());
  EXPECT_EQ(w->Canvas1()->Backdrop().get(), pciegen3vsgen4().get());
  EXPECT_EQ(opened.size(), 4u) << "the cached pictures were opened again";

  // The run's choice of the green logo opens it once; the red one comes from its cache.
  w->GPULogo()->SetBackdrop(logo_geforce());
  // The second call and the call on the next line both come from caches, so opened grows by one in
  // all: 4 + 1 = 5.
  w->GPULogo()->SetBackdrop(logo_geforce());
  w->GPULogo()->SetBackdrop(RadeonLogo());
  EXPECT_EQ(opened.size(), 5u);
  EXPECT_EQ(opened.back(), "logo_geforce.jpg");
}

TEST_F(PicturesTest, WindowOpensWithoutPicturesAndCanvasesHaveNoBackdrop) {
  auto w = Window1();
  EXPECT_TRUE(w->Visible());
  for (auto canvas : {w->GPULogo(), w->FPS(), w->PcieInfo(), w->Canvas1()}) EXPECT_TRUE(canvas->Backdrop().IsNil());
  const QImage shot = w->GPULogo()->Widget()->grab().toImage();
  // With no backdrop, a pixel in the middle shows the palette's window color.
  EXPECT_EQ(shot.pixelColor(50, 50), w->GPULogo()->Widget()->palette().color(QPalette::Window));
  // A missing picture is tried again at the next call.
  opened.clear();
  EXPECT_TRUE(RadeonLogo().IsNil());
  EXPECT_EQ(opened, std::vector<std::string>{"RadeonLogo"});
}

// A 10x8 picture on a 112x96 canvas: (0,0) and (9,7) are its corners, and (10,8), just past them,
// proves that it is not stretched.
TEST_F(PicturesTest, BackdropIsDrawnUnscaledAtTheTopLeft) {
  QImage red(10, 8, QImage::Format_RGB32);
  red.fill(QColor(0xDD, 0x00, 0x00));
  ASSERT_TRUE(red.save(ResourcesPath() + "/RadeonLogo", "PNG"));
  auto w = Window1();
  QApplication::processEvents();
  const QImage shot = w->GPULogo()->Widget()->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(112, 96));
  EXPECT_EQ(shot.pixelColor(0, 0), QColor(0xDD, 0x00, 0x00));
  EXPECT_EQ(shot.pixelColor(9, 7), QColor(0xDD, 0x00, 0x00));
  EXPECT_NE(shot.pixelColor(10, 8), QColor(0xDD, 0x00, 0x00));
  EXPECT_NE(shot.pixelColor(60, 50), QColor(0xDD, 0x00, 0x00));
}

}  // namespace
