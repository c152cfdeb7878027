/*
 * Builds the widgets of the print-QA reference page: a fixed-width column of foldable sections on
 * the left and the reference's samples on the right. setupUi creates the widgets from top to
 * bottom, has retranslateUi fill in the texts and only then binds the page's slots by object name.
 * The public pointers are the page's way to the widgets; they are null until setupUi has run, and
 * the Qt parent widgets own what they point to.
 */
#pragma once
// The reference QA page's form, written in code in the shape a form
// compiler would produce: setupUi builds the controls under the object
// names the page's slots are bound by, and retranslateUi sets the
// translatable texts in the "ReferenceQASettingsForm" context.

#include "widgets/ChartFormParts.h"
#include "common/Pictures.h"
#include "measurement/IlluminationConditionWidget.h"
#include "measurement/MeasurementConditionWidget.h"
#include "widgets/ReflectionContainerWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

// A plain class without a QObject base, which the page holds by value. It deletes nothing itself,
// so its pointers are good only as long as the form passed to setupUi lives.
class ReferenceQASettingsForm {
  // Supplies the static tr() that a class outside QObject lacks.
  Q_DECLARE_TR_FUNCTIONS(ReferenceQASettingsForm)

 public:
  QWidget* _controlWidget = nullptr;
  QLabel* label_4 = nullptr;
  QLabel* _referenceQATitleLabel = nullptr;
  QFrame* line_4 = nullptr;
  QPushButton* _referenceDataButton = nullptr;
  // The section folded by _referenceDataButton, with the file list and the printer and paper rows.
  QWidget* _qaReferenceWidget = nullptr;
  QComboBox* _referenceMeasurementComboBox = nullptr;
  QLabel* _paperDeltaELabel_5 = nullptr;
  // The lbl labels show values of the loaded reference; the _paperDeltaELabel ones are their
  // captions.
  QLabel* lblPrinterInformation = nullptr;
  QLabel* _paperDeltaELabel_6 = nullptr;
  QLabel* lblPrinterType = nullptr;
  QLabel* _paperDeltaELabel_7 = nullptr;
  QLabel* lblPaperInformation = nullptr;
  QLabel* _paperDeltaELabel_8 = nullptr;
  QLabel* lblPaperType = nullptr;
  QFrame* line_5 = nullptr;
  QPushButton* btnMeasurementConditions = nullptr;
  // The section folded by btnMeasurementConditions.
  QWidget* mConWidget = nullptr;
  MeasurementConditionWidget* calWidget = nullptr;
  IlluminationConditionWidget* illumWidget = nullptr;
  QFrame* line = nullptr;
  QPushButton* _analysisCriteriaBtn = nullptr;
  QWidget* _analysisCriteriaWidget = nullptr;
  QWidget* _colorChartWidget = nullptr;
  QFrame* widget = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidget = nullptr;

  // Call it once per form: a second call would build a second set of widgets and overwrite the
  // pointers to the first.
  void setupUi(QWidget* form) {
    using namespace chartform;
    if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("ReferenceQASettingsForm"));
    form->resize(844, 629);
    form->setStyleSheet(QStringLiteral("setuppage"));
    auto* pageLayout = box<QHBoxLayout>(form, 0);

    // The control panel on the left.
    _controlWidget = named<QWidget>(form, "_controlWidget");
    // The left column keeps this width at every window size. The samples column has the stretch
    // and takes the rest, at most 394 of the initial 844.
    _controlWidget->setFixedWidth(450);
    auto* controls = box<QVBoxLayout>(_controlWidget, 6, 10, 10, 5, 0);
    auto* titleRow = new QHBoxLayout();
    label_4 = named<QLabel>(_controlWidget, "label_4");
    label_4->setMaximumSize(25, 25);
    label_4->setPixmap(pictures::pixmap(QStringLiteral(":/Measurements-icon-16x16.png")));
    titleRow->addWidget(label_4);
    _referenceQATitleLabel = named<QLabel>(_controlWidget, "_referenceQATitleLabel", nullptr, "headline");
    _referenceQATitleLabel->setMinimumSize(100, 26);
    titleRow->addWidget(_referenceQATitleLabel, 1);
    controls->addLayout(titleRow);
    line_4 = separator(_controlWidget, "line_4");
    controls->addWidget(line_4);

    _referenceDataButton = named<QPushButton>(_controlWidget, "_referenceDataButton", "referencemeasurement",
                                              "expandablebutton");
    _referenceDataButton->setFixedSize(180, 24);
    _referenceDataButton->setFont(points(11, QFont::Bold));
    // On is the checked state, so an open section shows the close picture and a folded one the
    // open picture.
    QIcon expander;
    expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::On);
    expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::Off);
    _referenceDataButton->setIcon(expander);
    _referenceDataButton->setCheckable(true);
    // Checked because the section below starts visible. The page folds it on clicked, which
    // setChecked does not emit, so another starting state here would also need _qaReferenceWidget
    // hidden by hand.
    _referenceDataButton->setChecked(true);
    _referenceDataButton->setFlat(true);
    controls->addWidget(_referenceDataButton);

    _qaReferenceWidget = named<QWidget>(_controlWidget, "_qaReferenceWidget");
    auto* reference = box<QVBoxLayout>(_qaReferenceWidget, 8);
    _referenceMeasurementComboBox =
        named<QComboBox>(_qaReferenceWidget, "_referenceMeasurementComboBox", "referencemeasurement");
    _referenceMeasurementComboBox->setFixedHeight(22);
    _referenceMeasurementComboBox->setFont(points(11));
    _referenceMeasurementComboBox->setMaxVisibleItems(25);
    reference->addWidget(_referenceMeasurementComboBox);
    // Builds one caption and value row below the combo box. The label pointers come in by
    // reference so that the members themselves are set, and the fixed caption width lets the
    // values of the four rows start at the same x.
    auto pair = [&](const char* captionName, QLabel*& caption, const char* valueName, QLabel*& value) {
      auto* row = new QHBoxLayout();
      caption = named<QLabel>(_qaReferenceWidget, captionName, "referencemeasurement");
      caption->setFixedWidth(180);
      caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      row->addWidget(caption);
      value = named<QLabel>(_qaReferenceWidget, valueName);
      row->addWidget(value, 1);
      reference->addLayout(row);
    };
    pair("_paperDeltaELabel_5", _paperDeltaELabel_5, "lblPrinterInformation", lblPrinterInformation);
    pair("_paperDeltaELabel_6", _paperDeltaELabel_6, "lblPrinterType", lblPrinterType);
    pair("_paperDeltaELabel_7", _paperDeltaELabel_7, "lblPaperInformation", lblPaperInformation);
    pair("_paperDeltaELabel_8", _paperDeltaELabel_8, "lblPaperType", lblPaperType);
    controls->addWidget(_qaReferenceWidget);
    line_5 = separator(_controlWidget, "line_5");
    controls->addWidget(line_5);

    btnMeasurementConditions = named<QPushButton>(_controlWidget, "btnMeasurementConditions", nullptr,
                                                  "expandablebutton");
    btnMeasurementConditions->setFixedHeight(24);
    btnMeasurementConditions->setCheckable(true);
    // Matches mConWidget, which starts visible; here too only a click folds the section.
    btnMeasurementConditions->setChecked(true);
    controls->addWidget(btnMeasurementConditions);
    // No height caps here: a condition mismatch's warning wraps to the
    // lines it needs at the column's width and the section grows with it.
    mConWidget = named<QWidget>(_controlWidget, "mConWidget");
    auto* conditions = box<QVBoxLayout>(mConWidget, 0);
    calWidget = named<MeasurementConditionWidget>(mConWidget, "calWidget");
    conditions->addWidget(calWidget);
    // The object name is part of the slot name on_illumWidget_sgActiveIllumination; renaming it
    // would cut the page off from the user's choice of condition.
    illumWidget = named<IlluminationConditionWidget>(mConWidget, "illumWidget");
    conditions->addWidget(illumWidget);
    controls->addWidget(mConWidget);

    // The test-criteria section the page keeps hidden.
    line = separator(_controlWidget, "line");
    controls->addWidget(line);
    // This button, the line above it and the widget below it are built visible; the page's
    // onUpdateView hides them.
    _analysisCriteriaBtn = named<QPushButton>(_controlWidget, "_analysisCriteriaBtn", nullptr, "expandablebutton");
    controls->addWidget(_analysisCriteriaBtn);
    _analysisCriteriaWidget = named<QWidget>(_controlWidget, "_analysisCriteriaWidget");
    controls->addWidget(_analysisCriteriaWidget);
    // The stretch asks for no height of its own: the page area's height
    // goes to the sections, a mismatch warning's lines among them.
    controls->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    pageLayout->addWidget(_controlWidget);

    // The reference's samples on the right.
    _colorChartWidget = named<QWidget>(form, "_colorChartWidget");
    _colorChartWidget->setMinimumWidth(300);
    auto* chartLayout = box<QVBoxLayout>(_colorChartWidget, 0, 30, 30, 30, 60);
    widget = named<QFrame>(_colorChartWidget, "widget", nullptr, "miniframe");
    auto* frameLayout = box<QVBoxLayout>(widget, 0, 20, 20, 20, 20);
    _reflectionContainerWidget = named<ReflectionContainerWidget>(widget, "_reflectionContainerWidget");
    frameLayout->addWidget(_reflectionContainerWidget);
    chartLayout->addWidget(widget);
    pageLayout->addWidget(_colorChartWidget, 1);

    // Writes through the label and button pointers unchecked, so it has to follow their creation.
    retranslateUi(form);
    // Has to come after the widgets are built and named, because it searches the children that
    // exist now. The combo box's own leading underscore explains the double one in
    // on__referenceMeasurementComboBox_currentIndexChanged.
    QMetaObject::connectSlotsByName(form);
  }

  // Calling it again, for instance after a language change, also overwrites the four value labels,
  // so the details of a loaded reference would have to be set anew.
  void retranslateUi(QWidget* form) {
    form->setWindowTitle(tr("Form"));
    _referenceQATitleLabel->setText(tr("Reference measurement"));
    _referenceDataButton->setText(tr("Reference"));
    _paperDeltaELabel_5->setText(tr("Printer Information:"));
    _paperDeltaELabel_6->setText(tr("Type:"));
    _paperDeltaELabel_7->setText(tr("Paper Information:"));
    _paperDeltaELabel_8->setText(tr("Type:"));
    // The same text the page puts back when the reference is reset.
    for (QLabel* value : {lblPrinterInformation, lblPrinterType, lblPaperInformation, lblPaperType})
      value->setText(tr("N/A"));
    btnMeasurementConditions->setText(tr("Measurement Conditions"));
    _analysisCriteriaBtn->setText(tr("Test Criteria"));
  }
};

} // namespace Ui
