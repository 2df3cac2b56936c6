#pragma once
// The program's menu bar: File ("&Ablage") with the quit item, Edit ("&Bearbeiten") with the standard
// editing items. Built once; the application and the window share the one instance.
#include "menu.h"
#include "ref.h"

class MenuBar1 : public fw::MenuBar {
 public:
  void Constructor();
  virtual void Untitled0();  // the File menu
  virtual void Untitled1();  // the Edit menu
};

// The single instance, built at the first call.
fw::Ref<class MenuBar1> MenuBar1();
// Drops the single instance (end of the program, or between tests).
void ReleaseMenuBar1();
