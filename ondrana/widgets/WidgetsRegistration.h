#pragma once
// What the widgets serve the folders below them: the dialogs of the file
// imports' questions (formats/cxf3/CxfImportQuestions.h). Called once at
// start by registerProgramServices.

void registerWidgetServices();
