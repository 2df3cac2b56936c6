// Layout streams: the byte encoding of each value type, decoding, applying in order, and Window1's
// designed streams.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "label.h"
#include "layout_stream.h"
#include "shell/window1.h"
#include "shell_fixture.h"

namespace {

using namespace std::string_literals;
using fw::layout::B;
using fw::layout::C;
using fw::layout::D;
using fw::layout::F;
using fw::layout::I;
using fw::layout::S;
using fw::layout::U;

// Builds a string from the given byte values, so expected encodings can hold NULs and bytes above
// 0x7F.
std::string Bytes(std::initializer_list<unsigned> bytes) {
  std::string out;
  for (unsigned b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// One encoding case: the label for the trace, the writer's output, the bytes expected for it, and
// the value decoding must give back.
struct EncodingCase {
  const char* what;
  std::string entry;
  std::string bytes;
  fw::PropertyValue value;
};

// Every entry is the name, one blank, then the value. Integers take eight little-endian bytes: 694
// is 0x2B6, giving B6 02 and six zeros. Colors and Singles take four, Doubles eight, and Booleans
// and FontUnit one. Strings take a four-byte little-endian count of bytes, then the bytes
// themselves. "Grüße" counts 7, since ü and ß take two bytes each.
TEST(LayoutStream, EachValueTypeHasItsDocumentedEncoding) {
  const EncodingCase cases[] = {
      {"Integer", I("Width", 694), "Width "s + Bytes({0xB6, 0x02, 0, 0, 0, 0, 0, 0}), std::int64_t{694}},
      {"negative Integer", I("Index", -2147483648LL), "Index "s + Bytes({0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}),
       std::int64_t{-2147483648LL}},
      {"Boolean True", B("Visible", true), "Visible "s + Bytes({1}), true},
      {"Boolean False", B("Resizeable", false), "Resizeable "s + Bytes({0}), false},
      {"Color", C("TextColor", 0xDD0010), "TextColor "s + Bytes({0x10, 0x00, 0xDD, 0x00}), fw::Color{0xDD0010}},
      {"Single", F("FontSize", 13.0f), "FontSize "s + Bytes({0x00, 0x00, 0x50, 0x41}), 13.0f},
      {"Double", D("LineSpacing", 1.0), "LineSpacing "s + Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), 1.0},
      {"FontUnit", U("FontUnit", 0), "FontUnit "s + Bytes({0}), fw::FontUnitValue{0}},
      {"String",
       S("Title",
         "Gr\xC3\xBC\xC3\x9F"
         "e"),
       "Title "s + Bytes({7, 0, 0, 0}) +
           "Gr\xC3\xBC\xC3\x9F"
           "e",
       "Gr\xC3\xBC\xC3\x9F"
       "e"s},
      {"empty String", S("Tooltip", ""), "Tooltip "s + Bytes({0, 0, 0, 0}), ""s},
      {"String with a carriage return", S("TabDefinition", "OpenCL Sollmark\rLog"),
       "TabDefinition "s + Bytes({19, 0, 0, 0}) + "OpenCL Sollmark\rLog", "OpenCL Sollmark\rLog"s},
  };
  // Checks both ways: the writer gives exactly the expected bytes, and decoding them alone yields
  // one entry with the original value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.entry, c.bytes);
    auto entries = fw::DecodeLayoutStream(c.bytes);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, c.value);
  }
}

// The kind comes from the property's name alone. A name not otherwise known, such as
// AllowSpellChecking, counts as Boolean.
TEST(LayoutStream, TypeFollowsFromTheNameAndOthersAreBoolean) {
  EXPECT_EQ(fw::KindOfProperty("TabPanelIndex"), fw::PropertyKind::Integer);
  EXPECT_EQ(fw::KindOfProperty("BottomRightColor"), fw::PropertyKind::Color);
  EXPECT_EQ(fw::KindOfProperty("BorderThickness"), fw::PropertyKind::Double);
  EXPECT_EQ(fw::KindOfProperty("InitialParent"), fw::PropertyKind::String);
  EXPECT_EQ(fw::KindOfProperty("AllowSpellChecking"), fw::PropertyKind::Boolean);
  // A writer that does not match the name's type is a mistake in the design, caught at once.
  EXPECT_THROW(B("Left", true), fw::LayoutStreamException);
  // A writer whose type differs from the name's kind throws at once, rather than producing bytes
  // that would decode as another type.
  EXPECT_THROW(I("Visible", 1), fw::LayoutStreamException);
}

// S("Text", "abc") is 12 bytes: five for "Text ", four for the count, three for the text. Cutting
// it to 11 leaves the count promising one more byte than is there.
TEST(LayoutStream, MalformedStreamsAreRejected) {
  const std::string cases[] = {
      "Width "s + Bytes({1, 2, 3}),    // Integer cut short
      S("Text", "abc").substr(0, 11),  // String shorter than its count
      "Visible",                       // name without blank
      " "s + Bytes({1}),               // empty name
  };
  for (const auto& stream : cases) EXPECT_THROW(fw::DecodeLayoutStream(stream), fw::LayoutStreamException);
  // An empty stream is not malformed; it decodes to no entries.
  EXPECT_TRUE(fw::DecodeLayoutStream("").empty());
}

// A target that keeps only the names it is handed, in the order the calls come.
struct Recorder : fw::PropertyTarget {
  std::vector<std::string> names;
  void SetDesignProperty(const std::string& name, const fw::PropertyValue&) override { names.push_back(name); }
};

// A repeated name is passed on each time it appears, not merged with its earlier entry.
TEST(LayoutStream, EntriesAreAppliedInStoredOrderNamesMayRepeat) {
  Recorder r;
  fw::SetProperties(r, B("Transparent", true) + I("Left", 5) + B("Transparent", true) + S("Name", "x"));
  EXPECT_EQ(r.names, (std::vector<std::string>{"Transparent", "Left", "Transparent", "Name"}));
}

using LayoutStreamOnControls = ShellTest;

// On a real label, the second Text replaces the first because entries are applied in stored order.
// The FontSize entry between them still takes effect.
TEST_F(LayoutStreamOnControls, LaterEntryOfTheSameNameWins) {
  auto w = Window1();
  auto label = w->New<fw::Label>();
  fw::SetProperties(*label, S("Text", "first") + F("FontSize", 12) + S("Text", "second"));
  EXPECT_EQ(label->Text(), "second");
  EXPECT_EQ(label->TextSize(), 12.0f);
}

// Decodes a stream and keeps just the entry names, in stored order, so whole designs can be
// compared as lists.
std::vector<std::string> Names(const std::string& stream) {
  std::vector<std::string> names;
  for (const auto& e : fw::DecodeLayoutStream(stream)) names.push_back(e.name);
  return names;
}

// All eleven label-like controls share one 32-name order, and the four canvases share a 24-name
// order. The canvas order holds Transparent twice, and both entries are expected.
TEST(Window1Layout, DesignedStreamsHoldTheirEntriesInOrder) {
  const std::vector<std::string> label = {
      "Name",     "Index",      "Left",       "Top",          "Width",         "Height",    "LockLeft",
      "LockTop",  "LockRight",  "LockBottom", "TabIndex",     "TabPanelIndex", "TabStop",   "AllowAutoDeactivate",
      "Enabled",  "Tooltip",    "Multiline",  "Selectable",   "TextAlignment", "TextColor", "Transparent",
      "Text",     "Visible",    "Bold",       "Italic",       "FontName",      "Underline", "FontSize",
      "FontUnit", "DataSource", "DataField",  "InitialParent"};
  const std::vector<std::string> canvas = {
      "Name",         "Index",       "Left",           "Top",      "Width",         "Height",    "LockLeft",
      "LockTop",      "LockRight",   "LockBottom",     "TabIndex", "TabPanelIndex", "TabStop",   "AllowAutoDeactivate",
      "Enabled",      "Tooltip",     "AllowFocusRing", "Visible",  "AllowFocus",    "AllowTabs", "Transparent",
      "DoubleBuffer", "Transparent", "InitialParent"};
  for (const char* name : {"Text_Devices", "StaticText10", "Label9", "Label8", "Label10", "Label12", "Label6",
                           "Label11", "Label15", "Label14", "maxPCILabel"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Names(Window1LayoutStream(name)), label);
  }
  for (const char* name : {"GPULogo", "FPS", "PcieInfo", "Canvas1"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Names(Window1LayoutStream(name)), canvas);
  }
  EXPECT_EQ(Names(Window1LayoutStream("Window1")), (std::vector<std::string>{"Width",
                                                                             "Height",
                                                                             "MinimumWidth",
                                                                             "MinimumHeight",
                                                                             "MaximumWidth",
                                                                             "MaximumHeight",
                                                                             "Type",
                                                                             "Title",
                                                                             "HasCloseButton",
                                                                             "HasMaximizeButton",
                                                                             "HasMinimizeButton",
                                                                             "HasFullScreenButton",
                                                                             "Resizeable",
                                                                             "Composite",
                                                                             "MacProcID",
                                                                             "FullScreen",
                                                                             "DefaultLocation",
                                                                             "Visible",
                                                                             "HasBackgroundColor",
                                                                             "BackgroundColor",
                                                                             "MenuBarVisible",
                                                                             "LiveResize"}));
  // The tab panel's own order puts its tab entries after Tooltip and its font entries near the
  // end, before InitialParent.
  EXPECT_EQ(
      Names(Window1LayoutStream("TabPanel1")),
      (std::vector<std::string>{
          "Name",     "Index",     "Left",       "Top",           "Width",         "Height",    "LockLeft",
          "LockTop",  "LockRight", "LockBottom", "TabIndex",      "TabPanelIndex", "TabStop",   "AllowAutoDeactivate",
          "Enabled",  "Tooltip",   "SmallTabs",  "TabDefinition", "Transparent",   "Value",     "Visible",
          "FontName", "FontSize",  "FontUnit",   "Bold",          "Italic",        "Underline", "InitialParent"}));
  // The bar's order lists its border and colour entries between AllowAutoDeactivate and
  // Transparent, and it has no TabStop.
  EXPECT_EQ(Names(Window1LayoutStream("BalkenGBS")), (std::vector<std::string>{"Name",
                                                                               "Index",
                                                                               "Left",
                                                                               "Top",
                                                                               "Width",
                                                                               "Height",
                                                                               "LockLeft",
                                                                               "LockTop",
                                                                               "LockRight",
                                                                               "LockBottom",
                                                                               "TabIndex",
                                                                               "TabPanelIndex",
                                                                               "AllowAutoDeactivate",
                                                                               "BorderThickness",
                                                                               "BottomRightColor",
                                                                               "Enabled",
                                                                               "FillColor",
                                                                               "Tooltip",
                                                                               "TopLeftColor",
                                                                               "Transparent",
                                                                               "Visible",
                                                                               "InitialParent"}));
  // Only the number of entries is checked for the console area, not their order.
  EXPECT_EQ(Names(Window1LayoutStream("TextArea1_console")).size(), 47u);
  // A name that has no design yields an empty stream.
  EXPECT_TRUE(Window1LayoutStream("NoSuchControl").empty());
}

// The length is in bytes, not characters. std::get throws if a Text entry holds anything but a
// string.
TEST(Window1Layout, ExplanatoryTextIs156BytesEndingInABlank) {
  for (const auto& e : fw::DecodeLayoutStream(Window1LayoutStream("StaticText10"))) {
    if (e.name != "Text") continue;
    const auto& text = std::get<std::string>(e.value);
    EXPECT_EQ(text.size(), 156u);
    EXPECT_EQ(text.back(), ' ');
  }
}

}  // namespace
