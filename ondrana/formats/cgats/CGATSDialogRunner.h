#pragma once
// The modal dialogs of the CGATS loads and exports (the measurement
// condition question, the export options) are shown through one replaceable
// object, so that loads and exports run without a display in tests.

class QDialog;

class CGATSDialogRunner {
 public:
  virtual ~CGATSDialogRunner() = default;

  // Shows the prepared dialog modally; its exec result.
  virtual int run(QDialog& dialog);

  // The object in use; never null.
  static CGATSDialogRunner& current();
  // Replaces it (not owned); null restores the program's modal run.
  static void setCurrent(CGATSDialogRunner* runner);
};
