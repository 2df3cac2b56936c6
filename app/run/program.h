#pragma once
// What the run reaches of the program and the framework: the open window, the application object,
// the pictures, message boxes and the framework's runtime state.
#include "msgbox.h"
#include "runtime.h"
#include "shell/app_object.h"
#include "shell/pictures.h"
#include "shell/window1.h"
