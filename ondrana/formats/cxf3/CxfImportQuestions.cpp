/*
 * Gives the answers of a run without a display and picks which object answers a question.
 * current() looks at two pointers on each call, so a replacement set later takes over at once from
 * the program's dialogs, and a static headless object serves when both are null.
 */
#include "formats/cxf3/CxfImportQuestions.h"

#include "core/Logger.h"

namespace {

// Neither pointer is deleted or locked here: the setter keeps the object alive until the pointer
// is changed.
CxfImportQuestions* replacement = nullptr;
CxfImportQuestions* programQuestions = nullptr;

}  // namespace

std::optional<CxfImportQuestions::Declared> CxfImportQuestions::declareAndConvert(const DeclareAndConvert&) {
  return std::nullopt;
}

std::optional<int> CxfImportQuestions::pickOne(const PickOne&) { return std::nullopt; }

CxfImportQuestions::Button CxfImportQuestions::ask(const YesNo& question) {
  return question.withCancel ? Button::Cancel : Button::No;
}

int CxfImportQuestions::measurementCondition() { return 0; }

void CxfImportQuestions::critical(const QString& title, const QString& text) {
  logError(QStringLiteral("CxfImportQuestions::critical"), title + QStringLiteral(": ") + text);
}

CxfImportQuestions& CxfImportQuestions::current() {
  static CxfImportQuestions headless;
  if (replacement)
    return *replacement;
  return programQuestions ? *programQuestions : headless;
}

void CxfImportQuestions::setCurrent(CxfImportQuestions* questions) { replacement = questions; }

void CxfImportQuestions::setProgramQuestions(CxfImportQuestions* questions) { programQuestions = questions; }

bool CxfImportQuestions::hasProgramQuestions() { return programQuestions != nullptr; }
