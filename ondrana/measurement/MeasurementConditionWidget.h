#pragma once
// The calibration standard of measured data and, when enabled, a warning
// when the measurement and the reference data were measured under
// different standards.

#include <QString>
#include <QWidget>

class QLabel;
class TestChartInfo;

class MeasurementConditionWidget : public QWidget {
  Q_OBJECT
 public:
  explicit MeasurementConditionWidget(QWidget* parent = nullptr);

  // "?" and the default names; the standards and flags stay.
  void clear();
  // Both standards and whether measurements exist, from the record.
  void setTestChartInfo(TestChartInfo* chart);
  void setDeviceCalibrationStandard(int standard);
  void setFileCalibrationStandard(int standard);
  // Takes effect at the next refresh.
  void setMismatchWarningEnabled(bool enabled) { warningEnabled_ = enabled; }
  // 0 always shows the measurement standard, 1 the reference standard.
  void setDisplayedStandard(int which);

  int measurementStandard() const { return measurementStandard_; }
  int referenceStandard() const { return referenceStandard_; }

  QWidget* dcsWidget = nullptr;
  QLabel* lblMpp_2 = nullptr;
  QLabel* _calibrationLbl = nullptr;
  QWidget* calibrationMatchWidget = nullptr;
  QLabel* label = nullptr;
  QLabel* _reasonLbl = nullptr;

 public slots:
  void onUpdateWidget();

 private:
  void showStandard(int shown);

  int measurementStandard_ = -1;
  int referenceStandard_ = -1;
  bool hasMeasurements_ = false;
  bool warningEnabled_ = true;
  QString measurementName_;
  QString referenceName_;
  bool fixedDisplay_ = false;
  bool displayMeasurementStandard_ = false;
};
