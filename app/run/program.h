#pragma once
// What the run reaches of the program: the open window, the application object and the pictures.
#include "shell/window1.h"
#include "shell/app.h"
#include "shell/pictures.h"
