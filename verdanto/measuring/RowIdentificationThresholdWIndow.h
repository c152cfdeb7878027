#pragma once
// The small modal dialog in which the user reads and changes the ΔE 2000
// threshold above which a scanned handheld row counts as the wrong row. Save
// keeps the number in the user's preferences ("WrongRowDeThreshold") and in
// the working value the row identification reads; Cancel changes nothing.

#include <QDialog>

#include <functional>

class FilledRectangle;
class QLineEdit;
class kvLabel;
class kvPushButton;

class RowIdentificationThresholdWIndow : public QDialog {
  Q_OBJECT
 public:
  explicit RowIdentificationThresholdWIndow(QWidget* parent = nullptr);
  ~RowIdentificationThresholdWIndow() override;

  // The menu item's action: a fresh dialog, shown modally.
  static void present();
  // Runs the dialog modally; tests answer it instead.
  static std::function<void(RowIdentificationThresholdWIndow& window)> runModal;

  // The number the field's text reads as: its leading decimal number once
  // trimmed, 0 when it does not begin with one.
  static double readThreshold(const QString& text);
  // The field's text for a threshold: the value as it is, never rounded.
  static QString thresholdText(double value);

  FilledRectangle* Rectangle1 = nullptr;
  kvLabel* Label1 = nullptr;
  QLineEdit* theDeltaEThreshold = nullptr;
  kvPushButton* DefaultButton = nullptr;
  kvLabel* Label2 = nullptr;
  kvPushButton* cancelButton = nullptr;
  kvPushButton* Savebutton = nullptr;

  void DefaultButton_Action();
  void Savebutton_Action();
  void cancelButton_Action();

 private:
  void Rectangle1_Open();
  void theDeltaEThreshold_Open();
  void theDeltaEThreshold_TextChange();
  void DefaultButton_Initialization();
  void Savebutton_Initialization();
  void cancelButton_Initialization();
};
