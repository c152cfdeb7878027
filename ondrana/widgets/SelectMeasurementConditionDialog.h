#pragma once
// Asks which measurement condition (M0 to M3) an imported file holds when
// the file does not say. Callers run exec() and read selectedCondition
// whatever it returned; closing the window keeps the radio choice.

#include <QDialog>

class QRadioButton;

class SelectMeasurementConditionDialog : public QDialog {
  Q_OBJECT
 public:
  // Over the application's active window; only OK is shown.
  SelectMeasurementConditionDialog();
  ~SelectMeasurementConditionDialog() override;

  // 0 M0, 1 M1, 2 M2, 3 M3.
  int selectedCondition = 0;

  QRadioButton* conditionButton(int condition) const;

  // The question of a CGATS load: any wait cursor taken down, the dialog run
  // through the CGATS dialog runner; the condition chosen.
  static int askForCgatsLoad();

 private slots:
  void on__M0Button_toggled(bool checked);
  void on__M1Button_toggled(bool checked);
  void on__M2Button_toggled(bool checked);
  void on__M3Button_toggled(bool checked);

 private:
  QRadioButton* buttons_[4] = {};
};
