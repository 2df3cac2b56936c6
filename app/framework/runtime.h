#pragma once
// The framework's runtime: the toolkit's application object, the event loop, quitting with an exit
// code, and the routing of exceptions that escape the program's handlers.
#include <exception>
#include <functional>
#include <string>

namespace fw {

// Sets up the toolkit with the process arguments (argc must outlive the runtime). Call once.
void RuntimeInit(int& argc, char** argv);
bool RuntimeInitialised();

// Runs the event loop until the application quits; returns at once when a quit is already pending.
void RuntimeRun();

// Tears down what the framework holds (windows, application object) and the toolkit; returns the
// exit code for the process.
int RuntimeEnd();

// Ends the application with `code`: the event loop returns and the process exits with that status.
// The first request wins; later ones do not change the code.
void Quit(int code = 0);
// Whether the application is quitting. From then on waits end at once, message boxes do not open and
// commands do not start, so that whatever the program was doing winds up without delay.
bool QuitRequested();
int ExitCode();

// Hands the toolkit the events that are pending, user input included (a close, a key, a click),
// without waiting for more; nothing when the toolkit is not set up. Every wait of the program goes
// through here, so that the window answers its user while the program works.
void ProcessPendingEvents();

// Hands `routine` to the framework, which calls it once when the event loop runs (after raising the
// application object's Open event).
void RunFrameworkInitialization(void (*routine)());

// The routine through which the framework calls program code (event handlers, hooks). The framework's
// own one, CallFunctionWithExceptionHandling, hands every exception that escapes to UnhandledException.
using ExceptionHelper = void (*)(const std::function<void()>& call);
void RuntimeSetExceptionHelper(ExceptionHelper helper);
void CallFunctionWithExceptionHandling(const std::function<void()>& call);
// Calls program code through the installed routine (the framework's own when none is installed).
void RaiseEvent(const std::function<void()>& call);

// The class name the framework reports for an exception ("NilObjectException", ...).
std::string ExceptionClassName(const std::exception& e);

// The framework's handling of an exception that no handler caught: it names the exception's class in
// a message box and on standard error, then ends the application with exit status 1.
void UnhandledException(const std::exception& e);

// Test seam: replaces the whole handling above (no box, no output, no quit).
using UnhandledExceptionHandler = std::function<void(const std::string& className, const std::string& what)>;
UnhandledExceptionHandler SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// Test seam: forgets a pending quit and its exit code.
void ResetQuitForTest();

}  // namespace fw
