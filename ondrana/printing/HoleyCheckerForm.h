#pragma once
// The proof chart page's form, written in code in the shape a form compiler
// would produce: the controls under the object names the page's slots are
// bound by, the texts in the "HoleyCheckerForm" context.

#include <QCoreApplication>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class ReflectionContainerWidget;

namespace Ui {

class HoleyCheckerForm {
  Q_DECLARE_TR_FUNCTIONS(HoleyCheckerForm)

 public:
  QWidget* _controlWidget = nullptr;
  QLabel* _holeyIconImage = nullptr;
  QLabel* _titleLabel = nullptr;
  QFrame* _outputIntentLine = nullptr;
  QPushButton* _outputIntentBtn = nullptr;
  QWidget* _outputIntentWidget = nullptr;
  QLabel* _colorSpaceLbl = nullptr;
  QLabel* lblProfileColorSpace = nullptr;
  QLabel* _outOfGamutLbl = nullptr;
  QCheckBox* _outOfGamutCkb = nullptr;
  QFrame* _outputIntentLine_2 = nullptr;
  QWidget* _colorChartWidget = nullptr;
  QWidget* widget = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
  QWidget* widget_2 = nullptr;
  QPushButton* _btnPrint = nullptr;
  QPushButton* _btnSaveAs = nullptr;

  void setupUi(QWidget* form);
  void retranslateUi(QWidget* form);
};

} // namespace Ui
