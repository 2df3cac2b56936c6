#include "runtime.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include "application.h"
#include "exceptions.h"
#include "window.h"

namespace fw {

namespace {

// Owned through a plain pointer that only RuntimeEnd deletes: an exit() from inside the toolkit (Qt's
// X11 platform calls it when the display goes away) must not destroy the application object while its
// event loop is still on the stack, as a static owner's destructor would.
QApplication* g_app = nullptr;
QtMessageHandler g_previous_messages = nullptr;
bool g_quit_requested = false;
int g_exit_code = 0;
ExceptionHelper g_helper = nullptr;
UnhandledExceptionHandler g_unhandled_handler;

void WriteLastLine(const char* line) {
  std::fputs(line, stderr);
  std::fflush(nullptr);
}

// Qt's X11 platform, on finding its connection broken, warns ("The X11 connection broke ...") and calls
// exit(1) from inside event processing. The program ends here instead, with its own line in place of
// the warning: quick_exit runs the at-quick-exit handlers, which stop the tools, but no destructor of a
// static object, so nothing is torn down under the running event loop.
void OnToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke")) && g_app != nullptr &&
      QThread::currentThread() == g_app->thread()) {
    WriteLastLine("Corvane: the connection to the display was lost\n");
    std::quick_exit(1);
  }
  if (g_previous_messages) g_previous_messages(type, context, message);
}

// Any other exit() while the runtime is live comes from inside the toolkit as well (the program's own
// end goes through RuntimeEnd). Registered after the application object exists, it runs before the
// destructors of the statics made until then; the tools' own at-exit clean-up, registered when the first
// command starts, has run already.
void OnExitWhileLive() {
  if (g_app == nullptr) return;
  WriteLastLine("Corvane: the toolkit ended the program\n");
  _exit(1);
}

}  // namespace

void RuntimeInit(int& argc, char** argv) {
  if (g_app) return;
  g_app = new QApplication(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Corvane"));
  // Closing the last window is not what ends the program: the window's Close handler decides.
  QApplication::setQuitOnLastWindowClosed(false);
  // Once per process: a second install would find itself as the handler to pass messages on to.
  static bool guarded = false;
  if (!guarded) {
    guarded = true;
    g_previous_messages = qInstallMessageHandler(OnToolkitMessage);
    std::atexit(OnExitWhileLive);
  }
}

bool RuntimeInitialised() { return g_app != nullptr; }

void RuntimeRun() {
  if (g_quit_requested || !g_app) return;
  QApplication::exec();
}

int RuntimeEnd() {
  CloseAllWindowsForTeardown();
  RuntimeRegisterAppObject(nullptr);
  delete std::exchange(g_app, nullptr);
  return g_exit_code;
}

void Quit(int code) {
  if (!g_quit_requested) {
    g_quit_requested = true;
    g_exit_code = code;
  }
  // Leaves every running event loop; a loop that has not started yet is never entered (RuntimeRun).
  QCoreApplication::exit(g_exit_code);
}

bool QuitRequested() { return g_quit_requested; }

void ProcessPendingEvents() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents(QEventLoop::AllEvents);
}
int ExitCode() { return g_exit_code; }

void ResetQuitForTest() {
  if (g_quit_requested && g_app) {
    // A quit asked for outside the event loop stays pending in the toolkit and would end the next
    // modal box at once; one short turn of the loop clears it.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QApplication::exec();
  }
  g_quit_requested = false;
  g_exit_code = 0;
}

void RunFrameworkInitialization(void (*routine)()) {
  // A zero-time call runs once the event loop runs, so the window that the routine opens is drawn
  // on screen while its open handler works.
  QTimer::singleShot(0, [routine] {
    RaiseEvent([] {
      if (auto app = GetAppObject()) app->Event_Open();
    });
    if (routine) RaiseEvent(routine);
  });
}

void RuntimeSetExceptionHelper(ExceptionHelper helper) { g_helper = helper; }

void CallFunctionWithExceptionHandling(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    UnhandledException(e);
  } catch (...) {
    UnhandledException(std::runtime_error("unknown exception"));
  }
}

void RaiseEvent(const std::function<void()>& call) { (g_helper ? g_helper : &CallFunctionWithExceptionHandling)(call); }

std::string ExceptionClassName(const std::exception& e) {
  if (auto* rt = dynamic_cast<const RuntimeException*>(&e)) return rt->ClassName();
  int status = 0;
  const char* mangled = typeid(e).name();
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

UnhandledExceptionHandler SetUnhandledExceptionHandler(UnhandledExceptionHandler handler) {
  auto previous = std::move(g_unhandled_handler);
  g_unhandled_handler = std::move(handler);
  return previous;
}

void UnhandledException(const std::exception& e) {
  const std::string cls = ExceptionClassName(e);
  if (g_unhandled_handler) {
    g_unhandled_handler(cls, e.what());
    return;
  }
  const std::string text = "An exception of class " + cls + " was not handled. The program must quit.";
  std::fprintf(stderr, "Corvane: %s\n", text.c_str());
  std::fflush(stderr);
  if (g_app) QMessageBox::critical(nullptr, QStringLiteral("Corvane"), QString::fromStdString(text));
  Quit(1);
}

}  // namespace fw
