#pragma once
// Asks in which calibration standard imported measurements were taken
// (declare as) and, in the import form, to which standard they are to be
// converted (import as). The conversions offered for a declared standard,
// with the no-conversion and recommended marks, come from the calibration
// standard names.

#include <QDialog>
#include <QMap>
#include <QString>

class QComboBox;
class QLabel;

class ImportDeclareAndConvertDialog : public QDialog {
  Q_OBJECT
 public:
  // Parent: the application's active window.
  ImportDeclareAndConvertDialog();

  void setPrompt(const QString& prompt);
  // Mode 1: the import form, field label "%1:" with name; any other mode:
  // the declare form.
  void setMode(int mode, const QString& name);
  // Declare choices in code order; the conversions follow the first.
  void setChoices(const QMap<int, QString>& standards);
  // Selects the code when listed and refreshes the conversions.
  void setDeclaredCondition(int code);
  // The recommended standard; applied at the next refresh.
  void setTargetCondition(int code);
  // 0 when nothing is current.
  int selectedCondition() const;
  int selectedConvertCondition() const;

  // Other callers' words for the same operations.
  void setMessage(const QString& text) { setPrompt(text); }
  void selectDeclared(int code) { setDeclaredCondition(code); }
  void setTarget(int code) { setTargetCondition(code); }
  int convertTarget() const { return selectedConvertCondition(); }

  QComboBox* declareBox() const { return declareAs_; }
  QComboBox* importBox() const { return importAs_; }
  QLabel* inputLabel() const { return inputLabel_; }
  QLabel* promptLabel() const { return prompt_; }

 private slots:
  void on__declareAsCbx_activated(int index);

 private:
  void setConvertChoices(int index);

  QString declareLabelText_;
  QString inputLabelFormat_;
  int target_ = -1;
  QLabel* prompt_ = nullptr;
  QLabel* inputLabel_ = nullptr;
  QComboBox* declareAs_ = nullptr;
  QLabel* importAsLabel_ = nullptr;
  QComboBox* importAs_ = nullptr;
};
