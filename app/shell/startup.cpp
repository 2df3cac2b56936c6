#include "shell/startup.h"

#include <exception>
#include <optional>

#include "application.h"
#include "runtime.h"
#include "shell/app_object.h"
#include "shell/menubar1.h"
#include "shell/pictures.h"
#include "shell/window1.h"

void Main() {
  fw::RuntimeSetExceptionHelper(&fw::CallFunctionWithExceptionHandling);
  try {
    EarlyStartup();
    fw::RunFrameworkInitialization(&LateStartup);
    fw::RuntimeRun();
  } catch (const std::exception& e) {
    // A failed preparation is reported and the event loop is not entered.
    fw::UnhandledException(e);
  }
}

void EarlyStartup() {
  fw::Application::SetSupportsHiDPI(true);
  InitFileTypes();
  NewAppInstance();
  ApplicationAddMenuHandlers();
}

void InitFileTypes() {}  // Corvane opens no documents

void NewAppInstance() {
  auto app = fw::Ref<Corvane_Sollmark_Bandwidth>::Make();
  app->Constructor();
  app->SetVersionData(2, 1, 0, 0, 0, std::nullopt, "2.1.0", "2.1.0");
  app->SetMenuBar(MenuBar1());
  fw::RuntimeRegisterAppObject(app);
}

void ApplicationAddMenuHandlers() {}  // the menu items act through the framework's standard handling

void LateStartup() { MakeDefaultView(); }

void MakeDefaultView() { Window1(); }

void RunFinalisers() {
  ReleasePictures();
  ReleaseMenuBar1();
}
