/*
 * Holds a page's widgets and layouts as plain public pointers with no logic of its own. Every
 * pointer is null until setupUi runs, so the lighting view calls setupUi in its constructor before
 * it reads a member. Afterwards the view works on the members directly: it fills the combo boxes,
 * switches the two stacks and adds its measurement panel to layouts found here. The class has no
 * destructor and deletes nothing itself.
 */
#pragma once
// The lighting page's form: the control column (title, import button, the
// illuminant type and its five source pages, the ambient-light status row,
// export button) and the right-hand stack (curve, instrument panel,
// instructions). Written in code in the shape a form compiler would
// produce: setupUi builds the tree on the page under the object names the
// page's slots are bound by, and retranslateUi sets the translatable texts
// in the "LightingParametersForm" context.

class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class ReflectionContainerWidget;
class TobrenStyleSliderWidget;
class TransmissiveMeasurementsStatusWidget;

namespace Ui {

class LightingParametersForm {
 public:
  // The object names given here are part of the contract: a view slot such as
  // on_importDataBtn_clicked carries the name of its widget, so a renamed widget needs its slot
  // renamed too.
  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);

  QVBoxLayout* verticalLayout_3 = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QHBoxLayout* horizontalLayout_4 = nullptr;
  QHBoxLayout* horizontalLayout_6 = nullptr;
  QWidget* _controlWidget = nullptr;
  QVBoxLayout* verticalLayout_4 = nullptr;
  QWidget* lightingTitleWidget = nullptr;
  QHBoxLayout* horizontalLayout_14 = nullptr;
  QLabel* label_4 = nullptr;
  QLabel* _lightingParametersLabel = nullptr;
  QWidget* importButtonWidget = nullptr;
  QHBoxLayout* horizontalLayout_10 = nullptr;
  QPushButton* importDataBtn = nullptr;
  QFrame* line_3 = nullptr;
  QWidget* illuminantWidget = nullptr;
  QHBoxLayout* horizontalLayout_9 = nullptr;
  QPushButton* ambientLightButton = nullptr;
  // The view uses the lighting kind as the row number here, so the row order must follow the
  // kinds.
  QComboBox* cbIlluminantType = nullptr;
  // On a page change the view sets the leaving page's size policy to Ignored and the entered
  // page's to Expanding, so that adjustSize fits the page shown.
  QStackedWidget* stackedWidget = nullptr;
  QWidget* ciePage = nullptr;
  QVBoxLayout* verticalLayout_11 = nullptr;
  QWidget* cieWidget = nullptr;
  QVBoxLayout* verticalLayout_9 = nullptr;
  QHBoxLayout* horizontalLayout_11 = nullptr;
  QLabel* label = nullptr;
  // Each entry carries the illuminant's code as item data; the row number is not the code.
  QComboBox* cbCieIlluminants = nullptr;
  QWidget* saveMeasurementsPage = nullptr;
  QVBoxLayout* verticalLayout_12 = nullptr;
  QWidget* savedMeasurementsWidget = nullptr;
  QVBoxLayout* verticalLayout_8 = nullptr;
  QHBoxLayout* horizontalLayout_3 = nullptr;
  QLabel* savedMeasurementsLabel = nullptr;
  // Entries are base names without ".cxf", handed to the model as they are.
  QComboBox* cbAmbientMeasurements = nullptr;
  QPushButton* removeMeasurementButton = nullptr;
  QWidget* colorTempPage = nullptr;
  QVBoxLayout* verticalLayout_13 = nullptr;
  QWidget* colorTempWidget = nullptr;
  QVBoxLayout* verticalLayout_7 = nullptr;
  QHBoxLayout* horizontalLayout_2 = nullptr;
  QLabel* label_3 = nullptr;
  TobrenStyleSliderWidget* colorTempTss = nullptr;
  QWidget* deviceStatusPage = nullptr;
  QVBoxLayout* verticalLayout_14 = nullptr;
  QHBoxLayout* horizontalLayout_8 = nullptr;
  QWidget* deviceStatusWidget = nullptr;
  // Receives the measurement panel's status control at run time, and gives it up when the panel is
  // replaced.
  QVBoxLayout* verticalLayout_2 = nullptr;
  QWidget* fromMeasurementPage = nullptr;
  QVBoxLayout* verticalLayout_16 = nullptr;
  QWidget* widget_2 = nullptr;
  QVBoxLayout* verticalLayout_15 = nullptr;
  QFrame* line_4 = nullptr;
  QLabel* measurementsNeededLabel = nullptr;
  QVBoxLayout* verticalLayout_20 = nullptr;
  QWidget* measureStatusWidget = nullptr;
  QVBoxLayout* verticalLayout_17 = nullptr;
  TransmissiveMeasurementsStatusWidget* ambientLightMeasureStatus = nullptr;
  QWidget* exportButtonWidget = nullptr;
  QHBoxLayout* horizontalLayout_12 = nullptr;
  QPushButton* exportDataBtn = nullptr;
  QWidget* _blackCurveWidget = nullptr;
  QVBoxLayout* verticalLayout_19 = nullptr;
  // Switched independently of stackedWidget; choosing to measure moves both, and the end of a
  // measurement brings this one back to the curve page.
  QStackedWidget* illuminantStackedWidget = nullptr;
  QWidget* illuminantCurvePage = nullptr;
  QVBoxLayout* verticalLayout_5 = nullptr;
  QWidget* widget = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QHBoxLayout* horizontalLayout_5 = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
  QWidget* devicePage = nullptr;
  // Receives the measurement panel itself, next to nothing the form adds for measuring.
  QVBoxLayout* verticalLayout_6 = nullptr;
  QGridLayout* gridLayout = nullptr;
  QWidget* instructionPage = nullptr;
  QVBoxLayout* verticalLayout_18 = nullptr;
  QWidget* widget_10 = nullptr;
  QVBoxLayout* verticalLayout_27 = nullptr;
  QHBoxLayout* horizontalLayout_31 = nullptr;
  QHBoxLayout* horizontalLayout_13 = nullptr;
  QLabel* label_5 = nullptr;
  QLabel* label_6 = nullptr;
  QHBoxLayout* horizontalLayout_7 = nullptr;
  QLabel* label_2 = nullptr;
  QHBoxLayout* horizontalLayout_24 = nullptr;
  QPushButton* instructionContinueBtn = nullptr;
};

}  // namespace Ui
