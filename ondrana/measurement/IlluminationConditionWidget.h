#pragma once
// The measurement conditions a data set offers: one as a label, several as a
// combo box to pick the active one; below, an optional warning on a
// condition mismatch between two data sets.

#include "core/IlluminationModeList.h"

#include <QMap>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;

class IlluminationConditionWidget : public QWidget {
  Q_OBJECT
 public:
  explicit IlluminationConditionWidget(QWidget* parent = nullptr);

  // Refills the combo box and refreshes; the selection stays.
  void setMeasurementConditions(const KvCT::IlluminationModeList& conditions);
  // Shows "?" alone; the conditions, the selection and the texts stay.
  void clear();

  int selectedCondition() const { return selected_; }
  const KvCT::IlluminationModeList& measurementConditions() const { return conditions_; }

  QWidget* mconWidget = nullptr;
  QLabel* label = nullptr;
  QLabel* _singleConditionLbl = nullptr;
  QComboBox* _dualConditionCbx = nullptr;
  QWidget* illumWarningWidget = nullptr;
  QLabel* label_2 = nullptr;
  QLabel* statusMessage = nullptr;
  QWidget* gridWidget = nullptr;
  QLabel* dataSetALabel = nullptr;
  QLabel* dataSetAValue = nullptr;
  QLabel* dataSetBLabel = nullptr;
  QLabel* dataSetBValue = nullptr;

 signals:
  void sgActiveIllumination(eIlluminationMode imode);

 public slots:
  void on__dualConditionCbx_activated(int index);
  void setWarning(QString message, QString dataSetALabel, QString dataSetAValue, QString dataSetBLabel,
                  QString dataSetBValue);
  void clearWarning();
  // Selects without telling anyone.
  void setMeasurementConditionSelection(eIlluminationMode iMode);
  void onUpdateWidget();

 private:
  QString warningMessage_;
  QString dataSetALabel_;
  QString dataSetAValue_;
  QString dataSetBLabel_;
  QString dataSetBValue_;
  KvCT::IlluminationModeList conditions_;
  int selected_ = -1;
  const QMap<eIlluminationMode, QString>* names_;
};
