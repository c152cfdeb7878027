/*
 * Declares the widget pointers through which the settings page reaches its controls, and the two
 * calls that fill and label them. The page holds one object of this class, calls setupUi with
 * itself as the argument and from then on reads and sets its controls through the fields. Qt's
 * parent-child tree owns the widgets, so the class deletes nothing and the pointers are good only
 * as long as the page lives.
 */
#pragma once
// The device-link settings page's form, written in code in the shape a form
// compiler would produce: setupUi builds the widget tree on the page under
// the object names the page's slots are bound by, retranslateUi sets the
// texts of the "LinkProfileSettingsForm" context. Left, the link type with
// its black-generation rows, the link preferences and the colour-purity
// rows per channel; right, the black-curve panel.

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class ReflectionContainerWidget;
class TobrenStyleSliderWidget;

// The pointers are null until setupUi has run, and the methods do not check for that. Fields are
// named like the objects they point to, and the page's slots repeat these names, so a rename has
// to be made in all three places.
class Ui_LinkProfileSettingsForm {
 public:
  void setupUi(QWidget* LinkProfileSettingsForm);
  // The argument is unused: the texts go to the widgets in the fields.
  void retranslateUi(QWidget* LinkProfileSettingsForm);

  QWidget* _controlWidget = nullptr;
  QLabel* label_4 = nullptr;
  QLabel* displayProfileSettingsTitleLabel = nullptr;
  QFrame* line_8 = nullptr;
  QPushButton* btnLinkType = nullptr;
  QComboBox* cbLinkType = nullptr;
  QWidget* LinkTypeBlackGenWidget = nullptr;
  QWidget* fullBlackWidget = nullptr;
  QLabel* lblMaxBlack = nullptr;
  QCheckBox* chkMaxBlack = nullptr;
  // The numbered totalInkCoverageWidget fields are rows of the black-generation panel: 7 holds
  // intelligent black, 5 the start, 2 the maximum, 3 the curve and 4 the width. The one without a
  // number holds the total ink slider.
  QWidget* totalInkCoverageWidget_7 = nullptr;
  QLabel* lblIntelligentBlack = nullptr;
  QCheckBox* chkIntelligentBlack = nullptr;
  QWidget* totalInkCoverageWidget_5 = nullptr;
  QLabel* labelBlackStart = nullptr;
  TobrenStyleSliderWidget* sliderBlackStart = nullptr;
  QLabel* label_5 = nullptr;
  QWidget* totalInkCoverageWidget_2 = nullptr;
  QLabel* label_35 = nullptr;
  // The spelling is part of the binding: the page's slot is on_sliderMaxiumBlack_dataChanged.
  TobrenStyleSliderWidget* sliderMaxiumBlack = nullptr;
  QLabel* label_6 = nullptr;
  QWidget* totalInkCoverageWidget_3 = nullptr;
  QLabel* labelBlackCurve = nullptr;
  QComboBox* cbBlackCurve = nullptr;
  QWidget* totalInkCoverageWidget_4 = nullptr;
  QLabel* label_37 = nullptr;
  TobrenStyleSliderWidget* sliderBlackWidth = nullptr;
  QFrame* line_7 = nullptr;
  QPushButton* generalSettingsButton = nullptr;
  QWidget* preferencesWidget = nullptr;
  QLabel* label_24 = nullptr;
  QComboBox* cbTableSize = nullptr;
  QLabel* _tableSizeWarningIcon = nullptr;
  QLabel* _tableSizeWarningLabel = nullptr;
  QWidget* widgetVersion = nullptr;
  QLabel* label_11 = nullptr;
  QComboBox* cbVersion = nullptr;
  QWidget* widgetColorMapping = nullptr;
  QLabel* label_23 = nullptr;
  QComboBox* cbColorMapping = nullptr;
  QWidget* totalInkCoverageWidget = nullptr;
  QLabel* label_34 = nullptr;
  TobrenStyleSliderWidget* sliderTotalInkCoverage = nullptr;
  QLabel* label_3 = nullptr;
  QFrame* line_6 = nullptr;
  QPushButton* btnColorPurity = nullptr;
  QWidget* colorButtonsWidget = nullptr;
  QPushButton* btnBlack = nullptr;
  QPushButton* btnCyan = nullptr;
  QPushButton* btnMagenta = nullptr;
  QPushButton* btnYellow = nullptr;
  QPushButton* btnRed = nullptr;
  QPushButton* btnGreen = nullptr;
  QPushButton* btnBlue = nullptr;
  QWidget* widgetColorPurity = nullptr;
  QLabel* lblPreserveChannel = nullptr;
  QCheckBox* chkPreserveColor = nullptr;
  QWidget* widgetSpreadColor = nullptr;
  QWidget* widgetPreservationMapping = nullptr;
  QLabel* lblSolidInkMapping = nullptr;
  QComboBox* cbSolidInkMapping = nullptr;
  QWidget* widgetSpreadAlongColor = nullptr;
  QLabel* lblToneRange = nullptr;
  TobrenStyleSliderWidget* sliderColorRange = nullptr;
  QLabel* lblTonePercent = nullptr;
  QWidget* widgetSpreadAwayColor = nullptr;
  QLabel* lblColorRange = nullptr;
  TobrenStyleSliderWidget* sliderToneRange = nullptr;
  QLabel* lblColorPercent = nullptr;
  QWidget* _curveWidget = nullptr;
  QWidget* widget_5 = nullptr;
  QLabel* _inkCurveImageLabel = nullptr;
  QLabel* _inkCurveLabel = nullptr;
  // The frame around the curve; widget_6 lies inside it.
  QWidget* widget = nullptr;
  QWidget* widget_6 = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidgetCurve = nullptr;
};

namespace Ui {
class LinkProfileSettingsForm : public Ui_LinkProfileSettingsForm {};
}  // namespace Ui
