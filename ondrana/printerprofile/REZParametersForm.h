#pragma once
// The REZ page's form: the control column (header, "Basic information",
// "Paper gloss" with the grey chart button, "UV correction values" with the
// reference standard and the four grey-standard letters) and the chart
// column (the grey chart above "Print..." and "Save as..."). Written in code
// in the shape a form compiler would produce: setupUi builds the tree on the
// page under the object names the page's slots are bound by, and
// retranslateUi sets the translatable texts in the "REZParametersForm"
// context.

#include <QList>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;
class ReflectionContainerWidget;

class Ui_REZParametersForm {
 public:
  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);

  QVBoxLayout* verticalLayout_3 = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QHBoxLayout* horizontalLayout_6 = nullptr;
  QWidget* _controlWidget = nullptr;
  QVBoxLayout* verticalLayout_6 = nullptr;
  QHBoxLayout* horizontalLayout_14 = nullptr;
  QLabel* label_4 = nullptr;
  QLabel* _rezParametersLabel = nullptr;
  QLabel* fileLoadedLabel = nullptr;
  QFrame* _ultraVioletLineFrame = nullptr;
  QHBoxLayout* horizontalLayout_12 = nullptr;
  QPushButton* basicConditionsButton = nullptr;
  QWidget* basicConditionsWidget = nullptr;
  QVBoxLayout* verticalLayout_2 = nullptr;
  QHBoxLayout* horizontalLayout_16 = nullptr;
  QLabel* label_15 = nullptr;
  QLabel* _lblPrinterName = nullptr;
  QHBoxLayout* horizontalLayout_17 = nullptr;
  QLabel* label_16 = nullptr;
  QLabel* _lblPaperName = nullptr;
  QFrame* basicConditionLine = nullptr;
  QHBoxLayout* horizontalLayout_18 = nullptr;
  QPushButton* glossLevelButton = nullptr;
  QWidget* glossLevelWidget = nullptr;
  QVBoxLayout* verticalLayout_4 = nullptr;
  QHBoxLayout* horizontalLayout_2 = nullptr;
  QLabel* lblMattePapper = nullptr;
  QRadioButton* _matteRadioButton = nullptr;
  QHBoxLayout* horizontalLayout_3 = nullptr;
  QLabel* label_20 = nullptr;
  QRadioButton* _highGlossRadioButton = nullptr;
  QHBoxLayout* horizontalLayout_13 = nullptr;
  QPushButton* _generateGreyChartButton = nullptr;
  QFrame* glossLevelLine = nullptr;
  QHBoxLayout* horizontalLayout_19 = nullptr;
  QPushButton* uvConditionButton = nullptr;
  QWidget* uvConditionWidget = nullptr;
  QVBoxLayout* verticalLayout_5 = nullptr;
  QHBoxLayout* horizontalLayout_22 = nullptr;
  QLabel* label_17 = nullptr;
  QComboBox* _grayChartTypeComboBox = nullptr;
  QHBoxLayout* horizontalLayout_4 = nullptr;
  QLabel* label_8 = nullptr;
  QHBoxLayout* horizontalLayout_5 = nullptr;
  QWidget* widget = nullptr;
  QHBoxLayout* horizontalLayout_7 = nullptr;
  QLabel* label_10 = nullptr;
  QLabel* label = nullptr;
  QLabel* label_21 = nullptr;
  QComboBox* _N8ComboBox = nullptr;
  QHBoxLayout* horizontalLayout_8 = nullptr;
  QWidget* widget_2 = nullptr;
  QHBoxLayout* horizontalLayout_9 = nullptr;
  QLabel* label_22 = nullptr;
  QLabel* label_2 = nullptr;
  QLabel* label_23 = nullptr;
  QComboBox* _N65ComboBox = nullptr;
  QHBoxLayout* horizontalLayout_10 = nullptr;
  QWidget* widget_3 = nullptr;
  QHBoxLayout* horizontalLayout_11 = nullptr;
  QLabel* label_24 = nullptr;
  QLabel* label_3 = nullptr;
  QLabel* label_25 = nullptr;
  QComboBox* _N5ComboBox = nullptr;
  QHBoxLayout* horizontalLayout_20 = nullptr;
  QWidget* widget_4 = nullptr;
  QHBoxLayout* horizontalLayout_21 = nullptr;
  QLabel* label_26 = nullptr;
  QLabel* label_5 = nullptr;
  QLabel* label_27 = nullptr;
  QComboBox* _N35ComboBox = nullptr;
  QFrame* glossLevelLine_2 = nullptr;
  QWidget* _colorChartWidget = nullptr;
  QHBoxLayout* _3 = nullptr;
  QWidget* widget_5 = nullptr;
  QVBoxLayout* verticalLayout_7 = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
  QWidget* widget_6 = nullptr;
  QHBoxLayout* horizontalLayout_15 = nullptr;
  QPushButton* _btnPrint = nullptr;
  QPushButton* _btnSaveAs = nullptr;
  // The form's unnamed spacers, in creation order.
  QList<QSpacerItem*> spacers;

 private:
  QSpacerItem* keep(QSpacerItem* spacer);
  // Caption, a 7-wide gap, the value and a trailing expanding spacer.
  void captionRow(QHBoxLayout* row, QLabel* caption, QWidget* value, int trailingWidth);
};

namespace Ui {
class REZParametersForm : public Ui_REZParametersForm {};
}  // namespace Ui
