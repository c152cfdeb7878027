// Linked into every test executable of the profiling program: the program's
// dialogs answer the file imports' questions from the start, as the start
// registration installs them; a test that scripts the answers replaces them.
#include "widgets/WidgetsRegistration.h"

namespace {

const bool programImportQuestionsInstalled = (registerWidgetServices(), true);

}  // namespace
