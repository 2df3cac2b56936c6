// Window1's designed layout: the window's properties and those of its eighteen controls, each kept as
// a layout stream and applied with one SetProperties call. Positions are window coordinates, also for
// controls inside another control.
#include <cstdint>
#include <string>

#include "layout_stream.h"
#include "shell/menubar1.h"
#include "shell/pictures.h"
#include "shell/window1.h"

using fw::layout::B;
using fw::layout::C;
using fw::layout::D;
using fw::layout::F;
using fw::layout::I;
using fw::layout::S;
using fw::layout::U;

namespace {

constexpr std::int64_t kNoIndex = -2147483648LL;  // controls are not part of a control set

// The window properties applied in Layout. Maximum sizes are set, but Resizeable, maximize and
// full screen are off, so the window keeps 694 x 480. The close button is its only title-bar
// button, and closing the window quits.
std::string WindowStream() {
  return I("Width", 694) + I("Height", 480) + I("MinimumWidth", 64) + I("MinimumHeight", 64) +
         I("MaximumWidth", 32000) + I("MaximumHeight", 32000) + I("Type", 0) +
         S("Title", "Corvane Sollmark & bandwidth 2.1") + B("HasCloseButton", true) + B("HasMaximizeButton", false) +
         B("HasMinimizeButton", false) + B("HasFullScreenButton", false) + B("Resizeable", false) +
         B("Composite", true) + I("MacProcID", 0) + B("FullScreen", false) + I("DefaultLocation", 0) +
         B("Visible", true) + B("HasBackgroundColor", false) + C("BackgroundColor", 0xFFFFFF) +
         B("MenuBarVisible", true) + B("LiveResize", false);
}

// The tab panel that holds every other control. Its two captions, split by a carriage return, go
// with TabPanelIndex 1 for the results and 2 for the log in the controls' streams.
std::string TabPanel1Stream() {
  return S("Name", "TabPanel1") + I("Index", kNoIndex) + I("Left", 20) + I("Top", 16) + I("Width", 654) +
         I("Height", 444) + B("LockLeft", true) + B("LockTop", true) + B("LockRight", false) + B("LockBottom", false) +
         I("TabIndex", 47) + I("TabPanelIndex", 0) + B("TabStop", true) + B("AllowAutoDeactivate", true) +
         B("Enabled", true) + S("Tooltip", "") + B("SmallTabs", false) + S("TabDefinition", "OpenCL Sollmark\rLog") +
         B("Transparent", true) + I("Value", 0) + B("Visible", true) + S("FontName", "System") + F("FontSize", 13) +
         U("FontUnit", 0) + B("Bold", true) + B("Italic", false) + B("Underline", false) + S("InitialParent", "");
}

// The designed values in which the eleven labels differ.
struct LabelDesign {
  const char* name;
  std::int64_t left, top, width, height;
  // Only these two locks vary; LabelStream sets LockLeft and LockTop for every label.
  bool lock_right, lock_bottom;
  // A tab_panel_index of 2 puts a label on the log tab, which only StaticText10 uses; every other
  // label uses 1.
  std::int64_t tab_index, tab_panel_index;
  bool allow_auto_deactivate, multiline;
  std::int64_t alignment;  // 0 default, 2 centred, 3 right
  std::uint32_t text_color;
  // Label15 alone starts hidden; step 8 shows it together with Label14 once the frame rate is in.
  bool visible, bold;
  float font_size;  // 0: the system's default size
  // The InitialParent: the name of the containing control, which is created before this one in
  // CreateControls0.
  const char* parent;
  const char* text;
};

constexpr const char* kStaticText10 =
    "The informations here can be used to get some more detailes about your GPU (OpenCL device). "
    "Also usefull if you get an error messages or \"nothing happens\". ";

// clang-format off
constexpr LabelDesign kText_Devices{"Text_Devices", 34,  51,  640, 40, false, false,  1, 1, false, true,  2, 0xDD0000, true,  false, 15, "TabPanel1", ""};
// StaticText10 sits on the log tab above the console: top 53 + height 49 = 102, and the console's
// top is 117.
constexpr LabelDesign kStaticText{"StaticText10",   28,  53,  626, 49, false, false,  0, 2, true,  true,  0, 0x000000, true,  false, 13, "TabPanel1", kStaticText10};
// Label9 receives the VRAM rate in step 6; its caption Label12 sits above it at top 404.
constexpr LabelDesign kLabel9{"Label9",             27,  426, 273, 28, false, false, 12, 1, false, false, 2, 0xBE2015, true,  true,  26, "TabPanel1", ""};
constexpr LabelDesign kLabel8{"Label8",             316, 322, 148, 24, false, false, 13, 1, true,  false, 3, 0x005392, true,  true,  20, "TabPanel1", ""};
constexpr LabelDesign kLabel10{"Label10",           316, 246, 196, 15, false, false, 14, 1, true,  false, 2, 0x000000, true,  false, 12, "TabPanel1", ""};
constexpr LabelDesign kLabel12{"Label12",           35,  404, 262, 24, false, false, 15, 1, false, false, 2, 0x000000, true,  false, 16, "TabPanel1", ""};
// Label6 shows "bandwidth test..." while busgauge runs. Step 5 hides it after busgauge has run and
// fills it with the host rate, and step 6 shows it again.
constexpr LabelDesign kLabel6{"Label6",             312, 264, 148, 24, false, false, 10, 1, true,  false, 3, 0x005392, true,  true,  18, "TabPanel1", "bandwidth test...  "};
constexpr LabelDesign kLabel11{"Label11",           316, 300, 196, 15, false, false, 16, 1, true,  false, 2, 0x000000, true,  false, 12, "TabPanel1", ""};
constexpr LabelDesign kLabel15{"Label15",           122, 107, 86,  20, false, false,  1, 1, true,  false, 2, 0x011892, false, false, 20, "FPS",       "Max fps:"};
// Label14 gets the frame rate in step 8, which replaces its system-default size with 40 points and
// turns bold off. Among the labels, only Label14 has LockRight and LockBottom set.
constexpr LabelDesign kLabel14{"Label14",           20,  139, 283, 99, true,  true,   0, 1, true,  true,  2, 0x011892, true,  true,   0, "FPS",       ""};
// maxPCILabel lies inside Canvas1 and ends at left 330 + 82 = 412, four points before the bar
// BalkenGBS begins at 416.
constexpr LabelDesign kmaxPCILabel{"maxPCILabel",   330, 411, 82,  20, false, false,  1, 1, true,  false, 0, 0x005392, true,  false, 16, "Canvas1",   ""};
// clang-format on

std::string LabelStream(const LabelDesign& d) {
  // Values that every label shares are written as literals here; the property order is the same
  // for each label, and only the values taken from d change.
  return S("Name", d.name) + I("Index", kNoIndex) + I("Left", d.left) + I("Top", d.top) + I("Width", d.width) +
         I("Height", d.height) + B("LockLeft", true) + B("LockTop", true) + B("LockRight", d.lock_right) +
         B("LockBottom", d.lock_bottom) + I("TabIndex", d.tab_index) + I("TabPanelIndex", d.tab_panel_index) +
         B("TabStop", true) + B("AllowAutoDeactivate", d.allow_auto_deactivate) + B("Enabled", true) +
         S("Tooltip", "") + B("Multiline", d.multiline) + B("Selectable", false) + I("TextAlignment", d.alignment) +
         C("TextColor", d.text_color) + B("Transparent", false) + S("Text", d.text) + B("Visible", d.visible) +
         B("Bold", d.bold) + B("Italic", false) + S("FontName", "System") + B("Underline", false) +
         F("FontSize", d.font_size) + U("FontUnit", 0) + S("DataSource", "") + S("DataField", "") +
         S("InitialParent", d.parent);
}

// The log is read-only and multiline, with a vertical scrollbar, on tab 2 of TabPanel1; steps 1
// and 8 write into it with SetText.
std::string TextArea1_consoleStream() {
  return S("Name", "TextArea1_console") + I("Index", kNoIndex) + I("Left", 28) + I("Top", 117) + I("Width", 761) +
         I("Height", 487) + B("LockLeft", false) + B("LockTop", true) + B("LockRight", false) + B("LockBottom", false) +
         I("TabIndex", 1) + I("TabPanelIndex", 2) + B("TabStop", true) + B("AllowAutoDeactivate", true) +
         C("BackgroundColor", 0xFFFFFF) + B("HasBorder", true) + B("Enabled", true) + S("Format", "") +
         S("Tooltip", "") + B("HideSelection", true) + D("LineHeight", 0) + D("LineSpacing", 1) + B("Multiline", true) +
         B("HasHorizontalScrollbar", false) + B("HasVerticalScrollbar", true) + B("AllowStyledText", true) +
         C("TextColor", 0x110A90) + B("Transparent", true) + B("AllowFocusRing", true) + B("Visible", true) +
         B("Bold", false) + B("Italic", false) + S("FontName", "System") + F("FontSize", 12) + U("FontUnit", 0) +
         B("Underline", false) + S("Text", "") + B("AllowTabs", false) + I("TextAlignment", 0) +
         B("AllowSpellChecking", true) + I("MaximumCharactersAllowed", 0) + S("ValidationMask", "") +
         B("ReadOnly", true) + I("UnicodeMode", 0) + S("DataSource", "") + S("DataField", "") +
         S("InitialParent", "TabPanel1");
}

struct CanvasDesign {
  const char* name;
  std::int64_t left, top, width, height;
  // Unlike labels, canvases also vary LockLeft; only FPS leaves it off and locks right instead.
  bool lock_left, lock_right, lock_bottom;
  std::int64_t tab_index;
  bool allow_auto_deactivate, allow_focus_ring;
};

// clang-format off
constexpr CanvasDesign kGPULogo{"GPULogo",   542, 99,  112, 96,  true,  false, false,  8, true,  false};
constexpr CanvasDesign kFPS{"FPS",           20,  101, 283, 257, false, true,  false, 17, false, true};
constexpr CanvasDesign kPcieInfo{"PcieInfo", 313, 104, 202, 133, true,  false, false, 18, true,  true};
// Canvas1 holds BalkenGBS and maxPCILabel, and its backdrop is pciegen3vsgen4.
constexpr CanvasDesign kCanvas1{"Canvas1",   302, 355, 372, 105, true,  true,  true,  19, true,  true};
// clang-format on

std::string CanvasStream(const CanvasDesign& d) {
  // Every canvas sits on tab 1 of TabPanel1; the backdrop is set in CreateControl, not in this
  // stream.
  return S("Name", d.name) + I("Index", kNoIndex) + I("Left", d.left) + I("Top", d.top) + I("Width", d.width) +
         I("Height", d.height) + B("LockLeft", d.lock_left) + B("LockTop", true) + B("LockRight", d.lock_right) +
         B("LockBottom", d.lock_bottom) + I("TabIndex", d.tab_index) + I("TabPanelIndex", 1) + B("TabStop", true) +
         B("AllowAutoDeactivate", d.allow_auto_deactivate) + B("Enabled", true) + S("Tooltip", "") +
         B("AllowFocusRing", d.allow_focus_ring) + B("Visible", true) + B("AllowFocus", false) + B("AllowTabs", false) +
         B("Transparent", true) + B("DoubleBuffer", false) + B("Transparent", true) + S("InitialParent", "TabPanel1");
}

// The bar starts 10 points wide and hidden. Step 5 sets its width from the larger host rate and
// shows it, and its fill matches the rate labels' text colour 0x005392.
std::string BalkenGBSStream() {
  return S("Name", "BalkenGBS") + I("Index", kNoIndex) + I("Left", 416) + I("Top", 412) + I("Width", 10) +
         I("Height", 19) + B("LockLeft", true) + B("LockTop", true) + B("LockRight", false) + B("LockBottom", false) +
         I("TabIndex", 0) + I("TabPanelIndex", 1) + B("AllowAutoDeactivate", true) + D("BorderThickness", 0) +
         C("BottomRightColor", 0x000000) + B("Enabled", true) + C("FillColor", 0x005392) + S("Tooltip", "") +
         C("TopLeftColor", 0x000000) + B("Transparent", false) + B("Visible", false) + S("InitialParent", "Canvas1");
}

}  // namespace

// An exact, case-sensitive name match: the four single controls first, then the eleven labels and
// the four canvases in table order. The first match wins, and an unknown name gives an empty
// stream.
std::string Window1LayoutStream(const std::string& name) {
  if (name == "Window1") return WindowStream();
  if (name == "TabPanel1") return TabPanel1Stream();
  if (name == "TextArea1_console") return TextArea1_consoleStream();
  if (name == "BalkenGBS") return BalkenGBSStream();
  for (const LabelDesign* d : {&kText_Devices, &kStaticText, &kLabel9, &kLabel8, &kLabel10, &kLabel12, &kLabel6,
                               &kLabel11, &kLabel15, &kLabel14, &kmaxPCILabel})
    if (name == d->name) return LabelStream(*d);
  for (const CanvasDesign* d : {&kGPULogo, &kFPS, &kPcieInfo, &kCanvas1})
    if (name == d->name) return CanvasStream(*d);
  return {};
}

void Window1::Layout() {
  // The shared menu bar from MenuBar1() is attached before the window's properties; the menu
  // accessors look items up below it.
  SetMenuBar(MenuBar1());
  fw::SetProperties(*this, Window1LayoutStream("Window1"));
}

void Window1::CreateControls() { CreateControls0(); }

// One control, complete before the next: made through the window, registered under its name, its
// backdrop set (canvases), then its designed properties applied.
template <class T>
fw::Ref<T> Window1::CreateControl(const std::string& name, fw::Ref<fw::Picture> (*backdrop)()) {
  // The control is registered under name first and then fetched back by that name, so the returned
  // object is the one the window holds.
  AddControl(name, New<T>());
  fw::Ref<T> control = ControlByName(name).As<T>();
  if constexpr (std::is_same_v<T, fw::Canvas>) {
    // The accessor may give Nil when its picture fails to open; that Nil is handed to SetBackdrop
    // as it is.
    if (backdrop) control->SetBackdrop(backdrop());
    control = ControlByName(name).As<T>();
  }
  // Designed properties come last, after registration and the backdrop; a name that
  // Window1LayoutStream does not know gives an empty stream.
  fw::SetProperties(control.Get(), Window1LayoutStream(name));
  return control;
}

// Every control named as an InitialParent (TabPanel1, FPS, Canvas1) is created before the controls
// that name it.
void Window1::CreateControls0() {
  CreateControl<fw::TabPanel>("TabPanel1");
  CreateControl<fw::Label>("Text_Devices");
  CreateControl<fw::Label>("StaticText10");
  CreateControl<fw::TextArea>("TextArea1_console");
  // GPULogo starts with the Radeon logo; step 3 replaces the backdrop with the device's vendor
  // logo.
  CreateControl<fw::Canvas>("GPULogo", &RadeonLogo);
  CreateControl<fw::Label>("Label9");
  CreateControl<fw::Label>("Label8");
  CreateControl<fw::Label>("Label10");
  CreateControl<fw::Label>("Label12");
  CreateControl<fw::Label>("Label6");
  CreateControl<fw::Label>("Label11");
  CreateControl<fw::Canvas>("FPS", &Soll_Result);
  CreateControl<fw::Label>("Label15");
  CreateControl<fw::Label>("Label14");
  CreateControl<fw::Canvas>("PcieInfo", &PCIeBandwidth);
  CreateControl<fw::Canvas>("Canvas1", &pciegen3vsgen4);
  CreateControl<fw::Rectangle>("BalkenGBS");
  CreateControl<fw::Label>("maxPCILabel");
}
