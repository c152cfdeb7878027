/*
 * Builds the patch viewer's widget tree in one pass and leaves pointers to its parts in public
 * members, which a class deriving from the form uses as its own. setupUi works top to bottom: the
 * order in which headers, section bodies and separators reach contentsLayout is their order on
 * screen. Private helpers create the repeated pieces and hand labels back through references or
 * pointer arrays. Combo entries are created blank and receive their words in retranslateUi, so the
 * entry counts in both places must agree. The contents join the form's object tree shortly before
 * the slots are connected by name, and that order has to stay.
 */
#pragma once
// The patch viewer's form, written in code in the shape a form compiler
// would produce: setupUi builds the seven sections under the object names
// the viewer's slots are bound by; retranslateUi sets the default texts in
// the "PatchViewerWidgetForm" context.

#include "widgets/ChromaticityWidget.h"
#include "common/Pictures.h"
#include "widgets/SpectralCurvePlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

// Nothing here is deleted by hand: Qt's parent tree under the widget passed to setupUi owns the
// widgets, and the layouts own their sub-layouts and spacers. The members are plain pointers that
// are null until setupUi has run, so neither retranslateUi nor outside code may use them earlier.
class PatchViewerWidgetForm {
 public:
  QVBoxLayout* verticalLayout = nullptr;
  QScrollArea* scrollArea = nullptr;
  QWidget* scrollAreaWidgetContents = nullptr;
  // The page's vertical stack. headerRow and line append to it directly, so it must exist before
  // either is called, and moving a call to one of them moves that piece on screen.
  QVBoxLayout* contentsLayout = nullptr;

  // 1 target
  QPushButton* _targetButton = nullptr;
  QWidget* _targetWidget = nullptr;
  // Frames the target's 100 by 100 colour swatch; unlike _widgetLabM0 it carries no L*a*b* rows.
  QWidget* _widgetLabM0_2 = nullptr;
  QLabel* _targetColorLabel = nullptr;
  QWidget* _widgetTarget1 = nullptr;
  QWidget* _widgetTarget2 = nullptr;
  // Channel names for the target's device values, split into two grids: 1 to 4 lie in
  // _widgetTarget1 and 5 to 8 in _widgetTarget2. Each has a partner with the suffix _val that
  // shows the number.
  QLabel* _label1Color = nullptr;
  QLabel* _label2Color = nullptr;
  QLabel* _label3Color = nullptr;
  QLabel* _label4Color = nullptr;
  QLabel* _label5Color = nullptr;
  QLabel* _label6Color = nullptr;
  QLabel* _label7Color = nullptr;
  QLabel* _label8Color = nullptr;
  QLabel* _label1Color_val = nullptr;
  QLabel* _label2Color_val = nullptr;
  QLabel* _label3Color_val = nullptr;
  QLabel* _label4Color_val = nullptr;
  QLabel* _label5Color_val = nullptr;
  QLabel* _label6Color_val = nullptr;
  QLabel* _label7Color_val = nullptr;
  QLabel* _label8Color_val = nullptr;
  QFrame* _lineTarget = nullptr;
  // 2 sample identity
  QLabel* _sampleLabel = nullptr;
  QLabel* _locationLabel = nullptr;
  QFrame* _lineInfo = nullptr;
  // 3 to 7
  QPushButton* _sampleVisualizationButton = nullptr;
  QWidget* _sampleVisualizationWidget = nullptr;
  QFrame* _lineSampleVisualization = nullptr;
  QPushButton* _reflectanceButton = nullptr;
  QWidget* _spectralWidget = nullptr;
  SpectralCurvePlot* _spectralCurvePlot = nullptr;
  QFrame* _lineReflectance = nullptr;
  QPushButton* _cieLabButton = nullptr;
  QComboBox* _cbLabLch = nullptr;
  QWidget* _cieLabWidget = nullptr;
  QLabel* _label_Illuminant = nullptr;
  // Gets no entries from this form, and retranslateUi sets no texts on it, unlike the observer box
  // below it.
  QComboBox* _cbCieIlluminants = nullptr;
  QLabel* _label_Observer = nullptr;
  QComboBox* _cbCieObservers = nullptr;
  QFrame* _lineLab = nullptr;
  QPushButton* _cieXYZButton = nullptr;
  QComboBox* _cbXYZxyY = nullptr;
  QWidget* _cieXYZWidget = nullptr;
  ::ChromaticityWidget* _chromaticityWidget = nullptr;
  QFrame* _lineXYZ = nullptr;
  QPushButton* _densityButton = nullptr;
  QWidget* _densityWidget = nullptr;
  QLabel* _lblDensityStandard = nullptr;
  QComboBox* _cbDensityStandards = nullptr;
  QCheckBox* _checkBoxMinusPaper = nullptr;
  QFrame* _lineDensity = nullptr;
  QSpacerItem* verticalSpacer = nullptr;

  // The measurement-condition columns.
  QWidget* _widgetVisualSampleM0 = nullptr;
  // In each condition column three numbered labels form the heading: a bar, the condition's name
  // and a second bar. The numbers don't follow one pattern: here 15 and 21 are the bars and 16 is
  // the name, while the first L*a*b* column runs backwards, with 30 and 28 as bars and 29 as name.
  QLabel* label_15 = nullptr;
  QLabel* label_16 = nullptr;
  QLabel* label_21 = nullptr;
  QLabel* _visualLabelM0 = nullptr;
  QWidget* _widgetVisualSampleM1 = nullptr;
  QLabel* label_22 = nullptr;
  QLabel* label_23 = nullptr;
  QLabel* label_24 = nullptr;
  QLabel* _visualLabelM1 = nullptr;
  QWidget* _widgetVisualSampleM2 = nullptr;
  QLabel* label_25 = nullptr;
  QLabel* label_26 = nullptr;
  QLabel* label_27 = nullptr;
  QLabel* _visualLabelM2 = nullptr;
  QWidget* _widgetLabM0 = nullptr;
  QLabel* label_30 = nullptr;
  QLabel* label_29 = nullptr;
  QLabel* label_28 = nullptr;
  QGridLayout* _gridLabM0 = nullptr;
  QLabel* _labelM0L = nullptr;
  QLabel* _labelM0L_val = nullptr;
  QLabel* _labelM0a = nullptr;
  QLabel* _labelM0a_val = nullptr;
  QLabel* _labelM0b = nullptr;
  QLabel* _labelM0b_val = nullptr;
  QWidget* _widgetLabM1 = nullptr;
  QLabel* label_33 = nullptr;
  QLabel* label_32 = nullptr;
  QLabel* label_31 = nullptr;
  QGridLayout* _gridLabM1 = nullptr;
  QLabel* _labelM1L = nullptr;
  QLabel* _labelM1L_val = nullptr;
  QLabel* _labelM1a = nullptr;
  QLabel* _labelM1a_val = nullptr;
  QLabel* _labelM1b = nullptr;
  QLabel* _labelM1b_val = nullptr;
  QWidget* _widgetLabM2 = nullptr;
  QLabel* label_36 = nullptr;
  QLabel* label_35 = nullptr;
  QLabel* label_34 = nullptr;
  QGridLayout* _gridLabM2 = nullptr;
  QLabel* _labelM2L = nullptr;
  QLabel* _labelM2L_val = nullptr;
  QLabel* _labelM2a = nullptr;
  QLabel* _labelM2a_val = nullptr;
  QLabel* _labelM2b = nullptr;
  QLabel* _labelM2b_val = nullptr;
  // The X, Y and Z column for M0. The spelling Xxz is also part of the object name given in
  // setupUi, so a rename has to cover both.
  QWidget* _widgetXxzM0 = nullptr;
  QLabel* label_37 = nullptr;
  QLabel* label_38 = nullptr;
  QLabel* label_39 = nullptr;
  QGridLayout* _gridXyzM0 = nullptr;
  QLabel* _labelM0X = nullptr;
  QLabel* _labelM0X_val = nullptr;
  QLabel* _labelM0Y = nullptr;
  QLabel* _labelM0Y_val = nullptr;
  QLabel* _labelM0Z = nullptr;
  QLabel* _labelM0Z_val = nullptr;
  QWidget* _widgetXxzM1 = nullptr;
  QLabel* label_40 = nullptr;
  QLabel* label_41 = nullptr;
  QLabel* label_42 = nullptr;
  QGridLayout* _gridXyzM1 = nullptr;
  QLabel* _labelM1X = nullptr;
  QLabel* _labelM1X_val = nullptr;
  QLabel* _labelM1Y = nullptr;
  QLabel* _labelM1Y_val = nullptr;
  QLabel* _labelM1Z = nullptr;
  QLabel* _labelM1Z_val = nullptr;
  QWidget* _widgetXxzM2 = nullptr;
  QLabel* label_43 = nullptr;
  QLabel* label_44 = nullptr;
  QLabel* label_45 = nullptr;
  QGridLayout* _gridXyzM2 = nullptr;
  QLabel* _labelM2X = nullptr;
  QLabel* _labelM2X_val = nullptr;
  QLabel* _labelM2Y = nullptr;
  QLabel* _labelM2Y_val = nullptr;
  QLabel* _labelM2Z = nullptr;
  QLabel* _labelM2Z_val = nullptr;
  QWidget* _widgetDensityM0 = nullptr;
  QLabel* label_55 = nullptr;
  QLabel* label_56 = nullptr;
  QLabel* label_57 = nullptr;
  QGridLayout* _gridDensityM0 = nullptr;
  QLabel* _labelM0VISUAL = nullptr;
  QLabel* _labelM0VISUAL_val = nullptr;
  // Named after the colour filter of the reading, while the text shown beside it is the ink that
  // filter responds to: RED is labelled C, GREEN is labelled M and BLUE is labelled Y. Keep the
  // pairing when values are assigned.
  QLabel* _labelM0RED = nullptr;
  QLabel* _labelM0RED_val = nullptr;
  QLabel* _labelM0GREEN = nullptr;
  QLabel* _labelM0GREEN_val = nullptr;
  QLabel* _labelM0BLUE = nullptr;
  QLabel* _labelM0BLUE_val = nullptr;
  QWidget* _widgetDensityM1 = nullptr;
  QLabel* label_58 = nullptr;
  QLabel* label_59 = nullptr;
  QLabel* label_60 = nullptr;
  QGridLayout* _gridDensityM1 = nullptr;
  QLabel* _labelM1VISUAL = nullptr;
  QLabel* _labelM1VISUAL_val = nullptr;
  QLabel* _labelM1RED = nullptr;
  QLabel* _labelM1RED_val = nullptr;
  QLabel* _labelM1GREEN = nullptr;
  QLabel* _labelM1GREEN_val = nullptr;
  QLabel* _labelM1BLUE = nullptr;
  QLabel* _labelM1BLUE_val = nullptr;
  QWidget* _widgetDensityM2 = nullptr;
  QLabel* label_61 = nullptr;
  QLabel* label_62 = nullptr;
  QLabel* label_63 = nullptr;
  QGridLayout* _gridDensityM2 = nullptr;
  QLabel* _labelM2VISUAL = nullptr;
  QLabel* _labelM2VISUAL_val = nullptr;
  QLabel* _labelM2RED = nullptr;
  QLabel* _labelM2RED_val = nullptr;
  QLabel* _labelM2GREEN = nullptr;
  QLabel* _labelM2GREEN_val = nullptr;
  QLabel* _labelM2BLUE = nullptr;
  QLabel* _labelM2BLUE_val = nullptr;

  // Call it once per widget, on a widget that has no layout yet, because Qt refuses a second
  // top-level layout. The parameter has the same name as the class and hides it inside this body.
  // Every member is assigned before retranslateUi runs, since that method dereferences them
  // without checking.
  void setupUi(QWidget* PatchViewerWidgetForm) {
    // A name the owner has already set is kept; the default is used only for an unnamed widget.
    if (PatchViewerWidgetForm->objectName().isEmpty())
      PatchViewerWidgetForm->setObjectName(QStringLiteral("PatchViewerWidgetForm"));
    PatchViewerWidgetForm->resize(387, 1046);
    verticalLayout = new QVBoxLayout(PatchViewerWidgetForm);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(PatchViewerWidgetForm);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setStyleSheet(QStringLiteral("setuppage"));
    // Lets the scroll area stretch the page to the width and height of the viewport. Without it
    // the page would keep its own size, and the expanding spacers and plots would have no extra
    // room to share out.
    scrollArea->setWidgetResizable(true);
    // Created without a parent, so until scrollArea->setWidget adopts it near the end, neither the
    // page nor the widgets on it belong to the form's object tree.
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setStyleSheet(QStringLiteral("setuppage"));
    contentsLayout = new QVBoxLayout(scrollAreaWidgetContents);
    contentsLayout->setSpacing(3);
    QWidget* page = scrollAreaWidgetContents;

    // 1 target
    _targetButton = sectionButton(page, "_targetButton", 180);
    headerRow(_targetButton, nullptr);
    _targetWidget = new QWidget(page);
    _targetWidget->setObjectName(QStringLiteral("_targetWidget"));
    {
      auto* row = new QHBoxLayout(_targetWidget);
      // The preferred width of this row is 20 + 100 + 10 + 100 + 10 + 100 + 20 = 360, before the
      // layout's own spacing. The three blocks are fixed in size, so on a wider page the two
      // expanding spacers take the rest and the blocks stay spread evenly.
      row->setContentsMargins(20, 0, 20, 0);
      _widgetLabM0_2 = fixedWidget(_targetWidget, "_widgetLabM0_2", 100, 100);
      auto* swatchLayout = new QVBoxLayout(_widgetLabM0_2);
      swatchLayout->setContentsMargins(0, 0, 0, 0);
      _targetColorLabel = new QLabel(_widgetLabM0_2);
      _targetColorLabel->setObjectName(QStringLiteral("_targetColorLabel"));
      _targetColorLabel->setFixedSize(100, 100);
      _targetColorLabel->setStyleSheet(QStringLiteral("background-color: rgb( 250, 250, 245 )"));
      swatchLayout->addWidget(_targetColorLabel);
      row->addWidget(_widgetLabM0_2);
      row->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      _widgetTarget1 = fixedWidget(_targetWidget, "_widgetTarget1", 100, 100);
      // The labels don't exist yet, so the arrays hold the addresses of the members and
      // channelGrid writes the new labels through them. The position in the array decides the grid
      // row.
      QLabel** names1[] = {&_label1Color, &_label2Color, &_label3Color, &_label4Color};
      QLabel** values1[] = {&_label1Color_val, &_label2Color_val, &_label3Color_val, &_label4Color_val};
      channelGrid(_widgetTarget1, 1, names1, values1);
      row->addWidget(_widgetTarget1);
      row->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      _widgetTarget2 = fixedWidget(_targetWidget, "_widgetTarget2", 100, 100);
      QLabel** names2[] = {&_label5Color, &_label6Color, &_label7Color, &_label8Color};
      QLabel** values2[] = {&_label5Color_val, &_label6Color_val, &_label7Color_val, &_label8Color_val};
      // Starting at 5 makes channelGrid name its labels _label5Color to _label8Color, which
      // matches the members listed in the two arrays.
      channelGrid(_widgetTarget2, 5, names2, values2);
      row->addWidget(_widgetTarget2);
    }
    contentsLayout->addWidget(_targetWidget);
    _lineTarget = line(page, "_lineTarget");

    // 2 sample identity
    {
      auto* identity = new QVBoxLayout();
      identity->setSpacing(10);
      identity->setContentsMargins(20, 5, 20, 5);
      // Each pair joins the address of a member with its object name, so one body creates both
      // labels and stores them in the right member. The first pair ends up above the second.
      for (auto [label, name] : {std::pair{&_sampleLabel, "_sampleLabel"}, std::pair{&_locationLabel, "_locationLabel"}}) {
        *label = new QLabel(page);
        (*label)->setObjectName(QString::fromLatin1(name));
        (*label)->setMinimumHeight(24);
        (*label)->setAlignment(Qt::AlignCenter);
        (*label)->setStyleSheet(QStringLiteral("background-color:grey;color:white;border-radius: 4px;"));
        identity->addWidget(*label);
      }
      contentsLayout->addLayout(identity);
    }
    _lineInfo = line(page, "_lineInfo");

    // 3 sample visualisation
    _sampleVisualizationButton = sectionButton(page, "_sampleVisualizationButton", 180);
    headerRow(_sampleVisualizationButton, nullptr);
    _sampleVisualizationWidget = new QWidget(page);
    _sampleVisualizationWidget->setObjectName(QStringLiteral("_sampleVisualizationWidget"));
    _sampleVisualizationWidget->setMaximumHeight(250);
    {
      QWidget* parent = _sampleVisualizationWidget;
      auto* row = new QHBoxLayout(parent);
      row->setContentsMargins(20, 0, 20, 0);
      // M0 is red, M1 violet and M2 green in every section, which lets the eye follow a condition
      // down the page. The colour is written out at each call, so changing one condition's colour
      // means editing four calls: sample, L*a*b*, XYZ and density.
      _widgetVisualSampleM0 = column(parent, "_widgetVisualSampleM0", 100, "255, 0, 0", label_15, "label_15", label_16, "label_16", label_21, "label_21");
      row->addWidget(_widgetVisualSampleM0);
      row->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      _visualLabelM0 = new QLabel(_widgetVisualSampleM0);
      _visualLabelM0->setObjectName("_visualLabelM0");
      // The column is fixed at 100 high, and its two bars (4 each) and three gaps (2 each) take
      // 14. A swatch of at least 70 therefore leaves at most 100 - 14 - 70 = 16 for the
      // condition's name. Raising the minimum here means raising the column height as well.
      _visualLabelM0->setMinimumSize(100, 70);
      _visualLabelM0->setMaximumSize(100, 100);
      // A swatch is a label without text whose background is the colour shown. This is only the
      // starting colour, and a new one is set the same way, through the style sheet.
      _visualLabelM0->setStyleSheet("background-color: rgb( 250, 250, 245 )");
      static_cast<QVBoxLayout*>(_widgetVisualSampleM0->layout())->addWidget(_visualLabelM0);
      _widgetVisualSampleM1 = column(parent, "_widgetVisualSampleM1", 100, "173, 126, 244", label_22, "label_22", label_23, "label_23", label_24, "label_24");
      row->addWidget(_widgetVisualSampleM1);
      row->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      _visualLabelM1 = new QLabel(_widgetVisualSampleM1);
      _visualLabelM1->setObjectName("_visualLabelM1");
      _visualLabelM1->setMinimumSize(100, 70);
      _visualLabelM1->setMaximumSize(100, 1000);
      _visualLabelM1->setStyleSheet("background-color: rgb( 240, 250, 255 )");
      static_cast<QVBoxLayout*>(_widgetVisualSampleM1->layout())->addWidget(_visualLabelM1);
      _widgetVisualSampleM2 = column(parent, "_widgetVisualSampleM2", 100, "0, 255, 0", label_25, "label_25", label_26, "label_26", label_27, "label_27");
      row->addWidget(_widgetVisualSampleM2);
      _visualLabelM2 = new QLabel(_widgetVisualSampleM2);
      _visualLabelM2->setObjectName("_visualLabelM2");
      _visualLabelM2->setMinimumSize(100, 70);
      _visualLabelM2->setMaximumSize(100, 100);
      _visualLabelM2->setStyleSheet("background-color: rgb( 255, 240, 255 )");
      static_cast<QVBoxLayout*>(_widgetVisualSampleM2->layout())->addWidget(_visualLabelM2);
    }
    contentsLayout->addWidget(_sampleVisualizationWidget);
    _lineSampleVisualization = line(page, "_lineSampleVisualization");

    // 4 reflectance
    _reflectanceButton = sectionButton(page, "_reflectanceButton", 180);
    headerRow(_reflectanceButton, nullptr);
    _spectralWidget = new QWidget(page);
    _spectralWidget->setObjectName(QStringLiteral("_spectralWidget"));
    {
      auto* row = new QHBoxLayout(_spectralWidget);
      row->setContentsMargins(20, 0, 20, 0);
      _spectralCurvePlot = new SpectralCurvePlot(_spectralWidget);
      _spectralCurvePlot->setObjectName(QStringLiteral("_spectralCurvePlot"));
      // The minimum keeps the plot readable on a narrow page; with the expanding policy set next
      // it then grows with the page in both directions.
      _spectralCurvePlot->setMinimumSize(200, 200);
      _spectralCurvePlot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      QFont font(QStringLiteral("Arial"));
      font.setPointSize(12);
      _spectralCurvePlot->setFont(font);
      _spectralCurvePlot->setStyleSheet(QStringLiteral("color: white; background-color: rgb( 20,20,20);"));
      _spectralCurvePlot->setFrameShape(QFrame::NoFrame);
      row->addWidget(_spectralCurvePlot);
    }
    contentsLayout->addWidget(_spectralWidget);
    _lineReflectance = line(page, "_lineReflectance");

    // 5 CIE L*a*b*
    _cieLabButton = sectionButton(page, "_cieLabButton", 16);
    // The viewer's slot for this box receives the index, so the order of the entries matters:
    // retranslateUi makes 0 Lab and 1 Lch.
    _cbLabLch = headerCombo(page, "_cbLabLch", 2);
    headerRow(_cieLabButton, _cbLabLch);
    _cieLabWidget = new QWidget(page);
    _cieLabWidget->setObjectName(QStringLiteral("_cieLabWidget"));
    {
      QWidget* parent = _cieLabWidget;
      auto* sectionLayout = new QVBoxLayout(parent);
      sectionLayout->setContentsMargins(20, 0, 20, 0);
      // This row has no parent of its own until sectionLayout->addLayout adopts it below. Adding
      // it before the illuminant and observer rows puts the values above the two selectors.
      auto* row = new QHBoxLayout();
      _widgetLabM0 = column(parent, "_widgetLabM0", 100, "255, 0, 0", label_30, "label_30", label_29, "label_29", label_28, "label_28");
      row->addWidget(_widgetLabM0);
      row->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      // valueGrid must follow the column call for the same condition, since it appends to the
      // layout that column has created. The value rows in turn need the grid.
      _gridLabM0 = valueGrid(_widgetLabM0, "_gridLabM0");
      valueRow(_widgetLabM0, _gridLabM0, 0, _labelM0L, "_labelM0L", _labelM0L_val);
      valueRow(_widgetLabM0, _gridLabM0, 1, _labelM0a, "_labelM0a", _labelM0a_val);
      valueRow(_widgetLabM0, _gridLabM0, 2, _labelM0b, "_labelM0b", _labelM0b_val);
      _widgetLabM1 = column(parent, "_widgetLabM1", 100, "173, 126, 244", label_33, "label_33", label_32, "label_32", label_31, "label_31");
      row->addWidget(_widgetLabM1);
      row->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      _gridLabM1 = valueGrid(_widgetLabM1, "_gridLabM1");
      valueRow(_widgetLabM1, _gridLabM1, 0, _labelM1L, "_labelM1L", _labelM1L_val);
      valueRow(_widgetLabM1, _gridLabM1, 1, _labelM1a, "_labelM1a", _labelM1a_val);
      valueRow(_widgetLabM1, _gridLabM1, 2, _labelM1b, "_labelM1b", _labelM1b_val);
      _widgetLabM2 = column(parent, "_widgetLabM2", 100, "0, 255, 0", label_36, "label_36", label_35, "label_35", label_34, "label_34");
      row->addWidget(_widgetLabM2);
      _gridLabM2 = valueGrid(_widgetLabM2, "_gridLabM2");
      valueRow(_widgetLabM2, _gridLabM2, 0, _labelM2L, "_labelM2L", _labelM2L_val);
      valueRow(_widgetLabM2, _gridLabM2, 1, _labelM2a, "_labelM2a", _labelM2a_val);
      valueRow(_widgetLabM2, _gridLabM2, 2, _labelM2b, "_labelM2b", _labelM2b_val);
      sectionLayout->addLayout(row);
      auto* illuminantRow = new QHBoxLayout();
      _label_Illuminant = new QLabel(parent);
      _label_Illuminant->setObjectName(QStringLiteral("_label_Illuminant"));
      _label_Illuminant->setFixedWidth(160);
      _label_Illuminant->setMinimumHeight(24);
      illuminantRow->addWidget(_label_Illuminant);
      _cbCieIlluminants = new QComboBox(parent);
      _cbCieIlluminants->setObjectName(QStringLiteral("_cbCieIlluminants"));
      _cbCieIlluminants->setMinimumSize(160, 22);
      _cbCieIlluminants->setMaximumSize(400, 22);
      _cbCieIlluminants->setMouseTracking(true);
      _cbCieIlluminants->setWhatsThis(QStringLiteral("cieilluminant"));
      illuminantRow->addWidget(_cbCieIlluminants);
      illuminantRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      sectionLayout->addLayout(illuminantRow);
      auto* observerRow = new QHBoxLayout();
      _label_Observer = new QLabel(parent);
      _label_Observer->setObjectName(QStringLiteral("_label_Observer"));
      _label_Observer->setFixedWidth(160);
      _label_Observer->setMinimumHeight(24);
      _label_Observer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      observerRow->addWidget(_label_Observer);
      _cbCieObservers = new QComboBox(parent);
      _cbCieObservers->setObjectName(QStringLiteral("_cbCieObservers"));
      _cbCieObservers->setFixedSize(80, 22);
      _cbCieObservers->setMouseTracking(true);
      _cbCieObservers->setWhatsThis(QStringLiteral("cieilluminant"));
      // Two blank entries reserve the indexes that retranslateUi fills: 0 for the 2 degree and 1
      // for the 10 degree observer. Setting the text of an index that doesn't exist has no effect,
      // so an entry must be added here before it can get a text there.
      _cbCieObservers->addItem(QString());
      _cbCieObservers->addItem(QString());
      observerRow->addWidget(_cbCieObservers);
      observerRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      sectionLayout->addLayout(observerRow);
    }
    contentsLayout->addWidget(_cieLabWidget);
    _lineLab = line(page, "_lineLab");

    // 6 CIE XYZ
    _cieXYZButton = sectionButton(page, "_cieXYZButton", 16);
    _cbXYZxyY = headerCombo(page, "_cbXYZxyY", 2);
    headerRow(_cieXYZButton, _cbXYZxyY);
    _cieXYZWidget = new QWidget(page);
    _cieXYZWidget->setObjectName(QStringLiteral("_cieXYZWidget"));
    {
      QWidget* parent = _cieXYZWidget;
      auto* sectionLayout = new QHBoxLayout(parent);
      sectionLayout->setContentsMargins(20, 10, 20, 10);
      // The leading colons ask for the global class. Inside namespace Ui, a plain name would first
      // match any class of that name declared in Ui.
      _chromaticityWidget = new ::ChromaticityWidget(parent);
      _chromaticityWidget->setObjectName(QStringLiteral("_chromaticityWidget"));
      _chromaticityWidget->setMinimumSize(100, 200);
      _chromaticityWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      sectionLayout->addWidget(_chromaticityWidget);
      // Here the condition columns stand one below the other, beside the chromaticity diagram, so
      // the spacers between them expand vertically. Three columns of 100 plus margins of 10 above
      // and below make the section at least 320 high, which is more than the diagram's own minimum
      // of 200.
      auto* row = new QVBoxLayout();
      _widgetXxzM0 = column(parent, "_widgetXxzM0", 100, "255, 0, 0", label_37, "label_37", label_38, "label_38", label_39, "label_39");
      row->addWidget(_widgetXxzM0);
      row->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
      _gridXyzM0 = valueGrid(_widgetXxzM0, "_gridXyzM0");
      valueRow(_widgetXxzM0, _gridXyzM0, 0, _labelM0X, "_labelM0X", _labelM0X_val);
      valueRow(_widgetXxzM0, _gridXyzM0, 1, _labelM0Y, "_labelM0Y", _labelM0Y_val);
      valueRow(_widgetXxzM0, _gridXyzM0, 2, _labelM0Z, "_labelM0Z", _labelM0Z_val);
      _widgetXxzM1 = column(parent, "_widgetXxzM1", 100, "173, 126, 244", label_40, "label_40", label_41, "label_41", label_42, "label_42");
      row->addWidget(_widgetXxzM1);
      row->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
      _gridXyzM1 = valueGrid(_widgetXxzM1, "_gridXyzM1");
      valueRow(_widgetXxzM1, _gridXyzM1, 0, _labelM1X, "_labelM1X", _labelM1X_val);
      valueRow(_widgetXxzM1, _gridXyzM1, 1, _labelM1Y, "_labelM1Y", _labelM1Y_val);
      valueRow(_widgetXxzM1, _gridXyzM1, 2, _labelM1Z, "_labelM1Z", _labelM1Z_val);
      _widgetXxzM2 = column(parent, "_widgetXxzM2", 100, "0, 255, 0", label_43, "label_43", label_44, "label_44", label_45, "label_45");
      row->addWidget(_widgetXxzM2);
      _gridXyzM2 = valueGrid(_widgetXxzM2, "_gridXyzM2");
      valueRow(_widgetXxzM2, _gridXyzM2, 0, _labelM2X, "_labelM2X", _labelM2X_val);
      valueRow(_widgetXxzM2, _gridXyzM2, 1, _labelM2Y, "_labelM2Y", _labelM2Y_val);
      valueRow(_widgetXxzM2, _gridXyzM2, 2, _labelM2Z, "_labelM2Z", _labelM2Z_val);
      sectionLayout->addLayout(row);
    }
    contentsLayout->addWidget(_cieXYZWidget);
    _lineXYZ = line(page, "_lineXYZ");

    // 7 density
    _densityButton = sectionButton(page, "_densityButton", 180);
    headerRow(_densityButton, nullptr);
    _densityWidget = new QWidget(page);
    _densityWidget->setObjectName(QStringLiteral("_densityWidget"));
    {
      QWidget* parent = _densityWidget;
      auto* sectionLayout = new QVBoxLayout(parent);
      sectionLayout->setContentsMargins(20, 0, 20, 0);
      auto* standardRow = new QHBoxLayout();
      _lblDensityStandard = new QLabel(parent);
      _lblDensityStandard->setObjectName(QStringLiteral("_lblDensityStandard"));
      _lblDensityStandard->setMinimumHeight(24);
      standardRow->addWidget(_lblDensityStandard);
      standardRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      _cbDensityStandards = new QComboBox(parent);
      _cbDensityStandards->setObjectName(QStringLiteral("_cbDensityStandards"));
      _cbDensityStandards->setFixedSize(120, 22);
      QFont small;
      small.setPointSize(8);
      small.setBold(false);
      small.setWeight(QFont::Normal);
      _cbDensityStandards->setFont(small);
      _cbDensityStandards->setMouseTracking(true);
      _cbDensityStandards->setWhatsThis(QStringLiteral("cieilluminant"));
      _cbDensityStandards->setStyleSheet(
          QStringLiteral("background-color: rgb( 80, 80, 80); color:white;border-radius: 3px;"));
      // Seven blank entries, one for each text in the standards array of retranslateUi. Change
      // both counts together: a text beyond the last entry is dropped, and an entry without a text
      // stays blank.
      for (int i = 0; i < 7; ++i) _cbDensityStandards->addItem(QString());
      standardRow->addWidget(_cbDensityStandards);
      standardRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      _checkBoxMinusPaper = new QCheckBox(parent);
      _checkBoxMinusPaper->setObjectName(QStringLiteral("_checkBoxMinusPaper"));
      // Right-to-left direction puts the caption to the left of the tick box.
      _checkBoxMinusPaper->setLayoutDirection(Qt::RightToLeft);
      _checkBoxMinusPaper->setChecked(false);
      standardRow->addWidget(_checkBoxMinusPaper);
      sectionLayout->addLayout(standardRow);
      auto* row = new QHBoxLayout();
      // Density columns are 120 high instead of 100 because they hold four rows. The heading takes
      // up to 34 (bars 4 + 4, name 20, gaps 3 x 2), which leaves 86 for four rows here against 66
      // for three rows in the other sections, about 22 per row in both cases before the grid's own
      // spacing.
      _widgetDensityM0 = column(parent, "_widgetDensityM0", 120, "255, 0, 0", label_55, "label_55", label_56, "label_56", label_57, "label_57");
      row->addWidget(_widgetDensityM0);
      row->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      _gridDensityM0 = valueGrid(_widgetDensityM0, "_gridDensityM0");
      valueRow(_widgetDensityM0, _gridDensityM0, 0, _labelM0VISUAL, "_labelM0VISUAL", _labelM0VISUAL_val);
      valueRow(_widgetDensityM0, _gridDensityM0, 1, _labelM0RED, "_labelM0RED", _labelM0RED_val);
      valueRow(_widgetDensityM0, _gridDensityM0, 2, _labelM0GREEN, "_labelM0GREEN", _labelM0GREEN_val);
      valueRow(_widgetDensityM0, _gridDensityM0, 3, _labelM0BLUE, "_labelM0BLUE", _labelM0BLUE_val);
      _widgetDensityM1 = column(parent, "_widgetDensityM1", 120, "173, 126, 244", label_58, "label_58", label_59, "label_59", label_60, "label_60");
      row->addWidget(_widgetDensityM1);
      row->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
      _gridDensityM1 = valueGrid(_widgetDensityM1, "_gridDensityM1");
      valueRow(_widgetDensityM1, _gridDensityM1, 0, _labelM1VISUAL, "_labelM1VISUAL", _labelM1VISUAL_val);
      valueRow(_widgetDensityM1, _gridDensityM1, 1, _labelM1RED, "_labelM1RED", _labelM1RED_val);
      valueRow(_widgetDensityM1, _gridDensityM1, 2, _labelM1GREEN, "_labelM1GREEN", _labelM1GREEN_val);
      valueRow(_widgetDensityM1, _gridDensityM1, 3, _labelM1BLUE, "_labelM1BLUE", _labelM1BLUE_val);
      _widgetDensityM2 = column(parent, "_widgetDensityM2", 120, "0, 255, 0", label_61, "label_61", label_62, "label_62", label_63, "label_63");
      row->addWidget(_widgetDensityM2);
      _gridDensityM2 = valueGrid(_widgetDensityM2, "_gridDensityM2");
      valueRow(_widgetDensityM2, _gridDensityM2, 0, _labelM2VISUAL, "_labelM2VISUAL", _labelM2VISUAL_val);
      valueRow(_widgetDensityM2, _gridDensityM2, 1, _labelM2RED, "_labelM2RED", _labelM2RED_val);
      valueRow(_widgetDensityM2, _gridDensityM2, 2, _labelM2GREEN, "_labelM2GREEN", _labelM2GREEN_val);
      valueRow(_widgetDensityM2, _gridDensityM2, 3, _labelM2BLUE, "_labelM2BLUE", _labelM2BLUE_val);
      sectionLayout->addLayout(row);
    }
    contentsLayout->addWidget(_densityWidget);
    _lineDensity = line(page, "_lineDensity");

    // Takes up spare height so that the sections gather at the top when some are hidden. While the
    // spectrum or the chromaticity section is visible it shares that height with them, as their
    // plots expand too.
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    contentsLayout->addItem(verticalSpacer);
    // The page is adopted only now, with its layout already in place, because a scroll area
    // expects the layout to be set before the widget is handed over. It also has to come before
    // connectSlotsByName, which searches the form's descendants and would otherwise find none of
    // the section widgets.
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);

    retranslateUi(PatchViewerWidgetForm);
    // Starts on the first standard, T. Setting the index from code doesn't emit activated, so the
    // viewer's slot for this box isn't run by it.
    _cbDensityStandards->setCurrentIndex(0);
    // Pairs each slot called on_NAME_SIGNAL with the descendant whose object name is NAME; for
    // example on__cbLabLch_activated belongs to _cbLabLch, which gives the double underscore. The
    // match is made at run time, so a changed object name still compiles but leaves its slot
    // unconnected. Object names must therefore be set before this call, and it stays last.
    QMetaObject::connectSlotsByName(PatchViewerWidgetForm);
  }

  // Needs a finished setupUi. Besides the captions it resets what is displayed: device, L*a*b* and
  // XYZ values become empty, densities go back to 0.00, and the two identity lines return to their
  // bare templates. Calling it while a patch is shown therefore means filling in the values again.
  // The selected combo entries stay selected, as only their texts change.
  void retranslateUi(QWidget* PatchViewerWidgetForm) {
    // Looks texts up at run time by context and English source text. Changing a source string,
    // even by a space, makes it a different key, and the text then appears untranslated until the
    // translation has that key too.
    auto tr = [](const char* text) { return QCoreApplication::translate("PatchViewerWidgetForm", text); };
    PatchViewerWidgetForm->setWindowTitle(tr("Form"));
    _targetButton->setText(tr("CMYK"));
    _sampleVisualizationButton->setText(tr("Sample Visualization"));
    _reflectanceButton->setText(tr("Reflectance"));
    // Left blank on purpose of the layout: this button and the XYZ one are 16 wide and have a
    // combo box as their title.
    _cieLabButton->setText(QString());
    _cieXYZButton->setText(QString());
    _densityButton->setText(tr("Density"));
    _targetColorLabel->setText(QString());
    QLabel* names[] = {_label1Color, _label2Color, _label3Color, _label4Color,
                       _label5Color, _label6Color, _label7Color, _label8Color};
    // The first four channels carry the CMYK initials and the rest just their number. The order
    // has to match the names array above, since both are walked with the same index.
    const char* nameTexts[] = {"C:", "M:", "Y:", "K:", "5:", "6:", "7:", "8:"};
    QLabel* values[] = {_label1Color_val, _label2Color_val, _label3Color_val, _label4Color_val,
                        _label5Color_val, _label6Color_val, _label7Color_val, _label8Color_val};
    for (int i = 0; i < 8; ++i) {
      names[i]->setText(tr(nameTexts[i]));
      values[i]->setText(QString());
    }
    _sampleLabel->setText(tr("ID:         Name:"));
    _locationLabel->setText(tr("Row:            Column:          Page:"));
    _cbLabLch->setItemText(0, tr("CIE Lab"));
    _cbLabLch->setItemText(1, tr("CIE Lch"));
    _label_Illuminant->setText(tr("CIE Standard Illuminant:"));
    _label_Observer->setText(tr("CIE Standard Observer :"));
    // The octal escapes are the two UTF-8 bytes of the degree sign. An octal escape ends after
    // three digits at the latest, so characters that follow can't be drawn into it. The space at
    // the end of the 10 degree text is part of its translation key.
    _cbCieObservers->setItemText(0, tr("2\302\260"));
    _cbCieObservers->setItemText(1, tr("10\302\260 "));
    _cbXYZxyY->setItemText(0, tr("CIE XYZ"));
    _cbXYZxyY->setItemText(1, tr("CIE xyY"));
    _lblDensityStandard->setText(tr("Standard:"));
    // The position here is the entry's index in the box. The viewer's slot for this box is
    // declared with a QString, not an index, so it is given the displayed wording, and a
    // translated or reworded entry changes what arrives there.
    const char* standards[] = {"T", "A", "E", "M", "Visual", "Type 1", "Type 2"};
    for (int i = 0; i < 7; ++i) _cbDensityStandards->setItemText(i, tr(standards[i]));
    _checkBoxMinusPaper->setText(tr("Minus Paper"));
    // Blanks the 24 coloured bars, two for each of the 12 condition columns. The names between
    // them, such as label_16 and label_29, are left out because they receive M0, M1 or M2 below.
    for (QLabel* bar : {label_15, label_21, label_22, label_24, label_25, label_27, label_30, label_28, label_33,
                        label_31, label_36, label_34, label_37, label_39, label_40, label_42, label_43, label_45,
                        label_55, label_57, label_58, label_60, label_61, label_63})
      bar->setText(QString());
    label_16->setText(tr("M0"));
    _visualLabelM0->setText(QString());
    label_23->setText(tr("M1"));
    _visualLabelM1->setText(QString());
    label_26->setText(tr("M2"));
    _visualLabelM2->setText(QString());
    label_29->setText(tr("M0"));
    _labelM0L->setText(tr("L:"));
    _labelM0L_val->setText(QString());
    _labelM0a->setText(tr("a:"));
    _labelM0a_val->setText(QString());
    _labelM0b->setText(tr("b:"));
    _labelM0b_val->setText(QString());
    label_32->setText(tr("M1"));
    _labelM1L->setText(tr("L:"));
    _labelM1L_val->setText(QString());
    _labelM1a->setText(tr("a:"));
    _labelM1a_val->setText(QString());
    _labelM1b->setText(tr("b:"));
    _labelM1b_val->setText(QString());
    label_35->setText(tr("M2"));
    _labelM2L->setText(tr("L:"));
    _labelM2L_val->setText(QString());
    _labelM2a->setText(tr("a:"));
    _labelM2a_val->setText(QString());
    _labelM2b->setText(tr("b:"));
    _labelM2b_val->setText(QString());
    label_38->setText(tr("M0"));
    _labelM0X->setText(tr("X:"));
    _labelM0X_val->setText(QString());
    _labelM0Y->setText(tr("Y:"));
    _labelM0Y_val->setText(QString());
    _labelM0Z->setText(tr("Z:"));
    _labelM0Z_val->setText(QString());
    label_41->setText(tr("M1"));
    _labelM1X->setText(tr("X:"));
    _labelM1X_val->setText(QString());
    _labelM1Y->setText(tr("Y:"));
    _labelM1Y_val->setText(QString());
    _labelM1Z->setText(tr("Z:"));
    _labelM1Z_val->setText(QString());
    label_44->setText(tr("M2"));
    _labelM2X->setText(tr("X:"));
    _labelM2X_val->setText(QString());
    _labelM2Y->setText(tr("Y:"));
    _labelM2Y_val->setText(QString());
    _labelM2Z->setText(tr("Z:"));
    _labelM2Z_val->setText(QString());
    label_56->setText(tr("M0"));
    _labelM0VISUAL->setText(tr("Visual:"));
    // Densities start as 0.00 where the other values start empty. The text goes through the
    // translation lookup like a caption, so a translation may supply a different decimal
    // separator.
    _labelM0VISUAL_val->setText(tr("0.00"));
    _labelM0RED->setText(tr("C:"));
    _labelM0RED_val->setText(tr("0.00"));
    _labelM0GREEN->setText(tr("M:"));
    _labelM0GREEN_val->setText(tr("0.00"));
    _labelM0BLUE->setText(tr("Y:"));
    _labelM0BLUE_val->setText(tr("0.00"));
    label_59->setText(tr("M1"));
    _labelM1VISUAL->setText(tr("Visual:"));
    _labelM1VISUAL_val->setText(tr("0.00"));
    _labelM1RED->setText(tr("C:"));
    _labelM1RED_val->setText(tr("0.00"));
    _labelM1GREEN->setText(tr("M:"));
    _labelM1GREEN_val->setText(tr("0.00"));
    _labelM1BLUE->setText(tr("Y:"));
    _labelM1BLUE_val->setText(tr("0.00"));
    label_62->setText(tr("M2"));
    _labelM2VISUAL->setText(tr("Visual:"));
    _labelM2VISUAL_val->setText(tr("0.00"));
    _labelM2RED->setText(tr("C:"));
    _labelM2RED_val->setText(tr("0.00"));
    _labelM2GREEN->setText(tr("M:"));
    _labelM2GREEN_val->setText(tr("0.00"));
    _labelM2BLUE->setText(tr("Y:"));
    _labelM2BLUE_val->setText(tr("0.00"));
  }

 private:
  // The row has no parent when it is returned, so the caller must add it to a layout; headerRow
  // does so through contentsLayout.
  QHBoxLayout* headerRowLayout(QPushButton* button) {
    auto* row = new QHBoxLayout();
    row->addWidget(button);
    return row;
  }
  // Appends a header to the page: the button, the combo box if there is one, and an expanding
  // spacer that keeps both at the left edge. Pass a null combo for a header with the button alone.
  // Call it before the section's body is added, so that the header stands above it.
  void headerRow(QPushButton* button, QComboBox* combo) {
    auto* row = headerRowLayout(button);
    if (combo) row->addWidget(combo);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    contentsLayout->addLayout(row);
  }
  // Only creates the button; it appears on the page once headerRow has placed it.
  static QPushButton* sectionButton(QWidget* parent, const char* name, int width) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(width, 24);
    button->setMouseTracking(true);
    button->setWhatsThis(QStringLiteral("separations"));
    button->setStyleSheet(QStringLiteral("expandablebutton"));
    QIcon icon;
    // The icon follows the check state without further code: the Off picture shows while the
    // button is unchecked and the On picture while it is checked.
    icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::Off);
    icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::On);
    button->setIcon(icon);
    // Must come before setChecked, which does nothing on a button that isn't checkable. Starting
    // checked agrees with the section bodies, which setupUi leaves unhidden.
    button->setCheckable(true);
    button->setChecked(true);
    button->setFlat(true);
    return button;
  }
  static QComboBox* headerCombo(QWidget* parent, const char* name, int items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setFixedWidth(156);
    combo->setStyleSheet(QStringLiteral("background-color: rgb( 80, 80, 80); color:white;border-radius: 3px;"));
    // The entries are blank, and their number has to match the texts that retranslateUi sets by
    // index.
    for (int i = 0; i < items; ++i) combo->addItem(QString());
    return combo;
  }
  // Creates a separator and appends it to contentsLayout at once, unlike the static helpers, whose
  // results the caller has to place. It therefore belongs directly after the section body has been
  // added.
  QFrame* line(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setMinimumHeight(10);
    frame->setStyleSheet(QStringLiteral("imageline"));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    contentsLayout->addWidget(frame);
    return frame;
  }
  static QWidget* fixedWidget(QWidget* parent, const char* name, int width, int height) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setFixedSize(width, height);
    return widget;
  }
  // Right alignment lets numbers of different lengths end at the same edge of the column.
  static QLabel* valueLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
  }
  // Fills a widget that has no layout yet with four rows, name on the left and value on the right.
  // Both arrays need four valid member addresses; the 4 in the parameter types isn't enforced,
  // because an array parameter is just a pointer. With first = 5, row 0 creates _label5Color and
  // _label5Color_val, and row 3 creates _label8Color and _label8Color_val.
  static void channelGrid(QWidget* parent, int first, QLabel** names[4], QLabel** values[4]) {
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
      const QString name = QStringLiteral("_label%1Color").arg(first + i);
      *names[i] = new QLabel(parent);
      (*names[i])->setObjectName(name);
      grid->addWidget(*names[i], i, 0);
      *values[i] = valueLabel(parent, name + QStringLiteral("_val"));
      grid->addWidget(*values[i], i, 1);
    }
  }
  // A condition's column: two colour bars around its name, then its values.
  static QWidget* column(QWidget* parent, const char* name, int height, const char* rgb, QLabel*& bar1,
                         const char* bar1Name, QLabel*& title, const char* titleName, QLabel*& bar2,
                         const char* bar2Name) {
    // Every column is 100 wide, whatever its height, so three of them line up from section to
    // section.
    QWidget* widget = fixedWidget(parent, name, 100, height);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The rgb argument is the bare list of components: "173, 126, 244" gives "background-color:
    // rgb( 173, 126, 244 );". The same list colours the name's text further down.
    const QString bar = QStringLiteral("background-color: rgb( %1 );").arg(QString::fromLatin1(rgb));
    bar1 = new QLabel(widget);
    bar1->setObjectName(QString::fromLatin1(bar1Name));
    bar1->setFixedHeight(4);
    bar1->setStyleSheet(bar);
    layout->addWidget(bar1);
    title = new QLabel(widget);
    title->setObjectName(QString::fromLatin1(titleName));
    title->setMaximumHeight(20);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: rgb( %1 );").arg(QString::fromLatin1(rgb)));
    layout->addWidget(title);
    bar2 = new QLabel(widget);
    bar2->setObjectName(QString::fromLatin1(bar2Name));
    bar2->setFixedHeight(4);
    bar2->setStyleSheet(bar);
    layout->addWidget(bar2);
    return widget;
  }
  // Appends an empty grid below the heading of a column. The cast isn't checked at run time, so
  // pass only widgets made by column, whose layout is a QVBoxLayout. The column's layout takes
  // ownership of the grid.
  static QGridLayout* valueGrid(QWidget* column, const char* name) {
    auto* grid = new QGridLayout();
    grid->setObjectName(QString::fromLatin1(name));
    grid->setContentsMargins(0, 0, 0, 0);
    static_cast<QVBoxLayout*>(column->layout())->addLayout(grid);
    return grid;
  }
  // Creates one name and value pair, stores both in the caller's members through the references,
  // and derives the value's object name from the other: _labelM0L gives _labelM0L_val. The name
  // label stays without text until retranslateUi. Rows count from 0, and each needs its own
  // number, or its labels would overlap those of another row.
  static void valueRow(QWidget* column, QGridLayout* grid, int row, QLabel*& name, const char* objectName,
                       QLabel*& value) {
    name = new QLabel(column);
    name->setObjectName(QString::fromLatin1(objectName));
    grid->addWidget(name, row, 0);
    value = valueLabel(column, QString::fromLatin1(objectName) + QStringLiteral("_val"));
    grid->addWidget(value, row, 1);
  }
};

}  // namespace Ui
