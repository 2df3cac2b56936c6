#pragma once
// Corvane's start-up, in this order: Main -> EarlyStartup (high-resolution support, InitFileTypes,
// NewAppInstance, ApplicationAddMenuHandlers) -> the framework runs LateStartup once the event loop
// runs -> MakeDefaultView opens Window1 -> the event loop runs until the program quits.

void Main();
void EarlyStartup();
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
void LateStartup();
void MakeDefaultView();
// Lets go of the program-wide objects (menu bar, pictures) before the framework ends.
void RunFinalisers();
