#pragma once
// Corvane's only window: a fixed 694 x 480 window with one tab panel. The first tab shows the results
// of the measurement run, the second its log. The run itself is the window's Open event
// (Event_Open, in app/run/); it fills the state properties below and the controls.
#include <cstdint>
#include <string>

#include "array.h"
#include "canvas.h"
#include "label.h"
#include "menu.h"
#include "rectangle.h"
#include "ref.h"
#include "tabpanel.h"
#include "textarea.h"
#include "window.h"

class Window1 : public fw::Window {
 public:
  Window1();

  // State, in declared order. Most are kept for the layout's sake and never used.
  std::string wgs;
  std::string cpucores = "2";
  std::string scene;
  std::string x_res;
  fw::StringArray str_OpenCL_name{3};  // device names by device number, indexes 0 to 3
  fw::StringArray str_OpenCL_Type{3};
  fw::StringArray str_OpenCL_Mhz{3};  // device clock texts by device number
  std::int64_t found_device = 0;      // devices found by the device scan
  std::string Benchmark_mode;
  std::string flag_scene;
  std::string cl_type;
  std::string console_str;
  std::int64_t os_version_int = 0;
  std::string os_version_str;
  std::string OSX_string;  // operating-system version text
  std::string MACMODELL_string;
  std::string str_OpenCL_SollFPS;  // frame-rate text
  std::string str_dev_host;        // device-to-host rate text
  std::string str_host_dev;        // host-to-device rate text
  std::string str_dev_dev;         // device-to-device rate text
  std::string multi_str;
  std::string str_fullscreen;
  std::string str_screensize;

  // Hooks: the menu bar and the window's designed properties, then the eighteen controls.
  void Layout() override;
  void CreateControls() override;
  virtual void CreateControls0();

  // The controls, found by name; Nil when no control of that name is registered.
  fw::Ref<fw::TabPanel> TabPanel1() const;
  fw::Ref<fw::Label> Text_Devices() const;
  fw::Ref<fw::Label> StaticText10() const;
  fw::Ref<fw::TextArea> TextArea1_console() const;
  fw::Ref<fw::Canvas> GPULogo() const;
  fw::Ref<fw::Label> Label9() const;
  fw::Ref<fw::Label> Label8() const;
  fw::Ref<fw::Label> Label10() const;
  fw::Ref<fw::Label> Label12() const;
  fw::Ref<fw::Label> Label6() const;
  fw::Ref<fw::Label> Label11() const;
  fw::Ref<fw::Canvas> FPS() const;
  fw::Ref<fw::Label> Label15() const;
  fw::Ref<fw::Label> Label14() const;
  fw::Ref<fw::Canvas> PcieInfo() const;
  fw::Ref<fw::Canvas> Canvas1() const;
  fw::Ref<fw::Rectangle> BalkenGBS() const;
  fw::Ref<fw::Label> maxPCILabel() const;

  // The menu items, found by name below the window's menu bar (NilObjectException without one).
  fw::Ref<fw::MenuItem> EditMenu() const;
  fw::Ref<fw::MenuItem> EditSelectAll() const;
  fw::Ref<fw::MenuItem> UntitledMenu0() const;
  fw::Ref<fw::MenuItem> EditClear() const;
  fw::Ref<fw::MenuItem> EditPaste() const;
  fw::Ref<fw::MenuItem> EditCopy() const;
  fw::Ref<fw::MenuItem> EditCut() const;
  fw::Ref<fw::MenuItem> UntitledMenu1() const;
  fw::Ref<fw::MenuItem> EditUndo() const;
  fw::Ref<fw::MenuItem> FileMenu() const;
  fw::Ref<fw::QuitMenuItem> FileQuit() const;

  // The measurement run (app/run/event_open.cpp).
  void Event_Open() override;
  // Closing the window quits the program with exit code 0.
  void Event_Close() override;

  bool IsEventImplemented(const std::string& eventName) const;

 private:
  template <class T>
  fw::Ref<T> CreateControl(const std::string& name, fw::Ref<fw::Picture> (*backdrop)() = nullptr);
  fw::Ref<fw::MenuItem> MenuItemNamed(const std::string& name) const;
};

// The open window; the first call creates and opens it (its Open event runs inside that call).
fw::Ref<class Window1> Window1();

// The designed layout stream of the window ("Window1") or of one of its controls (by name); empty
// for any other name.
std::string Window1LayoutStream(const std::string& name);
