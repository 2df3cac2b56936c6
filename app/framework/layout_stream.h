#pragma once
// Layout streams: the designed properties of a window or control, kept as one byte string and applied
// entry by entry in stored order.
//
// An entry is the property's ASCII name, one blank, then the value. The value's encoding follows from
// the property's name (see PropertyKind): Integer 8 bytes signed little-endian, Boolean 1 byte, Color
// 4 bytes little-endian (blue, green, red, 0 from the lowest byte up), Single 4 bytes IEEE
// little-endian, Double 8 bytes IEEE little-endian, FontUnit 1 byte, String a 4-byte little-endian byte
// count and that many UTF-8 bytes. Entries follow each other with no count, separator or terminator.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "color.h"
#include "exceptions.h"

namespace fw {

enum class PropertyKind { Integer, Boolean, Color, Single, Double, FontUnit, String };

// The encoding of a property's value, decided by its name alone.
PropertyKind KindOfProperty(std::string_view name);

struct FontUnitValue {
  std::uint8_t unit = 0;
  friend bool operator==(FontUnitValue a, FontUnitValue b) noexcept { return a.unit == b.unit; }
};

using PropertyValue = std::variant<std::int64_t, bool, Color, float, double, FontUnitValue, std::string>;

struct LayoutEntry {
  std::string name;
  PropertyValue value;
};

// A stream that cannot be decoded (cut short, or a name without its blank).
class LayoutStreamException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  const char* ClassName() const noexcept override { return "LayoutStreamException"; }
};

// Splits a stream into its entries, in stored order. Raises LayoutStreamException on a malformed stream.
std::vector<LayoutEntry> DecodeLayoutStream(std::string_view stream);

// Anything that takes designed properties: windows and controls.
class PropertyTarget {
 public:
  virtual ~PropertyTarget() = default;
  // Applies one designed property. Properties without a visible effect in this toolkit are ignored.
  virtual void SetDesignProperty(const std::string& name, const PropertyValue& value) = 0;
};

// Applies every entry of the stream to the target, in stored order; a name may occur more than once.
void SetProperties(PropertyTarget& target, std::string_view stream);

// Writers of single entries, for the designed streams in the source. Each writes the encoding its
// property's name calls for and checks that the helper matches it.
namespace layout {
std::string I(std::string_view name, std::int64_t value);      // Integer
std::string B(std::string_view name, bool value);              // Boolean
std::string C(std::string_view name, std::uint32_t rrggbb);    // Color, written as 0xRRGGBB
std::string F(std::string_view name, float value);             // Single
std::string D(std::string_view name, double value);            // Double
std::string U(std::string_view name, std::uint8_t value);      // FontUnit
std::string S(std::string_view name, std::string_view value);  // String
}  // namespace layout

}  // namespace fw
