#pragma once
// The application object of Corvane: its Open event checks that the system offers popovers, which
// the program takes as the sign of a recent enough system.
#include <string>

#include "application.h"
#include "ref.h"

class Corvane_Sollmark_Bandwidth : public fw::Application {
 public:
  void Constructor() {}
  void Event_Open() override;
  bool IsEventImplemented(const std::string& eventName) const;
};

// The registered application object, the same one from start-up to quit.
fw::Ref<Corvane_Sollmark_Bandwidth> App();
