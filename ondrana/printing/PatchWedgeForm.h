/*
 * Lays out the page on which a control wedge is chosen, with the wedge list in a panel on the left
 * and the area for the drawn patches on the right. PatchWedgeView calls setupUi in its constructor
 * before it uses any of the pointers, and fills the list later, so the combo box is still empty
 * when setupUi returns. The widgets are made by the chartform helpers, which take the object name
 * as a parameter; the slot binding at the end relies on these names.
 */
#pragma once
// The control-wedge page's form, written in code in the shape a form
// compiler would produce: setupUi builds the controls under the object
// names the page's slots are bound by, and retranslateUi sets the
// translatable texts in the "PatchWedgeForm" context.

#include "widgets/ChartFormParts.h"
#include "common/Pictures.h"
#include "widgets/ReflectionContainerWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

class PatchWedgeForm {
  Q_DECLARE_TR_FUNCTIONS(PatchWedgeForm)

 public:
  // Null until setupUi has run. The widgets belong to the widget tree under the page, not to this
  // class.
  QWidget* _controlWidget = nullptr;
  QLabel* label_4 = nullptr;
  QLabel* _patchWedgeTitleLabel = nullptr;
  QFrame* line_4 = nullptr;
  QPushButton* _referenceDataButton = nullptr;
  QWidget* _qaReferenceWidget = nullptr;
  QLabel* label_2 = nullptr;
  QComboBox* _controlWedgeComboBox = nullptr;
  QFrame* line_5 = nullptr;
  QWidget* _colorChartWidget = nullptr;
  QFrame* widget = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidget = nullptr;

  void setupUi(QWidget* form) {
    using namespace chartform;
    if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("PatchWedgeForm"));
    form->resize(844, 697);
    form->setStyleSheet(QStringLiteral("setuppage"));
    auto* pageLayout = box<QHBoxLayout>(form, 0);

    // The control panel on the left.
    _controlWidget = named<QWidget>(form, "_controlWidget");
    // Of the initial width of 844 the panel takes 450 and leaves 394 for the right-hand area,
    // whose minimum is 300.
    _controlWidget->setFixedWidth(450);
    auto* grid = new QGridLayout(_controlWidget);
    grid->setContentsMargins(10, 10, 5, 0);
    grid->setSpacing(0);
    auto* titleRow = new QHBoxLayout();
    label_4 = named<QLabel>(_controlWidget, "label_4");
    label_4->setMaximumSize(25, 25);
    label_4->setPixmap(pictures::pixmap(QStringLiteral(":/Testchart-icon-16x16.png")));
    titleRow->addWidget(label_4);
    _patchWedgeTitleLabel = named<QLabel>(_controlWidget, "_patchWedgeTitleLabel", nullptr, "headline");
    _patchWedgeTitleLabel->setMinimumSize(100, 26);
    titleRow->addWidget(_patchWedgeTitleLabel, 1);
    grid->addLayout(titleRow, 0, 0);
    line_4 = separator(_controlWidget, "line_4", false);
    line_4->setMinimumHeight(10);
    // Row 1 stays empty. With a grid spacing of 0 it takes no height, so the line follows directly
    // on the title row.
    grid->addWidget(line_4, 2, 0);

    auto* buttonRow = new QHBoxLayout();
    hspace(buttonRow);
    _referenceDataButton = named<QPushButton>(_controlWidget, "_referenceDataButton", "controlpatchset",
                                              "expandablebutton");
    _referenceDataButton->setFixedSize(180, 24);
    _referenceDataButton->setFont(points(11, QFont::Bold));
    _referenceDataButton->setCheckable(true);
    _referenceDataButton->setChecked(true);
    _referenceDataButton->setFlat(true);
    buttonRow->addWidget(_referenceDataButton);
    hspace(buttonRow);
    grid->addLayout(buttonRow, 3, 0);

    _qaReferenceWidget = named<QWidget>(_controlWidget, "_qaReferenceWidget");
    auto* wedgeRow = box<QHBoxLayout>(_qaReferenceWidget, 6);
    label_2 = named<QLabel>(_qaReferenceWidget, "label_2", "controlpatchset");
    label_2->setFixedWidth(100);
    label_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    wedgeRow->addWidget(label_2);
    // The object name is part of the slot name on__controlWedgeComboBox_activated; if only one of
    // them changes, choosing a wedge has no effect.
    _controlWedgeComboBox = named<QComboBox>(_qaReferenceWidget, "_controlWedgeComboBox");
    _controlWedgeComboBox->setMinimumWidth(246);
    // The panel's margins of 10 and 5 leave 435 of its 450, and the label takes 100, so the combo
    // box gets at most 335 here. The limit of 500 would matter only in a wider panel.
    _controlWedgeComboBox->setMaximumWidth(500);
    _controlWedgeComboBox->setFixedHeight(22);
    _controlWedgeComboBox->setFont(points(11));
    _controlWedgeComboBox->setMaxVisibleItems(15);
    wedgeRow->addWidget(_controlWedgeComboBox, 1);
    grid->addWidget(_qaReferenceWidget, 4, 0);
    line_5 = separator(_controlWidget, "line_5", false);
    line_5->setMinimumHeight(10);
    grid->addWidget(line_5, 5, 0);
    // The expanding spacer in the last row takes the spare height, so the rows above stay together
    // at the top.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    pageLayout->addWidget(_controlWidget);

    // The wedge's samples on the right.
    _colorChartWidget = named<QWidget>(form, "_colorChartWidget");
    _colorChartWidget->setMinimumWidth(300);
    auto* chartLayout = box<QVBoxLayout>(_colorChartWidget, 0, 30, 30, 30, 60);
    widget = named<QFrame>(_colorChartWidget, "widget", nullptr, "miniframe");
    auto* frameLayout = box<QVBoxLayout>(widget, 0, 20, 20, 20, 20);
    _reflectionContainerWidget =
        named<ReflectionContainerWidget>(widget, "_reflectionContainerWidget", nullptr, "miniframe");
    frameLayout->addWidget(_reflectionContainerWidget);
    chartLayout->addWidget(widget);
    pageLayout->addWidget(_colorChartWidget, 1);

    retranslateUi(form);
    // The activated signal is sent for a choice by the user, not for setCurrentIndex, so the page
    // can move the combo box without setting off its own slot.
    QMetaObject::connectSlotsByName(form);
  }

  // The title is only a start value: PatchWedgeView writes the wedge's name over it, and a later
  // call here brings "Patches" back until the next update. The wedge names in the list come from
  // BaseSettings and are not set here.
  void retranslateUi(QWidget* form) {
    form->setWindowTitle(tr("Form"));
    _patchWedgeTitleLabel->setText(tr("Patches"));
    _referenceDataButton->setText(tr("Control Wedge"));
    label_2->setText(tr("Wedge type:"));
  }
};

} // namespace Ui
