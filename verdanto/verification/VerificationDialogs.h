#pragma once
// What the verification output asks of its user, behind an interface so that
// the commands run without a display in tests: the save dialog of the CSV
// export, the question before a file is replaced and a plain message.

#include <QString>

#include <memory>

class VerificationDialogs {
 public:
  struct SaveRequest {
    QString folder;         // where the dialog starts
    QString prompt;
    QString suggestedName;  // a bare file name, never a path
    QString title;
    QString filter;         // a Qt dialog filter
  };

  virtual ~VerificationDialogs() = default;
  // The chosen file's full path, or empty when the user cancels.
  virtual QString chooseSaveFile(const SaveRequest& request) = 0;
  // Whether the existing file may be replaced.
  virtual bool confirmReplace(const QString& file) = 0;
  virtual void showMessage(const QString& message) = 0;
};

// The program's dialogs: a Qt save dialog and message boxes.
class VerificationQtDialogs : public VerificationDialogs {
 public:
  QString chooseSaveFile(const SaveRequest& request) override;
  bool confirmReplace(const QString& file) override;
  void showMessage(const QString& message) override;
};
