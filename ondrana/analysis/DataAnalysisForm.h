/*
 * Builds the whole data-analysis page in code: a left column of fixed width with titles, criteria
 * and seventeen statistics rows, and a right area with a two-page view, patch texts and buttons.
 * setupUi is the entry point: it creates the left column, then the right area, then sets the texts
 * and finally binds the page's slots by object name. Small static helpers create, name, style and
 * lay out the controls, and the members keep pointers to the results. Qt's parent-child tree owns
 * the widgets. The object names also select the rules of the right area's style sheet, so a name
 * cannot be changed in one place alone.
 */
#pragma once
// The data-analysis page's form, written in code in the shape a form compiler
// would produce: setupUi builds the controls under the object names the
// page's slots are bound by, and retranslateUi sets the translatable texts in
// the "DataAnalysisForm" context. Style words go into the style-sheet
// property, help keys into What's-This.

#include "widgets/ElidingLabel.h"
#include "widgets/KvShrinkWidget.h"
#include "common/Pictures.h"
#include "analysis/MeasurementDetailControl.h"
#include "widgets/TobrenStyleSliderWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

// Every pointer is null until setupUi has run, and becomes dangling when the form widget is
// destroyed. The class deletes nothing itself. It is no QObject, so it can be a plain member or
// base of the page.
class DataAnalysisForm {
 public:
  // ---- left column
  QWidget* _containerWidget2 = nullptr;
  QLabel* lblDataAnalysisIcon = nullptr;
  // Created as an ElidingLabel but held as a QLabel, so only the QLabel interface can be reached
  // through this pointer. The same goes for _referenceFileLbl.
  QLabel* _pageTitleLbl = nullptr;
  QFrame* line_a = nullptr;
  QLabel* label_6 = nullptr;
  // The data set panel and _refMeasurementWidget are separate widgets with a grid each, so either
  // can be shown without the other.
  QWidget* _dataCompareSelectorWidget = nullptr;
  QLabel* label_2 = nullptr;
  QLabel* _dataSetALabel = nullptr;
  QLabel* label_3 = nullptr;
  QLabel* _dataSetBLabel = nullptr;
  QWidget* _refMeasurementWidget = nullptr;
  QLabel* refLbl = nullptr;
  QLabel* _referenceFileLbl = nullptr;
  QLabel* measLbl = nullptr;
  QLabel* _measurementCompleteLbl = nullptr;
  // An empty place in the column. The form gives it no layout and no content, so whoever puts a
  // widget in has to supply the layout as well.
  QWidget* _criteriaWidgetContainer = nullptr;
  QWidget* testCriteriaWidget = nullptr;
  QFrame* line = nullptr;
  QLabel* testCriteriaLabel = nullptr;
  QComboBox* _cbTestCriteria = nullptr;
  QLabel* japanTestCriteriaLabel = nullptr;
  QWidget* deltaESelectorWidget = nullptr;
  QFrame* line_b = nullptr;
  QLabel* label_12 = nullptr;
  QComboBox* _cbxQADeltaE = nullptr;
  // Holds just the two threshold lines, apart from the formula box, so that they can be folded
  // while the formula stays visible.
  KvShrinkWidget* _deltaESettingsWidget = nullptr;
  QLabel* _aveargeDeltaEThresholdLabel = nullptr;
  TobrenStyleSliderWidget* _aveargeDeltaEThresholdSlider = nullptr;
  QLabel* _maxDeltaEThresholdLabel = nullptr;
  TobrenStyleSliderWidget* _maxDeltaEThresholdSlider = nullptr;
  QFrame* line_d = nullptr;
  QLabel* measuredPatchesHdrLbl = nullptr;
  // Has its own widget so that the tolerance heading can be hidden without the heading of the
  // measured values.
  QWidget* _toleranceHdrWidget = nullptr;
  QLabel* _toleranceLabel = nullptr;
  QLabel* label_7 = nullptr;

  // ---- statistics rows, slots 1 to 17
  QWidget* _deltaELine1LineWidget = nullptr;
  // The slots follow the order of the rows on screen: 1 to 7 are the ΔE lines, 8 to 10 the maxima,
  // 11 and 12 ΔH, 13 and 14 ΔCh, 15 to 17 the standard deviations. Each row has four labels for
  // caption, value, tolerance and mark.
  QLabel *_deltaELabelLine1 = nullptr, *_deltaELine1ValLbl = nullptr, *_deltaELine1TolLbl = nullptr,
         *_deltaELine1TestLbl = nullptr;
  // Encloses slots 2, 3 and 4, so hiding it removes all three, whatever the state of the single
  // row widgets. Slots 1 and 5 to 7 stand directly in the column.
  QWidget* _deltaEExtraStatWidget = nullptr;
  QWidget* _deltaELine2Frame = nullptr;
  QLabel *_deltaELabelLine2 = nullptr, *_deltaELine2ValLbl = nullptr, *_deltaELine2TolLbl = nullptr,
         *_deltaELine2TestLbl = nullptr;
  QWidget* _deltaELine3Frame = nullptr;
  QLabel *_deltaELabelLine3 = nullptr, *_deltaELine3ValLbl = nullptr, *_deltaELine3TolLbl = nullptr,
         *_deltaELine3TestLbl = nullptr;
  QWidget* _deltaELine4Frame = nullptr;
  QLabel *_deltaELabelLine4 = nullptr, *_deltaELine4ValLbl = nullptr, *_deltaELine4TolLbl = nullptr,
         *_deltaELine4TestLbl = nullptr;
  QWidget* _deltaELine5Widget = nullptr;
  QLabel *_deltaELine5Label = nullptr, *_deltaELine5ValLbl = nullptr, *_deltaELine5TolLbl = nullptr,
         *_deltaELine5TestLbl = nullptr;
  QWidget* _deltaELine6Widget = nullptr;
  QLabel *_deltaELine6Label = nullptr, *_deltaELine6ValLbl = nullptr, *_deltaELine6TolLbl = nullptr,
         *_deltaELine6TestLbl = nullptr;
  QWidget* _deltaELine7Widget = nullptr;
  QLabel *_deltaELine7Label = nullptr, *_deltaELine7ValLbl = nullptr, *_deltaELine7TolLbl = nullptr,
         *_deltaELine7TestLbl = nullptr;
  // Encloses slots 8 to 10. It has no heading of its own and continues the ΔE results above it.
  QWidget* _maxDeltaEGrpWidget = nullptr;
  QWidget* _maxDeltaELine1Widget = nullptr;
  QLabel *_maxDeltaELine1Label = nullptr, *_maxDeltaELine1ValLbl = nullptr, *_maxDeltaELine1TolLbl = nullptr,
         *_maxDeltaELine1TestLbl = nullptr;
  QWidget* _maxDeltaELine2Widget = nullptr;
  QLabel *_maxDeltaELine2Label = nullptr, *_maxDeltaELine2ValLbl = nullptr, *_maxDeltaELine2TolLbl = nullptr,
         *_maxDeltaELine2TestLbl = nullptr;
  QWidget* _maxDeltaELine3Widget = nullptr;
  QLabel *_maxDeltaELine3Label = nullptr, *_maxDeltaELine3ValLbl = nullptr, *_maxDeltaELine3TolLbl = nullptr,
         *_maxDeltaELine3TestLbl = nullptr;
  // Encloses the heading and slots 11 and 12, so hiding it removes the heading together with its
  // rows.
  QWidget* _deltaHExtraStatWidget = nullptr;
  QLabel* labelForAvgDH = nullptr;
  QWidget* _deltaHLine1Widget = nullptr;
  QLabel *_deltaHLine1Label = nullptr, *_deltaHLine1ValLbl = nullptr, *_deltaHLine1TolLbl = nullptr,
         *_deltaHLine1TestLbl = nullptr;
  QWidget* _deltaHLine2Widget = nullptr;
  QLabel *_deltaHLine2Label = nullptr, *_deltaHLine2ValLbl = nullptr, *_deltaHLine2TolLbl = nullptr,
         *_deltaHLine2TestLbl = nullptr;
  QWidget* _deltaCLayoutWidget = nullptr;
  // The heading of the ΔCh group. The object name is "label" too, and the static helpers use the
  // same word for their parameters, which are unrelated to this member.
  QLabel* label = nullptr;
  // The row widgets are spelled with "Ch" and the labels inside them with "C"; the object names
  // follow the same spelling, so a search for one form misses the other.
  QWidget* _deltaChLine1Widget = nullptr;
  QLabel *_deltaCLine1Label = nullptr, *_deltaCLine1ValLbl = nullptr, *_deltaCLine1TolLbl = nullptr,
         *_deltaCLine1TestLbl = nullptr;
  QWidget* _deltaChLine2Widget = nullptr;
  QLabel *_deltaCLine2Label = nullptr, *_deltaCLine2ValLbl = nullptr, *_deltaCLine2TolLbl = nullptr,
         *_deltaCLine2TestLbl = nullptr;
  QWidget* _stdDevGroupWidget = nullptr;
  QLabel* label_15 = nullptr;
  QWidget* _stdDevAllResults = nullptr;
  // Slot 15. The last two labels are the tolerance and the mark of this row, although their names
  // speak of the outer gamut; the endings _5 and _6 belong to slots 16 and 17 in the same way.
  QLabel *_sdevLabelLine1 = nullptr, *_sigmaTotalValLabel = nullptr, *_avgDeltaEOuterGamutTolLbl_4 = nullptr,
         *_avgDeltaEOuterGamutTestLbl_4 = nullptr;
  // Slots 16 and 17 share this widget and have no row widgets of their own. To hide just one of
  // them, its four labels have to be hidden one by one.
  QWidget* _stdDev9010Widget = nullptr;
  QLabel *_sigmaBest90Label = nullptr, *_sigmaBest90ValLabel = nullptr, *_avgDeltaEOuterGamutTolLbl_5 = nullptr,
         *_avgDeltaEOuterGamutTestLbl_5 = nullptr;
  QLabel *_sigmaWorst10Label = nullptr, *_sigmaWorst10ValLabel = nullptr, *_avgDeltaEOuterGamutTolLbl_6 = nullptr,
         *_avgDeltaEOuterGamutTestLbl_6 = nullptr;
  QFrame* line_c = nullptr;
  QWidget* calibrationWarningWidget = nullptr;
  QLabel* _KvGAwarningImageLabel = nullptr;
  QLabel* _KvGAwarningLabel = nullptr;

  // ---- right area
  QWidget* _containerWidget1 = nullptr;
  QFrame* widget = nullptr;
  // Index 0 is the detail table and index 1 the graphics view, given by the order in which
  // setupRightArea adds the pages.
  QStackedWidget* _dataViewStackedWidget = nullptr;
  QWidget* _dataViewStackedWidgetPage1 = nullptr;
  MeasurementDetailControl* _measurementDetailControl = nullptr;
  QWidget* _dataViewStackedWidgetPage2 = nullptr;
  QGraphicsView* _graphicsView = nullptr;
  QLabel* _currentPatchDataLeft = nullptr;
  QLabel* _currentPatchDataRight = nullptr;
  QWidget* widget_2 = nullptr;
  QPushButton* _AnalyzeButton = nullptr;
  QPushButton* btnSaveReport = nullptr;
  QPushButton* btnAddToTrending = nullptr;
  QPushButton* btnIDEAlliance = nullptr;

  // Meant to run once per form: a second run would create a second set of widgets and find the
  // form's layout already taken. The argument is the page itself, which becomes the ancestor of
  // everything built here.
  void setupUi(QWidget* DataAnalysisForm) {
    // A name the page has given itself beforehand is kept.
    if (DataAnalysisForm->objectName().isEmpty())
      DataAnalysisForm->setObjectName(QStringLiteral("DataAnalysisForm"));
    DataAnalysisForm->resize(947, 920);
    DataAnalysisForm->setMouseTracking(true);
    formStyle(DataAnalysisForm, "setuppage");
    auto* outer = new QHBoxLayout(DataAnalysisForm);
    outer->setContentsMargins(9, 10, 5, 0);
    outer->setSpacing(5);

    setupLeftColumn(DataAnalysisForm);
    outer->addWidget(_containerWidget2);
    setupRightArea(DataAnalysisForm);
    // The stretch of 1 gives the right area all width beyond the fixed left column. At the initial
    // width of 947 that is 947 - 9 - 5 - 5 - 450 = 478 pixels, as far as its contents allow it.
    outer->addWidget(_containerWidget1, 1);

    // Uses nearly all of the label and button pointers without checking them, so both halves of
    // the page must exist by now. It also fills the test criteria box, and doing so before the
    // slots are bound keeps the page from reacting to it.
    retranslateUi(DataAnalysisForm);
    // Starts with the graphics view; the detail table is index 0.
    _dataViewStackedWidget->setCurrentIndex(1);
    // Searches the form's descendants for slots of the pattern on_<object name>_<signal>. It has
    // to be last, as a control added later would not be connected.
    QMetaObject::connectSlotsByName(DataAnalysisForm);
  }

  // Can be called again after a change of language, but it resets more than captions: values,
  // tolerances, marks, title and warning return to their initial texts and the test criteria to
  // the first entry. The page then has to write its results again.
  void retranslateUi(QWidget* DataAnalysisForm) {
    DataAnalysisForm->setWindowTitle(tr("Form"));
    _pageTitleLbl->setText(tr("Data compare tool"));
    label_6->setText(tr("Data Set"));
    label_2->setText(tr("Data set A:"));
    label_3->setText(tr("Data set B:"));
    refLbl->setText(tr("Reference:"));
    measLbl->setText(tr("Measurement:"));
    testCriteriaLabel->setText(tr("Test Criteria"));
    // Without this, each further call would append the two entries again. Once the slots are
    // bound, clearing and refilling changes the current index to -1 and back to 0, and each change
    // is signalled.
    _cbTestCriteria->clear();
    _cbTestCriteria->addItem(tr("ISO 16247-7-2016"));
    _cbTestCriteria->addItem(tr("ISO 16247-8-2021"));
    _cbTestCriteria->setCurrentIndex(0);
    japanTestCriteriaLabel->setText(tr("TextLabel"));
    label_12->setText(tr("\u2206E Type"));
    _aveargeDeltaEThresholdLabel->setText(tr("Average  \u2206E Threshold:"));
    _maxDeltaEThresholdLabel->setText(tr("Maximum \u2206E Threshold:"));
    measuredPatchesHdrLbl->setText(tr("Measured (Colors)"));
    _toleranceLabel->setText(tr("Tolerance"));
    label_7->setText(tr("\u2206E results"));
    labelForAvgDH->setText(tr("\u2206H results"));
    label->setText(tr("\u2206Ch results"));
    label_15->setText(tr("Standard deviation results"));
    // One line per statistics row in slot order, pairing the labels with their initial texts. The
    // table copies the pointers as they are at this moment, so it must be built inside the call
    // and after the labels exist.
    const struct {
      QLabel *label, *value, *tolerance, *mark;
      const char *labelText, *toleranceText, *markText;
    } rows[] = {
        {_deltaELabelLine1, _deltaELine1ValLbl, _deltaELine1TolLbl, _deltaELine1TestLbl, "dE Line1", "N/A", ""},
        {_deltaELabelLine2, _deltaELine2ValLbl, _deltaELine2TolLbl, _deltaELine2TestLbl, "dE Line2", "N/A", ""},
        {_deltaELabelLine3, _deltaELine3ValLbl, _deltaELine3TolLbl, _deltaELine3TestLbl, "dE Line3", "N/A", ""},
        {_deltaELabelLine4, _deltaELine4ValLbl, _deltaELine4TolLbl, _deltaELine4TestLbl, "dE Line4", "N/A", ""},
        {_deltaELine5Label, _deltaELine5ValLbl, _deltaELine5TolLbl, _deltaELine5TestLbl, "dE Line 5", "-", "-"},
        {_deltaELine6Label, _deltaELine6ValLbl, _deltaELine6TolLbl, _deltaELine6TestLbl, "dE Line6", "-", "-"},
        {_deltaELine7Label, _deltaELine7ValLbl, _deltaELine7TolLbl, _deltaELine7TestLbl, "dE Line7", "N/A", "-"},
        {_maxDeltaELine1Label, _maxDeltaELine1ValLbl, _maxDeltaELine1TolLbl, _maxDeltaELine1TestLbl, "max dE Line 1",
         "N/A", ""},
        {_maxDeltaELine2Label, _maxDeltaELine2ValLbl, _maxDeltaELine2TolLbl, _maxDeltaELine2TestLbl, "max dE Line 2",
         "-", "-"},
        {_maxDeltaELine3Label, _maxDeltaELine3ValLbl, _maxDeltaELine3TolLbl, _maxDeltaELine3TestLbl, "max dE Line 3",
         "N/A", ""},
        {_deltaHLine1Label, _deltaHLine1ValLbl, _deltaHLine1TolLbl, _deltaHLine1TestLbl, "dH LIne 1", "N/A", "-"},
        {_deltaHLine2Label, _deltaHLine2ValLbl, _deltaHLine2TolLbl, _deltaHLine2TestLbl, "dH Line 2", "N/A", ""},
        {_deltaCLine1Label, _deltaCLine1ValLbl, _deltaCLine1TolLbl, _deltaCLine1TestLbl, "dC LIne 1", "N/A", "-"},
        {_deltaCLine2Label, _deltaCLine2ValLbl, _deltaCLine2TolLbl, _deltaCLine2TestLbl, "dC Line 2", "N/A", "-"},
        {_sdevLabelLine1, _sigmaTotalValLabel, _avgDeltaEOuterGamutTolLbl_4, _avgDeltaEOuterGamutTestLbl_4, "All:", "-",
         "-"},
        {_sigmaBest90Label, _sigmaBest90ValLabel, _avgDeltaEOuterGamutTolLbl_5, _avgDeltaEOuterGamutTestLbl_5,
         "Of the lowest 90%:", "-", "-"},
        {_sigmaWorst10Label, _sigmaWorst10ValLabel, _avgDeltaEOuterGamutTolLbl_6, _avgDeltaEOuterGamutTestLbl_6,
         "Of the highest 10%:", "-", "-"},
    };
    // Each value starts as "N/A", so only the caption, tolerance and mark texts need a column in
    // the table.
    for (const auto& row : rows) {
      row.label->setText(tr(row.labelText));
      row.value->setText(tr("N/A"));
      row.tolerance->setText(tr(row.toleranceText));
      row.mark->setText(tr(row.markText));
    }
    _KvGAwarningLabel->setText(tr("<calibration warning>"));
    _AnalyzeButton->setText(tr("Analyze"));
    btnSaveReport->setText(tr("Save report..."));
    btnAddToTrending->setText(tr("Add to Trending"));
    btnIDEAlliance->setText(tr("ICMXL..."));
  }

  // The style of the detail table and of every scroll bar of the right area.
  static QString rightAreaStyleSheet() {
    return QStringLiteral(
        "QHeaderView::section#_measurementDetailControl, #_measurementDetailControl QHeaderView::section {"
        " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(112, 112, 112, 255),"
        " stop:0.49 rgba(44, 44, 44, 255), stop:0.5 rgba(0, 0, 0, 255));"
        " color: rgb(200, 200, 200); border: none; font: bold 8pt \"Arial\"; }\n"
        "QTreeView#_measurementDetailControl { background-color: black; color: rgb(220, 220, 220); border: none;"
        " show-decoration-selected: 1; }\n"
        "QTreeView#_measurementDetailControl::item { border-bottom: 1px solid rgb(73, 73, 73);"
        " border-top: 1px solid transparent; border-left: 1px solid transparent;"
        " border-right: 1px solid transparent; background-color: black; color: rgb(220, 220, 220);"
        " font: 8pt \"Arial\"; }\n"
        "QTreeView#_measurementDetailControl::item:selected:active,"
        " QTreeView#_measurementDetailControl::item:selected:!active {"
        " background-color: rgb(77, 77, 77); color: rgb(220, 220, 220); }\n"
        "#_measurementDetailControl QWidget { background-color: black; }\n"
        "QScrollBar:vertical { background-image: url(:/scroll-background-vertical.png); width: 18px;"
        " margin: 20px 0px 20px 0px; }\n"
        "QScrollBar::handle:vertical { border-image: url(:/scroll-selector-vertical.png) 9 0 9 0;"
        " min-height: 20px; width: 18px; }\n"
        "QScrollBar::add-line:vertical { image: url(:/scroll-button-bottom.png); height: 28px;"
        " subcontrol-position: bottom; subcontrol-origin: margin; }\n"
        "QScrollBar::sub-line:vertical { image: url(:/scroll-button-top.png); height: 28px;"
        " subcontrol-position: top; subcontrol-origin: margin; }\n"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }\n"
        "QScrollBar:horizontal { background-image: url(:/scroll-background-horizontal.png); height: 18px;"
        " margin: 0px 20px 0px 20px; }\n"
        "QScrollBar::handle:horizontal { border-image: url(:/scroll-selector-horizontal.png) 0 9 0 9;"
        " min-width: 20px; height: 18px; }\n"
        "QScrollBar::add-line:horizontal { image: url(:/scroll-button-left.png); width: 28px;"
        " subcontrol-position: left; subcontrol-origin: margin; }\n"
        "QScrollBar::sub-line:horizontal { image: url(:/scroll-button-right.png); width: 28px;"
        " subcontrol-position: right; subcontrol-origin: margin; }\n"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }\n");
  }

 private:
  // Replaces the tr() a QObject would offer and fixes the context. Translations are found only if
  // they are stored under exactly this context name.
  static QString tr(const char* text) { return QCoreApplication::translate("DataAnalysisForm", text); }

  // Creates a control whose parent owns it and gives it its object name in the same step, so that
  // none is left without the name that slots and style rules look for. With a null parent the
  // caller has to hand the widget to an owner, as is done for the two stack pages.
  template <class W>
  static W* make(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
  }
  // The argument is a style word and not CSS. It replaces whatever style sheet the widget had.
  static void formStyle(QWidget* w, const char* keyword) { w->setStyleSheet(QString::fromLatin1(keyword)); }
  // Mouse tracking goes with the help key so that the control receives move events even while no
  // button is pressed.
  static void help(QWidget* w, const char* key) {
    w->setWhatsThis(QString::fromLatin1(key));
    w->setMouseTracking(true);
  }
  // A minimum height of 0 means that none is set and the frame keeps its natural height.
  static QFrame* separator(QWidget* parent, const char* name, int minimumHeight = 0) {
    auto* f = make<QFrame>(parent, name);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    if (minimumHeight) f->setMinimumHeight(minimumHeight);
    formStyle(f, "imageline");
    return f;
  }
  // A caption of the data-set and reference panels and the ΔE row.
  static QLabel* caption(QWidget* parent, const char* name, int width, const char* helpKey) {
    // The fixed width lines up the captions of a panel. The height may grow from 24 to 48, which
    // leaves room for a long translation to wrap onto a second line.
    auto* l = make<QLabel>(parent, name);
    l->setFixedWidth(width);
    l->setMinimumHeight(24);
    l->setMaximumHeight(48);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setWordWrap(true);
    // Null stands for no help key; mouse tracking then stays off as well.
    if (helpKey) help(l, helpKey);
    return l;
  }
  // Installs the layout on the widget, so the widget must not have one yet. With spacing at 0, the
  // gaps are exactly those the caller adds.
  static QHBoxLayout* row(QWidget* w, int left, int top, int right, int bottom) {
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(left, top, right, bottom);
    layout->setSpacing(0);
    return layout;
  }

  // How far the help key reaches within a statistics row: nowhere, caption and value, or all four
  // labels. With HelpNone the key is never read and may be null.
  enum RowHelp { HelpNone, HelpLabelValue, HelpAll };
  // One statistics row: label, value, tolerance and pass mark in a line.
  static void statisticsLine(QHBoxLayout* layout, QWidget* parent, QLabel** label, const char* labelName,
                             QLabel** value, const char* valueName, QLabel** tolerance, const char* toleranceName,
                             QLabel** mark, const char* markName, const char* helpKey, RowHelp helpWhere,
                             bool centredMark) {
    // Wide enough for the longest caption of the print standards on one line
    // ("Composite Grays - Max:"); a longer one wraps to a second line.
    *label = make<QLabel>(parent, labelName);
    (*label)->setFixedWidth(210);
    (*label)->setMinimumHeight(18);
    (*label)->setMaximumHeight(36);
    (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (*label)->setWordWrap(true);
    *value = make<QLabel>(parent, valueName);
    (*value)->setFixedSize(105, 18);
    // Value and tolerance have fixed sizes, so a longer number does not push the columns to the
    // right of it out of line.
    formStyle(*value, "datalabel");
    *tolerance = make<QLabel>(parent, toleranceName);
    (*tolerance)->setFixedSize(60, 18);
    formStyle(*tolerance, "datalabel");
    *mark = make<QLabel>(parent, markName);
    (*mark)->setFixedSize(13, 13);
    // Otherwise the label keeps Qt's default of left-aligned and vertically centred. Centring
    // shows only when the content is smaller than the 13 pixel square.
    if (centredMark) (*mark)->setAlignment(Qt::AlignCenter);
    // The two outer conditions build on each other: caption and value get the key in both
    // remaining modes, tolerance and mark only with HelpAll.
    if (helpWhere != HelpNone) {
      help(*label, helpKey);
      help(*value, helpKey);
      if (helpWhere == HelpAll) {
        help(*tolerance, helpKey);
        help(*mark, helpKey);
      }
    }
    // The fixed parts add up to 210 + 10 + 105 + 25 + 60 + 20 + 13 = 443 pixels, 7 less than the
    // left column. Values therefore start at 220 and tolerances at 350 in each row. Widening one
    // part by more than 7 needs a wider column, and a change of the first two also has to be
    // carried over to the headings above the rows.
    layout->addWidget(*label);
    layout->addSpacing(10);
    layout->addWidget(*value);
    layout->addSpacing(25);
    layout->addWidget(*tolerance);
    layout->addSpacing(20);
    layout->addWidget(*mark);
    // Takes up what is left, so that the gaps before it keep their size and the columns stay in
    // line between rows.
    layout->addStretch();
  }
  // Puts the four labels into a container of their own, so that a row can be hidden as a whole and
  // the rows below move up. The parent should be the widget that carries the layout passed as
  // "into". The double pointers are the addresses of the members that receive the new labels.
  static QWidget* statisticsRow(QWidget* parent, QVBoxLayout* into, const char* containerName, QLabel** label,
                                const char* labelName, QLabel** value, const char* valueName, QLabel** tolerance,
                                const char* toleranceName, QLabel** mark, const char* markName, const char* helpKey,
                                RowHelp helpWhere, bool centredMark) {
    auto* container = make<QWidget>(parent, containerName);
    // row() gives the container its layout with no margins or spacing, on which the column
    // positions in statisticsLine rely.
    statisticsLine(row(container, 0, 0, 0, 0), container, label, labelName, value, valueName, tolerance,
                   toleranceName, mark, markName, helpKey, helpWhere, centredMark);
    into->addWidget(container);
    return container;
  }
  // Like row() but vertical: it also installs the layout, so it may be called once per widget.
  // There are no side margins, which keeps nested groups in line with the rows directly in the
  // column.
  static QVBoxLayout* group(QWidget* w, int top = 0, int bottom = 0) {
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, top, 0, bottom);
    layout->setSpacing(0);
    return layout;
  }
  // The holder is a bare layout without a widget, so the heading disappears only with its parent
  // or when the label itself is hidden.
  static QLabel* groupHeader(QWidget* parent, QVBoxLayout* into, const char* name, const char* helpKey) {
    auto* holder = new QHBoxLayout;
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addSpacing(15);
    auto* l = make<QLabel>(parent, name);
    // As wide as its title needs ("Standard deviation results" in bold).
    l->setMinimumWidth(162);
    formStyle(l, "noneexpandablebutton");
    if (helpKey) help(l, helpKey);
    holder->addWidget(l);
    holder->addStretch();
    into->addLayout(holder);
    return l;
  }

  // The order of the addWidget and addLayout calls is the order on screen from top to bottom.
  // Nested layouts that set no spacing take over the 0 of the column.
  void setupLeftColumn(QWidget* form) {
    _containerWidget2 = make<QWidget>(form, "_containerWidget2");
    // Both minimum and maximum width, so resizing the window changes only the right area. The
    // statistics rows are measured to fit into it.
    _containerWidget2->setFixedWidth(450);
    auto* column = group(_containerWidget2);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    lblDataAnalysisIcon = make<QLabel>(_containerWidget2, "lblDataAnalysisIcon");
    lblDataAnalysisIcon->setFixedSize(20, 20);
    // Scales the picture to the label's 20 by 20 pixels, whatever size it has in the resources.
    lblDataAnalysisIcon->setScaledContents(true);
    lblDataAnalysisIcon->setPixmap(pictures::pixmap(QStringLiteral(":/IconQAReport.png")));
    // Wedge and reference names can be longer than the column: cut, with the
    // whole name as tool tip.
    _pageTitleLbl = make<ElidingLabel>(_containerWidget2, "_pageTitleLbl");
    _pageTitleLbl->setFixedHeight(26);
    formStyle(_pageTitleLbl, "headline");
    titleRow->addWidget(lblDataAnalysisIcon);
    // The stretch gives the title all the width that remains beside the icon, and so as much of
    // the name as possible before it is cut.
    titleRow->addWidget(_pageTitleLbl, 1);
    column->addLayout(titleRow);
    // The assignment yields the new frame, so the member is set and the line is added in one step.
    // The other separators are handled the same way.
    column->addWidget(line_a = separator(_containerWidget2, "line_a", 10));

    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addSpacing(15);
    // Belongs directly to the column and not to one of the two panels below, so it remains in
    // place when either of them is hidden.
    label_6 = make<QLabel>(_containerWidget2, "label_6");
    label_6->setFixedHeight(24);
    formStyle(label_6, "noneexpandablebutton");
    help(label_6, "dataset");
    headerRow->addWidget(label_6);
    headerRow->addStretch();
    column->addLayout(headerRow);

    // Captions in column 0 and names in column 1. The fixed caption width of 180 plus the spacing
    // of 7 puts the names at 187.
    _dataCompareSelectorWidget = make<QWidget>(_containerWidget2, "_dataCompareSelectorWidget");
    auto* dataSets = new QGridLayout(_dataCompareSelectorWidget);
    dataSets->setContentsMargins(0, 0, 7, 7);
    dataSets->setHorizontalSpacing(7);
    label_2 = caption(_dataCompareSelectorWidget, "label_2", 180, "dataset");
    _dataSetALabel = make<QLabel>(_dataCompareSelectorWidget, "_dataSetALabel");
    label_3 = caption(_dataCompareSelectorWidget, "label_3", 180, "dataset");
    _dataSetBLabel = make<QLabel>(_dataCompareSelectorWidget, "_dataSetBLabel");
    dataSets->addWidget(label_2, 0, 0);
    dataSets->addWidget(_dataSetALabel, 0, 1);
    dataSets->addWidget(label_3, 1, 0);
    dataSets->addWidget(_dataSetBLabel, 1, 1);
    column->addWidget(_dataCompareSelectorWidget);

    // Built like the data set panel but with a spacing of 20, so the texts of the second column
    // begin at 200.
    _refMeasurementWidget = make<QWidget>(_containerWidget2, "_refMeasurementWidget");
    auto* reference = new QGridLayout(_refMeasurementWidget);
    reference->setContentsMargins(0, 0, 0, 0);
    reference->setHorizontalSpacing(20);
    refLbl = caption(_refMeasurementWidget, "refLbl", 180, "referencedataanalysis");
    // A reference name may not fit beside its caption, which is why this is an eliding label while
    // the measurement text below uses a normal one.
    _referenceFileLbl = make<ElidingLabel>(_refMeasurementWidget, "_referenceFileLbl");
    formStyle(_referenceFileLbl, "datalabel");
    help(_referenceFileLbl, "referencedataanalysis");
    measLbl = caption(_refMeasurementWidget, "measLbl", 180, "measurementdataanalysis");
    _measurementCompleteLbl = make<QLabel>(_refMeasurementWidget, "_measurementCompleteLbl");
    formStyle(_measurementCompleteLbl, "datalabel");
    help(_measurementCompleteLbl, "measurementdataanalysis");
    reference->addWidget(refLbl, 0, 0);
    reference->addWidget(_referenceFileLbl, 0, 1);
    reference->addWidget(measLbl, 1, 0);
    reference->addWidget(_measurementCompleteLbl, 1, 1);
    column->addWidget(_refMeasurementWidget);

    _criteriaWidgetContainer = make<QWidget>(_containerWidget2, "_criteriaWidgetContainer");
    column->addWidget(_criteriaWidgetContainer);

    testCriteriaWidget = make<QWidget>(_containerWidget2, "testCriteriaWidget");
    auto* testCriteria = group(testCriteriaWidget);
    // The separator is part of the panel, so hiding the panel leaves no stray line behind. The ΔE
    // selector below is built the same way.
    testCriteria->addWidget(line = separator(testCriteriaWidget, "line"));
    auto* testRow = new QHBoxLayout;
    testRow->setContentsMargins(0, 3, 0, 3);
    testRow->addSpacing(15);
    testCriteriaLabel = make<QLabel>(testCriteriaWidget, "testCriteriaLabel");
    testCriteriaLabel->setFixedSize(162, 24);
    testRow->addWidget(testCriteriaLabel);
    testRow->addSpacing(30);
    // The combo box and the label after it sit side by side in one row. Both are visible as built,
    // and it is up to the page which of them to show.
    _cbTestCriteria = make<QComboBox>(testCriteriaWidget, "_cbTestCriteria");
    testRow->addWidget(_cbTestCriteria);
    japanTestCriteriaLabel = make<QLabel>(testCriteriaWidget, "japanTestCriteriaLabel");
    testRow->addWidget(japanTestCriteriaLabel);
    testRow->addStretch();
    testCriteria->addLayout(testRow);
    column->addWidget(testCriteriaWidget);

    deltaESelectorWidget = make<QWidget>(_containerWidget2, "deltaESelectorWidget");
    deltaESelectorWidget->setMinimumHeight(40);
    auto* deltaE = group(deltaESelectorWidget);
    deltaE->addWidget(line_b = separator(deltaESelectorWidget, "line_b", 10));
    auto* typeRow = new QHBoxLayout;
    typeRow->setContentsMargins(0, 0, 0, 3);
    typeRow->addSpacing(15);
    label_12 = caption(deltaESelectorWidget, "label_12", 162, "deltaEtype");
    // caption() aligns to the right, but here the label serves as a heading on the left edge, so
    // the alignment is set again afterwards.
    label_12->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    formStyle(label_12, "noneexpandablebutton");
    typeRow->addWidget(label_12);
    typeRow->addSpacing(30);
    // Starts at 15 + 162 + 30 = 207 pixels, exactly like the test criteria box. The three numbers
    // have to change in both rows for the boxes to stay in line.
    _cbxQADeltaE = make<QComboBox>(deltaESelectorWidget, "_cbxQADeltaE");
    typeRow->addWidget(_cbxQADeltaE);
    typeRow->addStretch();
    deltaE->addLayout(typeRow);
    _deltaESettingsWidget = make<KvShrinkWidget>(deltaESelectorWidget, "_deltaESettingsWidget");
    // The bottom margin of 3 lies inside the folding widget, so it belongs to the part that is
    // folded and not to the row above.
    auto* thresholds = group(_deltaESettingsWidget, 0, 3);
    // Builds one caption and slider line and stores both through the addresses of the members. Its
    // parts take 180 + 7 + 232 = 419 of the 450 pixels. Strong focus lets the slider be reached by
    // the Tab key as well as by a click.
    auto thresholdRow = [&](QLabel** label, const char* labelName, TobrenStyleSliderWidget** slider,
                            const char* sliderName, const char* helpKey) {
      auto* line = new QHBoxLayout;
      line->setContentsMargins(0, 0, 0, 0);
      *label = caption(_deltaESettingsWidget, labelName, 180, helpKey);
      (*label)->setWordWrap(false);
      // Wrapping is off for these captions, so the whole text has to fit on one line of 180
      // pixels; the font is reduced to 8 points for that. A longer translation would be cut off.
      QFont small = (*label)->font();
      small.setPointSize(8);
      (*label)->setFont(small);
      *slider = make<TobrenStyleSliderWidget>(_deltaESettingsWidget, sliderName);
      (*slider)->setFixedWidth(232);
      (*slider)->setFocusPolicy(Qt::StrongFocus);
      help(*slider, helpKey);
      line->addWidget(*label);
      line->addSpacing(7);
      line->addWidget(*slider);
      line->addStretch();
      thresholds->addLayout(line);
    };
    thresholdRow(&_aveargeDeltaEThresholdLabel, "_aveargeDeltaEThresholdLabel", &_aveargeDeltaEThresholdSlider,
                 "_aveargeDeltaEThresholdSlider", "averagedeltaethreshold");
    thresholdRow(&_maxDeltaEThresholdLabel, "_maxDeltaEThresholdLabel", &_maxDeltaEThresholdSlider,
                 "_maxDeltaEThresholdSlider", "maximumdeltaethreshold");
    deltaE->addWidget(_deltaESettingsWidget);
    column->addWidget(deltaESelectorWidget);

    // Stands directly in the column, so the statistics keep their upper line when the criteria
    // panels above are hidden.
    column->addWidget(line_d = separator(_containerWidget2, "line_d"));

    auto* headers = new QHBoxLayout;
    headers->setContentsMargins(0, 0, 0, 0);
    // Over the value column of the statistics rows (caption and spacing).
    headers->addSpacing(220);
    measuredPatchesHdrLbl = make<QLabel>(_containerWidget2, "measuredPatchesHdrLbl");
    // Allows one or two lines of text, since the heading wraps and its translations differ in
    // length.
    measuredPatchesHdrLbl->setMinimumHeight(24);
    measuredPatchesHdrLbl->setMaximumHeight(48);
    measuredPatchesHdrLbl->setWordWrap(true);
    help(measuredPatchesHdrLbl, "measuredpatchheader");
    headers->addWidget(measuredPatchesHdrLbl);
    // The gap of 10 in front of the tolerance heading is inside this widget and vanishes with it.
    _toleranceHdrWidget = make<QWidget>(_containerWidget2, "_toleranceHdrWidget");
    auto* toleranceHeader = row(_toleranceHdrWidget, 0, 0, 0, 0);
    toleranceHeader->addSpacing(10);
    _toleranceLabel = make<QLabel>(_toleranceHdrWidget, "_toleranceLabel");
    help(_toleranceLabel, "tolerancethreshold");
    toleranceHeader->addWidget(_toleranceLabel);
    headers->addWidget(_toleranceHdrWidget);
    headers->addSpacing(60);
    headers->addStretch();
    column->addLayout(headers);

    auto* resultsHeader = new QHBoxLayout;
    resultsHeader->setContentsMargins(0, 0, 0, 0);
    resultsHeader->addSpacing(15);
    // Heads slots 1 to 10. It is not part of any group widget, so it is not affected when the ΔE
    // rows are hidden.
    label_7 = make<QLabel>(_containerWidget2, "label_7");
    label_7->setFixedWidth(162);
    formStyle(label_7, "noneexpandablebutton");
    resultsHeader->addWidget(label_7);
    resultsHeader->addStretch();
    column->addLayout(resultsHeader);

    // Inserted here because the column is filled in order: the rows have to come after their
    // headings and before the warning.
    setupStatisticsRows(_containerWidget2, column);

    column->addWidget(line_c = separator(_containerWidget2, "line_c"));
    calibrationWarningWidget = make<QWidget>(_containerWidget2, "calibrationWarningWidget");
    calibrationWarningWidget->setMinimumSize(30, 60);
    auto* warning = row(calibrationWarningWidget, 0, 0, 0, 0);
    // Together with the stretch at the end of the row this centres the picture and the text as a
    // pair.
    warning->addStretch();
    _KvGAwarningImageLabel = make<QLabel>(calibrationWarningWidget, "_KvGAwarningImageLabel");
    _KvGAwarningImageLabel->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/LandingPage/Update-27x27 Kopie.png")));
    _KvGAwarningImageLabel->setAlignment(Qt::AlignCenter);
    warning->addWidget(_KvGAwarningImageLabel);
    warning->addSpacing(7);
    _KvGAwarningLabel = make<QLabel>(calibrationWarningWidget, "_KvGAwarningLabel");
    // A minimum and not a fixed width; the text wraps, so a long warning grows in height.
    _KvGAwarningLabel->setMinimumWidth(382);
    _KvGAwarningLabel->setWordWrap(true);
    warning->addWidget(_KvGAwarningLabel);
    warning->addStretch();
    column->addWidget(calibrationWarningWidget);
    // Collects the free height at the bottom. Without it, hiding rows would spread the remaining
    // ones over the whole column.
    column->addStretch();
  }

  // Creates slots 1 to 17 from top to bottom. Each group widget is made first, filled through its
  // own layout and then added to the column, so the order of the calls here decides the order on
  // screen. The slot numbers are not stored in the widgets; a row moved here must be moved in the
  // table of retranslateUi too if that is to stay in slot order.
  void setupStatisticsRows(QWidget* parent, QVBoxLayout* column) {
    const char* average = "averagedeltaeresult";
    _deltaELine1LineWidget = statisticsRow(parent, column, "_deltaELine1LineWidget", &_deltaELabelLine1,
                                           "_deltaELabelLine1", &_deltaELine1ValLbl, "_deltaELine1ValLbl",
                                           &_deltaELine1TolLbl, "_deltaELine1TolLbl", &_deltaELine1TestLbl,
                                           "_deltaELine1TestLbl", average, HelpAll, false);
    // The rows inside get this widget as parent and its layout as target. Passing the column
    // instead would take them out of the group.
    _deltaEExtraStatWidget = make<QWidget>(parent, "_deltaEExtraStatWidget");
    auto* extra = group(_deltaEExtraStatWidget);
    _deltaELine2Frame = statisticsRow(_deltaEExtraStatWidget, extra, "_deltaELine2Frame", &_deltaELabelLine2,
                                      "_deltaELabelLine2", &_deltaELine2ValLbl, "_deltaELine2ValLbl",
                                      &_deltaELine2TolLbl, "_deltaELine2TolLbl", &_deltaELine2TestLbl,
                                      "_deltaELine2TestLbl", average, HelpAll, false);
    _deltaELine3Frame = statisticsRow(_deltaEExtraStatWidget, extra, "_deltaELine3Frame", &_deltaELabelLine3,
                                      "_deltaELabelLine3", &_deltaELine3ValLbl, "_deltaELine3ValLbl",
                                      &_deltaELine3TolLbl, "_deltaELine3TolLbl", &_deltaELine3TestLbl,
                                      "_deltaELine3TestLbl", average, HelpAll, false);
    _deltaELine4Frame = statisticsRow(_deltaEExtraStatWidget, extra, "_deltaELine4Frame", &_deltaELabelLine4,
                                      "_deltaELabelLine4", &_deltaELine4ValLbl, "_deltaELine4ValLbl",
                                      &_deltaELine4TolLbl, "_deltaELine4TolLbl", &_deltaELine4TestLbl,
                                      "_deltaELine4TestLbl", average, HelpAll, false);
    column->addWidget(_deltaEExtraStatWidget);
    // From here to slot 7 the mark is centred, and no more than the caption and value carry a help
    // key.
    _deltaELine5Widget = statisticsRow(parent, column, "_deltaELine5Widget", &_deltaELine5Label, "_deltaELine5Label",
                                       &_deltaELine5ValLbl, "_deltaELine5ValLbl", &_deltaELine5TolLbl,
                                       "_deltaELine5TolLbl", &_deltaELine5TestLbl, "_deltaELine5TestLbl", average,
                                       HelpLabelValue, true);
    _deltaELine6Widget = statisticsRow(parent, column, "_deltaELine6Widget", &_deltaELine6Label, "_deltaELine6Label",
                                       &_deltaELine6ValLbl, "_deltaELine6ValLbl", &_deltaELine6TolLbl,
                                       "_deltaELine6TolLbl", &_deltaELine6TestLbl, "_deltaELine6TestLbl", average,
                                       HelpLabelValue, true);
    // No help for this row: the null key is allowed because HelpNone keeps statisticsLine from
    // reading it.
    _deltaELine7Widget = statisticsRow(parent, column, "_deltaELine7Widget", &_deltaELine7Label, "_deltaELine7Label",
                                       &_deltaELine7ValLbl, "_deltaELine7ValLbl", &_deltaELine7TolLbl,
                                       "_deltaELine7TolLbl", &_deltaELine7TestLbl, "_deltaELine7TestLbl", nullptr,
                                       HelpNone, true);

    // The three maxima follow the ΔE lines without a gap, since group() sets no margins by
    // default.
    _maxDeltaEGrpWidget = make<QWidget>(parent, "_maxDeltaEGrpWidget");
    auto* maxima = group(_maxDeltaEGrpWidget);
    _maxDeltaELine1Widget = statisticsRow(_maxDeltaEGrpWidget, maxima, "_maxDeltaELine1Widget", &_maxDeltaELine1Label,
                                          "_maxDeltaELine1Label", &_maxDeltaELine1ValLbl, "_maxDeltaELine1ValLbl",
                                          &_maxDeltaELine1TolLbl, "_maxDeltaELine1TolLbl", &_maxDeltaELine1TestLbl,
                                          "_maxDeltaELine1TestLbl", "maximumresults", HelpLabelValue, false);
    _maxDeltaELine2Widget = statisticsRow(_maxDeltaEGrpWidget, maxima, "_maxDeltaELine2Widget", &_maxDeltaELine2Label,
                                          "_maxDeltaELine2Label", &_maxDeltaELine2ValLbl, "_maxDeltaELine2ValLbl",
                                          &_maxDeltaELine2TolLbl, "_maxDeltaELine2TolLbl", &_maxDeltaELine2TestLbl,
                                          "_maxDeltaELine2TestLbl", "maximumresults", HelpLabelValue, true);
    _maxDeltaELine3Widget = statisticsRow(_maxDeltaEGrpWidget, maxima, "_maxDeltaELine3Widget", &_maxDeltaELine3Label,
                                          "_maxDeltaELine3Label", &_maxDeltaELine3ValLbl, "_maxDeltaELine3ValLbl",
                                          &_maxDeltaELine3TolLbl, "_maxDeltaELine3TolLbl", &_maxDeltaELine3TestLbl,
                                          "_maxDeltaELine3TestLbl", "averagedeltahresult", HelpAll, false);
    column->addWidget(_maxDeltaEGrpWidget);

    _deltaHExtraStatWidget = make<QWidget>(parent, "_deltaHExtraStatWidget");
    // The margins of 7 above and 10 below set the hue group apart from its neighbours. They are
    // part of the group and disappear when it is hidden.
    auto* hue = group(_deltaHExtraStatWidget, 7, 10);
    labelForAvgDH = groupHeader(_deltaHExtraStatWidget, hue, "labelForAvgDH", nullptr);
    _deltaHLine1Widget = statisticsRow(_deltaHExtraStatWidget, hue, "_deltaHLine1Widget", &_deltaHLine1Label,
                                       "_deltaHLine1Label", &_deltaHLine1ValLbl, "_deltaHLine1ValLbl",
                                       &_deltaHLine1TolLbl, "_deltaHLine1TolLbl", &_deltaHLine1TestLbl,
                                       "_deltaHLine1TestLbl", "standarddeviationresults", HelpLabelValue, true);
    _deltaHLine2Widget = statisticsRow(_deltaHExtraStatWidget, hue, "_deltaHLine2Widget", &_deltaHLine2Label,
                                       "_deltaHLine2Label", &_deltaHLine2ValLbl, "_deltaHLine2ValLbl",
                                       &_deltaHLine2TolLbl, "_deltaHLine2TolLbl", &_deltaHLine2TestLbl,
                                       "_deltaHLine2TestLbl", "averagedeltahresult", HelpAll, false);
    column->addWidget(_deltaHExtraStatWidget);

    _deltaCLayoutWidget = make<QWidget>(parent, "_deltaCLayoutWidget");
    auto* chroma = group(_deltaCLayoutWidget);
    // Assigns the member of that name. The heading has no help key, and neither have the two rows
    // below it.
    label = groupHeader(_deltaCLayoutWidget, chroma, "label", nullptr);
    _deltaChLine1Widget = statisticsRow(_deltaCLayoutWidget, chroma, "_deltaChLine1Widget", &_deltaCLine1Label,
                                        "_deltaCLine1Label", &_deltaCLine1ValLbl, "_deltaCLine1ValLbl",
                                        &_deltaCLine1TolLbl, "_deltaCLine1TolLbl", &_deltaCLine1TestLbl,
                                        "_deltaCLine1TestLbl", nullptr, HelpNone, true);
    _deltaChLine2Widget = statisticsRow(_deltaCLayoutWidget, chroma, "_deltaChLine2Widget", &_deltaCLine2Label,
                                        "_deltaCLine2Label", &_deltaCLine2ValLbl, "_deltaCLine2ValLbl",
                                        &_deltaCLine2TolLbl, "_deltaCLine2TolLbl", &_deltaCLine2TestLbl,
                                        "_deltaCLine2TestLbl", nullptr, HelpNone, true);
    column->addWidget(_deltaCLayoutWidget);

    const char* deviation = "standarddeviationresults";
    _stdDevGroupWidget = make<QWidget>(parent, "_stdDevGroupWidget");
    auto* deviations = group(_stdDevGroupWidget);
    label_15 = groupHeader(_stdDevGroupWidget, deviations, "label_15", deviation);
    // Slot 15 has a row widget of its own, so it can stay visible while the 90 % and 10 % lines
    // are hidden together.
    _stdDevAllResults = statisticsRow(_stdDevGroupWidget, deviations, "_stdDevAllResults", &_sdevLabelLine1,
                                      "_sdevLabelLine1", &_sigmaTotalValLabel, "_sigmaTotalValLabel",
                                      &_avgDeltaEOuterGamutTolLbl_4, "_avgDeltaEOuterGamutTolLbl_4",
                                      &_avgDeltaEOuterGamutTestLbl_4, "_avgDeltaEOuterGamutTestLbl_4", deviation,
                                      HelpLabelValue, true);
    _stdDev9010Widget = make<QWidget>(_stdDevGroupWidget, "_stdDev9010Widget");
    auto* twoLines = group(_stdDev9010Widget);
    // Uses statisticsLine directly, without a container per line. row() would not work here,
    // because _stdDev9010Widget already has its vertical layout and a widget can have only one.
    auto* upper = new QHBoxLayout;
    upper->setSpacing(0);
    // The labels become children of the shared widget. As a nested layout has no margins by
    // default and the spacing is 0, the columns line up with those of the rows built by
    // statisticsRow.
    statisticsLine(upper, _stdDev9010Widget, &_sigmaBest90Label, "_sigmaBest90Label", &_sigmaBest90ValLabel,
                   "_sigmaBest90ValLabel", &_avgDeltaEOuterGamutTolLbl_5, "_avgDeltaEOuterGamutTolLbl_5",
                   &_avgDeltaEOuterGamutTestLbl_5, "_avgDeltaEOuterGamutTestLbl_5", deviation, HelpLabelValue, true);
    twoLines->addLayout(upper);
    auto* lower = new QHBoxLayout;
    lower->setSpacing(0);
    statisticsLine(lower, _stdDev9010Widget, &_sigmaWorst10Label, "_sigmaWorst10Label", &_sigmaWorst10ValLabel,
                   "_sigmaWorst10ValLabel", &_avgDeltaEOuterGamutTolLbl_6, "_avgDeltaEOuterGamutTolLbl_6",
                   &_avgDeltaEOuterGamutTestLbl_6, "_avgDeltaEOuterGamutTestLbl_6", deviation, HelpLabelValue, true);
    twoLines->addLayout(lower);
    deviations->addWidget(_stdDev9010Widget);
    column->addWidget(_stdDevGroupWidget);
  }

  // Builds from the outside in: the container with its margins, the framed panel, and inside it
  // the stack, the two patch texts and the button bar, from top to bottom.
  void setupRightArea(QWidget* form) {
    _containerWidget1 = make<QWidget>(form, "_containerWidget1");
    _containerWidget1->setMouseTracking(true);
    // Set on the container, so the rules reach all its descendants, including scroll bars that
    // views create later. The table rules select by the object name _measurementDetailControl.
    _containerWidget1->setStyleSheet(rightAreaStyleSheet());
    auto* area = new QVBoxLayout(_containerWidget1);
    area->setContentsMargins(30, 30, 30, 60);
    widget = make<QFrame>(_containerWidget1, "widget");
    widget->setMinimumHeight(50);
    formStyle(widget, "miniframe");
    auto* panel = new QVBoxLayout(widget);
    panel->setContentsMargins(20, 20, 20, 20);

    _dataViewStackedWidget = make<QStackedWidget>(widget, "_dataViewStackedWidget");
    // Created without a parent because QStackedWidget::addWidget takes over the page and becomes
    // its owner. Until that call nothing owns it.
    _dataViewStackedWidgetPage1 = make<QWidget>(nullptr, "_dataViewStackedWidgetPage1");
    auto* page1 = group(_dataViewStackedWidgetPage1);
    // The object name given here has to agree with the selectors in rightAreaStyleSheet, otherwise
    // the table loses its colours and fonts.
    _measurementDetailControl = make<MeasurementDetailControl>(_dataViewStackedWidgetPage1, "_measurementDetailControl");
    page1->addWidget(_measurementDetailControl);
    _dataViewStackedWidget->addWidget(_dataViewStackedWidgetPage1);
    _dataViewStackedWidgetPage2 = make<QWidget>(nullptr, "_dataViewStackedWidgetPage2");
    auto* page2 = group(_dataViewStackedWidgetPage2);
    _graphicsView = make<QGraphicsView>(_dataViewStackedWidgetPage2, "_graphicsView");
    // Without a frame the drawing reaches the edges of the page, and only the outer panel draws a
    // border.
    _graphicsView->setFrameShape(QFrame::NoFrame);
    _graphicsView->setLineWidth(0);
    page2->addWidget(_graphicsView);
    // Added second and therefore index 1, which is the page setupUi selects. Swapping the two
    // addWidget calls would change the start page.
    _dataViewStackedWidget->addWidget(_dataViewStackedWidgetPage2);
    // The stretch of 1 gives the view all spare height, while the patch texts and the buttons
    // below keep to their own needs.
    panel->addWidget(_dataViewStackedWidget, 1);

    auto* patchData = new QHBoxLayout;
    patchData->setContentsMargins(0, 0, 0, 10);
    // Goes over the addresses of the two members with their object names, so both labels get the
    // same settings and the members are filled in the loop.
    for (auto [target, name] : {std::pair{&_currentPatchDataLeft, "_currentPatchDataLeft"},
                                std::pair{&_currentPatchDataRight, "_currentPatchDataRight"}}) {
      *target = make<QLabel>(widget, name);
      (*target)->setMinimumHeight(48);
      formStyle(*target, "gray_text");
      (*target)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      (*target)->setFrameShape(QFrame::NoFrame);
    }
    // The left and right texts share the width in the ratio 3 to 2 as far as their minimum sizes
    // allow: of 400 pixels, about 240 and 160.
    patchData->addWidget(_currentPatchDataLeft, 3);
    patchData->addWidget(_currentPatchDataRight, 2);
    panel->addLayout(patchData);

    widget_2 = make<QWidget>(widget, "widget_2");
    auto* buttons = row(widget_2, 0, 0, 0, 0);
    // This stretch and the one at the end keep the visible buttons in the middle of the bar.
    buttons->addStretch();
    // The object name is also what the page's slots are bound by, for example
    // on_btnSaveReport_clicked for the name "btnSaveReport". Texts are missing until retranslateUi
    // sets them.
    auto button = [&](const char* name) {
      auto* b = make<QPushButton>(widget_2, name);
      b->setFlat(true);
      b->setMinimumWidth(90);
      formStyle(b, "mac_btn_single");
      return b;
    };
    buttons->addWidget(_AnalyzeButton = button("_AnalyzeButton"));
    // This gap and the next are items of their own in the layout, so they keep their 7 pixels even
    // when a neighbouring button is hidden.
    buttons->addSpacing(7);
    buttons->addWidget(btnSaveReport = button("btnSaveReport"));
    buttons->addSpacing(7);
    buttons->addWidget(btnAddToTrending = button("btnAddToTrending"));
    buttons->addWidget(btnIDEAlliance = button("btnIDEAlliance"));
    buttons->addStretch();
    panel->addWidget(widget_2);
    // The only item in the area, so it fills the container up to its margins even without a
    // stretch.
    area->addWidget(widget);
  }
};

} // namespace Ui
