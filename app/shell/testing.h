#pragma once
// For tests: back to the state before start-up. Closes and destroys the open window (the next
// Window1() makes a new one), drops the application object, the menu bar and the pictures, and
// forgets a pending quit. Seams (message boxes, popover answer, unhandled exceptions, executable
// path) are left as the test set them.
void ResetProgramForTest();
