#pragma once
// The criteria area of a data-analysis page: the printer-QA report page's
// pass/fail verdict, and the data-compare page's choice of colour-difference
// formula, observer and illuminant. Both talk to the page by signals only.

#include "core/ColorValue.h"

#include <QMetaType>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

Q_DECLARE_METATYPE(eDeltaEType)

class CriteriaPassFailWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CriteriaPassFailWidget(QWidget* parent = nullptr);

 public slots:
  void onSetCriteriaResult(bool pass);
  void onClearCriteriaResult();

 private:
  QLabel* _analysisPassFailButton;
  QLabel* _resultsPassFailValLabel;
  QLabel* _resultsPassFailTestLbl;
};

class CriteriaSelectorWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CriteriaSelectorWidget(QWidget* parent = nullptr);
  int deltaEType() const { return _deltaEType; }

 signals:
  void sgSetDeltaEType(eDeltaEType type, bool performAnalysis);
  void sgSetObserverAngle(int angle);
  void sgSetIlluminant(int illuminant);

 public slots:
  void on_set_comboboxes_enabled(bool enabled);

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void on__deltaECbx_currentIndexChanged(int index);
  void on__observerComboBox_currentIndexChanged(int index);
  void on__illuminantComboBox_currentIndexChanged(int index);
  void on__dataAnalysisButton_clicked(bool checked);

 private:
  int _deltaEType = eDeltaE2000;
  bool _filling = false;
  QPushButton* _dataAnalysisButton;
  QWidget* _criteriaWidget;
  QComboBox* _deltaECbx;
  QComboBox* _observerComboBox;
  QComboBox* _illuminantComboBox;
};
