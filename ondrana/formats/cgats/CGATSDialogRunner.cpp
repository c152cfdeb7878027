/*
 * Keeps one process-wide pointer to the runner in use and falls back to a built-in runner, which
 * calls exec, while it is null.
 */
#include "formats/cgats/CGATSDialogRunner.h"

#include <QDialog>

namespace {

CGATSDialogRunner*& replaced() {
  static CGATSDialogRunner* runner = nullptr;
  return runner;
}

}  // namespace

int CGATSDialogRunner::run(QDialog& dialog) { return dialog.exec(); }

CGATSDialogRunner& CGATSDialogRunner::current() {
  static CGATSDialogRunner program;
  return replaced() ? *replaced() : program;
}

void CGATSDialogRunner::setCurrent(CGATSDialogRunner* runner) { replaced() = runner; }
