#include "widgets/WidgetsRegistration.h"

#include "formats/cxf3/CxfImportQuestions.h"
#include "widgets/WidgetImportQuestions.h"

void registerWidgetServices() {
  // Circle otherwise: the import's dialogs are widgets (formats -> widgets).
  CxfImportQuestions::setProgramQuestions(&WidgetImportQuestions::instance());
}
