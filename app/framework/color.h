#pragma once
// A colour as the designed properties hold it: red, green and blue in one 24-bit value RRGGBB.
#include <cstdint>

#include <QColor>

namespace fw {

struct Color {
  std::uint32_t rgb = 0;  // 0xRRGGBB

  constexpr std::uint8_t Red() const noexcept { return static_cast<std::uint8_t>((rgb >> 16) & 0xFF); }
  constexpr std::uint8_t Green() const noexcept { return static_cast<std::uint8_t>((rgb >> 8) & 0xFF); }
  constexpr std::uint8_t Blue() const noexcept { return static_cast<std::uint8_t>(rgb & 0xFF); }
  QColor ToQColor() const { return QColor(Red(), Green(), Blue()); }
  friend constexpr bool operator==(Color a, Color b) noexcept { return a.rgb == b.rgb; }
};

}  // namespace fw
