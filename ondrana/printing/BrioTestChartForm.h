#pragma once
// The compact spectrophotometer chart page's form, written in code in the
// shape a form compiler would produce: the controls under the object names
// the page's slots are bound by, the texts in the "BrioTestChartForm"
// context.

#include <QCoreApplication>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class ReflectionContainerWidget;

namespace Ui {

class BrioTestChartForm {
  Q_DECLARE_TR_FUNCTIONS(BrioTestChartForm)

 public:
  QWidget* _controlWidget = nullptr;
  QLabel* label_4 = nullptr;
  QLabel* lblTestChart = nullptr;
  QLabel* fileLoadedLabel = nullptr;
  QWidget* measurementDeviceWidget = nullptr;
  QLabel* label_2 = nullptr;
  QComboBox* cbMeasurementDevices = nullptr;
  QWidget* _easyModePrinterSelectWidget = nullptr;
  QLabel* label = nullptr;
  QComboBox* cbPrinter = nullptr;
  QLabel* label_8 = nullptr;
  QLabel* lblColorSpace = nullptr;
  QWidget* paperNameWidget = nullptr;
  QLabel* label_7 = nullptr;
  QLineEdit* txtPaperType = nullptr;
  QWidget* testChartWidget = nullptr;
  QLabel* label_3 = nullptr;
  QComboBox* cbTestChartSize = nullptr;
  QLabel* label_5 = nullptr;
  QCheckBox* checkBox = nullptr;
  QPushButton* _btnPrint = nullptr;
  QWidget* pageNumberWidget = nullptr;
  QPushButton* pageBackButton = nullptr;
  QLabel* _pageLabel = nullptr;
  QPushButton* pageForwardButton = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidget = nullptr;

  void setupUi(QWidget* form);
  void retranslateUi(QWidget* form);
};

} // namespace Ui
