// Draws Corvane's pictures: two vendor badges (red and green), the frame-rate panel, the PCIe card and
// the bandwidth scale. Each is sized to the canvas that shows it, and the scale is drawn to match the
// bandwidth bar (5.29 points per GB/s, starting 114 points into the picture).
//
//   corvane_artwork <folder>   writes Soll_Result, PCIeBandwidth, RadeonLogo, pciegen3vsgen4 (PNG data,
//                              no extension) and logo_geforce.jpg (JPEG) into <folder>.
#include <cmath>
#include <cstdio>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

namespace {

// Where the program's bar starts in the scale picture, and how long it is per GB/s.
constexpr double kBarStartX = 416 - 302;
constexpr double kBarTop = 412 - 355;
constexpr double kBarHeight = 19;
constexpr double kPointsPerGBs = 5.29;
constexpr double kPcie3x16 = 15.75;  // GB/s
constexpr double kPcie4x16 = 31.5;   // GB/s
// The frame-rate panel's left edge and the scale's right and bottom edges lie on the tab panel's
// edges, where the page frame covers a canvas's outer 2 points. What is drawn there keeps clear of
// the frame by this much.
constexpr double kPageEdgeMargin = 6;

QFont Font(int pixels, bool bold = false) {
  QFont f;
  f.setFamilies({QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

QImage NewImage(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A square chip with pins on every side.
void DrawChip(QPainter& p, QRectF body, const QColor& pin, const QColor& top) {
  p.setPen(Qt::NoPen);
  p.setBrush(pin);
  const int pins = 5;
  const double step = body.width() / (pins + 1), len = body.width() * 0.14, w = body.width() * 0.07;
  for (int i = 1; i <= pins; ++i) {
    const double c = body.left() + i * step;
    p.drawRect(QRectF(c - w / 2, body.top() - len, w, len));
    p.drawRect(QRectF(c - w / 2, body.bottom(), w, len));
    const double r = body.top() + i * step;
    p.drawRect(QRectF(body.left() - len, r - w / 2, len, w));
    p.drawRect(QRectF(body.right(), r - w / 2, len, w));
  }
  p.setBrush(top);
  p.drawRoundedRect(body, 4, 4);
}

QImage VendorBadge(const QColor& light, const QColor& dark) {
  QImage image = NewImage(112, 96);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 96);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  p.setPen(QPen(dark.darker(140), 2));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(3, 3, 106, 90), 14, 14);
  DrawChip(p, QRectF(36, 14, 40, 40), QColor(255, 255, 255, 210), QColor(255, 255, 255, 60));
  p.setPen(Qt::white);
  p.setFont(Font(12, true));
  p.drawText(QRectF(36, 14, 40, 40), Qt::AlignCenter, QStringLiteral("GPU"));
  p.setFont(Font(13, true));
  p.drawText(QRectF(0, 64, 112, 22), Qt::AlignCenter, QStringLiteral("OpenCL"));
  return image;
}

// The panel behind the frame rate: the caption sits at the top, the figure in the upper half, and a
// speedometer fills the lower part.
QImage FrameRatePanel() {
  QImage image = NewImage(283, 257);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 257);
  g.setColorAt(0, QColor(0xF7, 0xFA, 0xFF));
  g.setColorAt(1, QColor(0xD9, 0xE4, 0xF5));
  p.setPen(QPen(QColor(0x8C, 0xA4, 0xC8), 1.5));
  p.setBrush(g);
  // As wide on the right as the page takes on the left, so that the panel stays centred under the
  // caption and the figure.
  p.drawRoundedRect(QRectF(kPageEdgeMargin, 1, 283 - 2 * kPageEdgeMargin, 255), 12, 12);

  const QPointF centre(141.5, 236);
  const double radius = 86;
  // The dial: a coloured arc from slow (left) to fast (right).
  for (int i = 0; i < 60; ++i) {
    const double a0 = 180 - i * 3.0;
    QColor c = QColor::fromHsvF(0.0 + 0.33 * i / 59.0, 0.75, 0.85);
    p.setPen(QPen(c, 10, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), static_cast<int>(a0 * 16),
              static_cast<int>(-3.2 * 16));
  }
  p.setPen(QPen(QColor(0x33, 0x3D, 0x55), 2));
  for (int i = 0; i <= 10; ++i) {
    const double a = M_PI * (1.0 - i / 10.0);
    const QPointF dir(std::cos(a), -std::sin(a));
    p.drawLine(centre + dir * (radius - 14), centre + dir * (radius - (i % 5 == 0 ? 26 : 20)));
  }
  // The needle, far to the right.
  const double a = M_PI * 0.22;
  const QPointF tip = centre + QPointF(std::cos(a), -std::sin(a)) * (radius - 18);
  p.setPen(QPen(QColor(0xB0, 0x1E, 0x1E), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre, tip);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x33, 0x3D, 0x55));
  p.drawEllipse(centre, 7, 7);
  p.setPen(QColor(0x5A, 0x6A, 0x88));
  p.setFont(Font(11, true));
  p.drawText(QRectF(0, 238, 283, 16), Qt::AlignCenter, QStringLiteral("OpenCL Sollmark"));
  return image;
}

// A graphics card on a PCIe slot, with the two directions of transfer.
QImage PcieCard() {
  QImage image = NewImage(202, 133);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Bracket on the left.
  p.setPen(QPen(QColor(0x70, 0x70, 0x78), 1));
  p.setBrush(QColor(0xB8, 0xBC, 0xC4));
  p.drawRect(QRectF(4, 8, 8, 96));
  // Circuit board.
  QLinearGradient board(0, 10, 0, 100);
  board.setColorAt(0, QColor(0x2E, 0x6B, 0x3A));
  board.setColorAt(1, QColor(0x1E, 0x4D, 0x29));
  p.setPen(QPen(QColor(0x15, 0x38, 0x1D), 1.5));
  p.setBrush(board);
  p.drawRoundedRect(QRectF(12, 12, 182, 84), 4, 4);
  // Contacts of the slot connector.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xD8, 0xB0, 0x40));
  for (int i = 0; i < 30; ++i) p.drawRect(QRectF(40 + i * 4.6, 96, 3, 12));
  p.setBrush(QColor(0x1E, 0x4D, 0x29));
  p.drawRect(QRectF(36, 96, 176 - 36, 2));
  DrawChip(p, QRectF(80, 30, 42, 42), QColor(0xC8, 0xC8, 0xC8), QColor(0x30, 0x30, 0x36));
  // Memory chips.
  p.setBrush(QColor(0x22, 0x22, 0x28));
  for (int i = 0; i < 3; ++i) {
    p.drawRect(QRectF(30, 22 + i * 22, 20, 14));
    p.drawRect(QRectF(152, 22 + i * 22, 20, 14));
  }
  p.setPen(QColor(0xE8, 0xF0, 0xE8));
  p.setFont(Font(10, true));
  p.drawText(QRectF(80, 30, 42, 42), Qt::AlignCenter, QStringLiteral("GPU"));
  // Host <-> device arrows under the card.
  p.setPen(QPen(QColor(0x00, 0x53, 0x92), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(40, 121), QPointF(162, 121));
  p.setBrush(QColor(0x00, 0x53, 0x92));
  p.drawPolygon(QPolygonF({QPointF(32, 121), QPointF(42, 115), QPointF(42, 127)}));
  p.drawPolygon(QPolygonF({QPointF(170, 121), QPointF(160, 115), QPointF(160, 127)}));
  p.setPen(QColor(0x00, 0x53, 0x92));
  p.setFont(Font(9, true));
  p.drawText(QRectF(0, 112, 32, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Host"));
  p.drawText(QRectF(170, 112, 32, 18), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("GPU"));
  return image;
}

double XFor(double gbs) { return kBarStartX + kPointsPerGBs * gbs; }

// The scale behind the bandwidth bar, with the marks of PCIe 3.0 x16 and PCIe 4.0 x16.
QImage BandwidthScale() {
  QImage image = NewImage(372, 105);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double end = XFor(45);
  // The track the bar grows along.
  p.setPen(QPen(QColor(0xA8, 0xB4, 0xC4), 1));
  p.setBrush(QColor(0xE8, 0xED, 0xF4));
  p.drawRect(QRectF(kBarStartX - 1, kBarTop - 1, end - kBarStartX + 2, kBarHeight + 2));
  // Ticks every 5 GB/s with their figures.
  p.setFont(Font(9));
  for (int gbs = 0; gbs <= 45; gbs += 5) {
    const double x = XFor(gbs);
    p.setPen(QPen(QColor(0x55, 0x60, 0x70), 1));
    p.drawLine(QPointF(x, kBarTop + kBarHeight + 1), QPointF(x, kBarTop + kBarHeight + (gbs % 10 == 0 ? 7 : 4)));
    if (gbs % 10 == 0)
      p.drawText(QRectF(x - 15, kBarTop + kBarHeight + 8, 30, 12), Qt::AlignHCenter | Qt::AlignTop,
                 QString::number(gbs));
  }
  p.drawText(QRectF(372 - kPageEdgeMargin - 38, kBarTop + kBarHeight + 8, 38, 12), Qt::AlignRight | Qt::AlignTop,
             QStringLiteral("GB/s"));
  // The two generations' marks: a line through the track and a caption above.
  struct Mark {
    double gbs;
    const char* name;
    const char* rate;
    QColor colour;
  } const marks[] = {{kPcie3x16, "PCIe 3.0 x16", "15.75 GB/s", QColor(0xC0, 0x60, 0x10)},
                     {kPcie4x16, "PCIe 4.0 x16", "31.5 GB/s", QColor(0xB0, 0x1E, 0x1E)}};
  for (const Mark& m : marks) {
    const double x = XFor(m.gbs);
    p.setPen(QPen(m.colour, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x, 30), QPointF(x, kBarTop + kBarHeight + 4));
    p.setPen(m.colour);
    p.setFont(Font(10, true));
    p.drawText(QRectF(x - 45, 2, 90, 14), Qt::AlignCenter, QString::fromLatin1(m.name));
    p.setFont(Font(10));
    p.drawText(QRectF(x - 45, 15, 90, 14), Qt::AlignCenter, QString::fromLatin1(m.rate));
  }
  p.setPen(QColor(0x33, 0x3D, 0x55));
  p.setFont(Font(11, true));
  p.drawText(QRectF(6, 18, 104, 30), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Host bandwidth"));
  return image;
}

bool Save(const QImage& image, const QString& folder, const char* name, const char* format) {
  const QString path = folder + QLatin1Char('/') + QLatin1String(name);
  if (image.save(path, format, format[0] == 'J' ? 92 : -1)) return true;
  std::fprintf(stderr, "corvane_artwork: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvane_artwork <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QImage geforce = VendorBadge(QColor(0x7C, 0xC5, 0x3A), QColor(0x3C, 0x7A, 0x16));
  // JPEG has no transparency: the green badge sits on the tab page's light grey.
  QImage opaque(geforce.size(), QImage::Format_RGB32);
  opaque.fill(QColor(0xFB, 0xFB, 0xFB));
  QPainter(&opaque).drawImage(0, 0, geforce);
  const bool ok =
      Save(VendorBadge(QColor(0xE8, 0x3A, 0x2E), QColor(0x9E, 0x12, 0x12)), folder, "RadeonLogo", "PNG") &&
      Save(opaque, folder, "logo_geforce.jpg", "JPEG") && Save(FrameRatePanel(), folder, "Soll_Result", "PNG") &&
      Save(PcieCard(), folder, "PCIeBandwidth", "PNG") && Save(BandwidthScale(), folder, "pciegen3vsgen4", "PNG");
  return ok ? 0 : 1;
}
