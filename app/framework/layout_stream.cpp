/*
 * Encodes and decodes layout streams. KindOfProperty picks a value's encoding from fixed name
 * tables, and both the decoder and the writers consult it, so both agree on each value's width.
 * DecodeLayoutStream moves a cursor through the string, reading a name up to its blank and then a
 * fixed-width or length-prefixed value; SetProperties hands the decoded entries to a target in
 * order.
 */
#include "layout_stream.h"

#include <array>
#include <bit>
#include <cstring>

namespace fw {

namespace {

// Names whose values take 8 signed bytes.
constexpr std::array<std::string_view, 18> kIntegerNames = {"Width",
                                                            "Height",
                                                            "MinimumWidth",
                                                            "MinimumHeight",
                                                            "MaximumWidth",
                                                            "MaximumHeight",
                                                            "Type",
                                                            "MacProcID",
                                                            "DefaultLocation",
                                                            "Index",
                                                            "Left",
                                                            "Top",
                                                            "TabIndex",
                                                            "TabPanelIndex",
                                                            "Value",
                                                            "TextAlignment",
                                                            "MaximumCharactersAllowed",
                                                            "UnicodeMode"};
constexpr std::array<std::string_view, 5> kColorNames = {"BackgroundColor", "TextColor", "FillColor", "TopLeftColor",
                                                         "BottomRightColor"};
constexpr std::array<std::string_view, 3> kDoubleNames = {"LineHeight", "LineSpacing", "BorderThickness"};
constexpr std::array<std::string_view, 11> kStringNames = {
    "Title", "Name",   "Tooltip",        "TabDefinition", "FontName", "InitialParent",
    "Text",  "Format", "ValidationMask", "DataSource",    "DataField"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  for (auto n : names)
    if (n == name) return true;
  return false;
}

// Writes the lowest `bytes` bytes of `bits`, least significant first: 0x0102 with 4 bytes gives 02
// 01 00 00.
void PutLittleEndian(std::string& out, std::uint64_t bits, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

std::uint64_t GetLittleEndian(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t bits = 0;
  // Going through unsigned char stops bytes of 0x80 and above from sign-extending into the higher
  // bits; the caller has checked that at + bytes lies within the input.
  for (int i = 0; i < bytes; ++i) bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return bits;
}

std::string Head(std::string_view name, PropertyKind used) {
  // A helper that disagrees with the name's kind would write a value of the wrong width, and the
  // decoder would then misread this entry and every one after it, so layout::I("Text", 1) throws
  // instead.
  if (KindOfProperty(name) != used)
    throw LayoutStreamException("property " + std::string(name) + " written with the wrong value type");
  std::string out(name);
  out.push_back(' ');
  return out;
}

}  // namespace

PropertyKind KindOfProperty(std::string_view name) {
  if (Contains(kIntegerNames, name)) return PropertyKind::Integer;
  if (Contains(kColorNames, name)) return PropertyKind::Color;
  if (name == "FontSize") return PropertyKind::Single;
  if (Contains(kDoubleNames, name)) return PropertyKind::Double;
  if (name == "FontUnit") return PropertyKind::FontUnit;
  if (Contains(kStringNames, name)) return PropertyKind::String;
  // Any name in no table, a misspelt one included, is read as a one-byte Boolean.
  return PropertyKind::Boolean;
}

std::vector<LayoutEntry> DecodeLayoutStream(std::string_view s) {
  std::vector<LayoutEntry> entries;
  std::size_t at = 0;
  auto need = [&](std::size_t n, std::string_view what) {
    // The cursor never passes the end, so s.size() - at cannot wrap; comparing the remainder with
    // n also keeps a huge stored length from overflowing at + n.
    if (s.size() - at < n) throw LayoutStreamException("layout stream cut short in the value of " + std::string(what));
  };
  while (at < s.size()) {
    std::size_t blank = s.find(' ', at);
    // A name runs up to the first blank, so names hold no blanks; a blank at the cursor (empty
    // name) or no blank left is rejected.
    if (blank == std::string_view::npos || blank == at)
      throw LayoutStreamException("layout stream entry without a name at byte " + std::to_string(at));
    std::string name(s.substr(at, blank - at));
    at = blank + 1;
    PropertyValue value;
    switch (KindOfProperty(name)) {
      case PropertyKind::Integer:
        need(8, name);
        // The unsigned bits are read as two's complement, so eight 0xFF bytes give -1.
        value = static_cast<std::int64_t>(GetLittleEndian(s, at, 8));
        at += 8;
        break;
      case PropertyKind::Boolean:
        need(1, name);
        // Any nonzero byte counts as true.
        value = s[at] != 0;
        at += 1;
        break;
      case PropertyKind::Color:
        need(4, name);
        // The fourth byte is masked away, so bytes 33 22 11 00 give 0x112233 whatever the last
        // byte holds.
        value = Color{static_cast<std::uint32_t>(GetLittleEndian(s, at, 4) & 0xFFFFFF)};
        at += 4;
        break;
      case PropertyKind::Single:
        need(4, name);
        // bit_cast reinterprets the stored bits as a float, with no numeric conversion.
        value = std::bit_cast<float>(static_cast<std::uint32_t>(GetLittleEndian(s, at, 4)));
        at += 4;
        break;
      case PropertyKind::Double:
        need(8, name);
        value = std::bit_cast<double>(GetLittleEndian(s, at, 8));
        at += 8;
        break;
      case PropertyKind::FontUnit:
        need(1, name);
        value = FontUnitValue{static_cast<std::uint8_t>(s[at])};
        at += 1;
        break;
      case PropertyKind::String: {
        need(4, name);
        auto length = static_cast<std::size_t>(GetLittleEndian(s, at, 4));
        at += 4;
        // The length is checked on its own, so a count larger than what remains throws rather than
        // reading past the end.
        need(length, name);
        value = std::string(s.substr(at, length));
        at += length;
        break;
      }
    }
    // Repeated names are all kept, so a later entry for a name is applied after the earlier one.
    entries.push_back({std::move(name), std::move(value)});
  }
  return entries;
}

void SetProperties(PropertyTarget& target, std::string_view stream) {
  // The whole stream is decoded before the first property is set, so a malformed stream throws
  // without changing the target.
  for (const auto& entry : DecodeLayoutStream(stream)) target.SetDesignProperty(entry.name, entry.value);
}

namespace layout {

std::string I(std::string_view name, std::int64_t value) {
  auto out = Head(name, PropertyKind::Integer);
  // A negative value goes out as its two's-complement bits, which the decoder turns back into the
  // same number.
  PutLittleEndian(out, static_cast<std::uint64_t>(value), 8);
  return out;
}

std::string B(std::string_view name, bool value) {
  auto out = Head(name, PropertyKind::Boolean);
  out.push_back(value ? '\1' : '\0');
  return out;
}

std::string C(std::string_view name, std::uint32_t rrggbb) {
  auto out = Head(name, PropertyKind::Color);
  // Masking drops any top byte, so 0xFF112233 is written exactly as 0x112233.
  PutLittleEndian(out, rrggbb & 0xFFFFFF, 4);  // blue, green, red, then 0
  return out;
}

std::string F(std::string_view name, float value) {
  auto out = Head(name, PropertyKind::Single);
  PutLittleEndian(out, std::bit_cast<std::uint32_t>(value), 4);
  return out;
}

std::string D(std::string_view name, double value) {
  auto out = Head(name, PropertyKind::Double);
  PutLittleEndian(out, std::bit_cast<std::uint64_t>(value), 8);
  return out;
}

std::string U(std::string_view name, std::uint8_t value) {
  auto out = Head(name, PropertyKind::FontUnit);
  out.push_back(static_cast<char>(value));
  return out;
}

std::string S(std::string_view name, std::string_view value) {
  auto out = Head(name, PropertyKind::String);
  // The byte count comes first, matching what the decoder's String case reads.
  PutLittleEndian(out, value.size(), 4);
  out.append(value);
  return out;
}

}  // namespace layout

}  // namespace fw
