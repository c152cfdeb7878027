#pragma once
// The fixed form of the patch-set editor page: on the left the title, the
// printer kind and the colour setup block; on the right the framed table of
// patches with its editing buttons. The page's slots bind to the controls by
// object name.

#include "patchsets/PrinterColorSetupBlock.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace Ui {

class PatchSetEditorForm : public PrinterColorSetupBlock {
 public:
  QWidget* _controlWidget = nullptr;
  QLabel* _holeyIconImage = nullptr;
  QLabel* _titleLabel = nullptr;
  QFrame* _outputIntentLine = nullptr;
  QPushButton* _outputIntentBtn = nullptr;
  QWidget* _outputIntentWidget = nullptr;
  QLabel* lblColorSpacePixmap = nullptr;
  QComboBox* cbColorSpace = nullptr;
  QFrame* _outputIntentLine_2 = nullptr;
  QWidget* _colorChartWidget = nullptr;
  QWidget* widget = nullptr;
  QTableWidget* tableWidget = nullptr;
  QWidget* widget_2 = nullptr;
  QPushButton* _btnAddPatch = nullptr;
  QPushButton* _btnDeletePatch = nullptr;
  QPushButton* _btnClearPatches = nullptr;
  QPushButton* _btnMoveUp = nullptr;
  QPushButton* _btnMoveDown = nullptr;

  void setupUi(QWidget* form);
  void retranslateUi(QWidget* form);
};

} // namespace Ui
