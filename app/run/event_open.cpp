#include "shell/window1.h"

// The measurement run; filled in with the run itself.
void Window1::Event_Open() {}
