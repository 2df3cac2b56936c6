#pragma once
// Where a text colour lies on a picture: the pixels that carry a good part of it over what was
// there without the text. A pixel's share of the text colour (its coverage) does not depend on the
// background it was blended over, so text drawn over a gradient and the same text drawn on a plain
// ground give the same ink.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace ink {

// How much of `text` a pixel carries over `background`, from 0 to 1, measured on the channel in which
// the two differ most; 0 when they are too close to tell.
inline double Coverage(QRgb pixel, QRgb background, QRgb text) {
  const int d[] = {qRed(text) - qRed(background), qGreen(text) - qGreen(background), qBlue(text) - qBlue(background)};
  const int p[] = {qRed(pixel) - qRed(background), qGreen(pixel) - qGreen(background),
                   qBlue(pixel) - qBlue(background)};
  int c = 0;
  for (int i = 1; i < 3; ++i)
    if (std::abs(d[i]) > std::abs(d[c])) c = i;
  if (std::abs(d[c]) < 40) return 0.0;
  return std::clamp(static_cast<double>(p[c]) / d[c], 0.0, 1.0);
}

// The bounding box of the pixels of `shown` that carry at least `threshold` of `text` over the same
// pixel of `background` (both pictures of one area); an empty rectangle when there are none.
inline QRect InkRect(const QImage& shown, const QImage& background, const QColor& text, double threshold = 0.4) {
  const QImage a = shown.convertToFormat(QImage::Format_RGB32);
  const QImage b = background.convertToFormat(QImage::Format_RGB32);
  QRect box;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      if (Coverage(a.pixel(x, y), b.pixel(x, y), text.rgb()) >= threshold) box |= QRect(x, y, 1, 1);
  return box;
}

// The ink of `text` laid out with `font` in a column `width` wide (with `flags` as for
// QPainter::drawText), with room on every side and below: the text's full extent.
inline QRect FreeTextInk(const QFont& font, const QString& text, const QColor& colour, int width, int flags) {
  const int room = 4 * std::max(font.pixelSize(), 16);
  QImage ground(width + 2 * room, 12 * room, QImage::Format_RGB32);
  ground.fill(Qt::white);
  QImage drawn = ground;
  QPainter painter(&drawn);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(QRect(room, room, width, 10 * room), flags, text);
  painter.end();
  return InkRect(drawn, ground, colour);
}

}  // namespace ink
