/*
 * Builds a page of two columns, a control panel of fixed width and a frame that takes the
 * remaining width, and leaves the pointers to its widgets public for the page to use. The entry
 * point is setupUi, called once on the page widget: it creates and nests the widgets, fills in the
 * texts through retranslateUi and binds the page's slots last. Some of the texts are working data
 * later on: LinearizationView writes the chart title into the heading and reads the file name from
 * the line edit.
 */
#pragma once
// The linearisation page's form, written in code in the shape a form
// compiler would produce: setupUi builds the controls under the object
// names the page's slots are bound by, and retranslateUi sets the
// translatable texts in the "LinearizationForm" context.

#include "widgets/KvShrinkWidget.h"
#include "common/Pictures.h"
#include "widgets/ReflectionContainerWidget.h"

#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

class LinearizationForm {
  // The class is no QObject, so this macro supplies its static tr(). The macro ends in a private
  // section, which is why public: has to follow it.
  Q_DECLARE_TR_FUNCTIONS(LinearizationForm)

 public:
  // The pointers stay null until setupUi has run. They own nothing: each widget gets a parent
  // inside the form, and Qt deletes it together with that parent.
  QWidget* _controlWidget = nullptr;
  QLabel* label_4 = nullptr;
  // Holds the chart title once LinearizationView::onUpdateView has found a chart;
  // onSaveButtonPressed takes its text as the proposed file name.
  QLabel* _linearizationLabel = nullptr;
  QFrame* line_3 = nullptr;
  QPushButton* _linearizationNameButton = nullptr;
  KvShrinkWidget* profileNameWidget = nullptr;
  KvShrinkWidget* _linearizationNameWidget = nullptr;
  QLabel* label_5 = nullptr;
  QLineEdit* _linearizationNameLineEdit = nullptr;
  QFrame* line_2 = nullptr;
  QWidget* _linearizationCurveWidget = nullptr;
  QFrame* widget = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
  QLabel* _linearizationSuccessLabel = nullptr;
  QPushButton* _btnCreate = nullptr;

  void setupUi(QWidget* form) {
    // A name given by the caller beforehand is kept. LinearizationView sets its own name only
    // after setupUi, so the form's name is in force while the slots are bound.
    if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("LinearizationForm"));
    form->resize(904, 794);
    form->setMaximumSize(5600, 4500);
    form->setStyleSheet(QStringLiteral("setuppage"));
    auto* pageLayout = new QHBoxLayout(form);
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    // The control panel on the left.
    _controlWidget = new QWidget(form);
    _controlWidget->setObjectName(QStringLiteral("_controlWidget"));
    // At the initial width of 904 the fixed 450 leave 454 for the right column. With that column's
    // minimum of 300 the layout asks for at least 750.
    _controlWidget->setFixedWidth(450);
    auto* controls = new QVBoxLayout(_controlWidget);
    controls->setContentsMargins(10, 10, 5, 0);
    auto* titleRow = new QHBoxLayout();
    label_4 = new QLabel(_controlWidget);
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setMaximumSize(25, 25);
    label_4->setPixmap(pictures::pixmap(QStringLiteral(":/Measurements-icon-16x16.png")));
    titleRow->addWidget(label_4);
    _linearizationLabel = new QLabel(_controlWidget);
    _linearizationLabel->setObjectName(QStringLiteral("_linearizationLabel"));
    _linearizationLabel->setStyleSheet(QStringLiteral("headline"));
    _linearizationLabel->setMinimumWidth(100);
    _linearizationLabel->setFixedHeight(26);
    titleRow->addWidget(_linearizationLabel, 1);
    controls->addLayout(titleRow);
    line_3 = new QFrame(_controlWidget);
    line_3->setObjectName(QStringLiteral("line_3"));
    line_3->setStyleSheet(QStringLiteral("imageline"));
    line_3->setMinimumHeight(10);
    line_3->setFrameShape(QFrame::HLine);
    line_3->setFrameShadow(QFrame::Sunken);
    controls->addWidget(line_3);

    _linearizationNameButton = new QPushButton(_controlWidget);
    _linearizationNameButton->setObjectName(QStringLiteral("_linearizationNameButton"));
    QFont bold = _linearizationNameButton->font();
    bold.setBold(true);
    _linearizationNameButton->setFont(bold);
    _linearizationNameButton->setFixedHeight(24);
    _linearizationNameButton->setStyleSheet(QStringLiteral("expandablebutton"));
    // The On picture belongs to the checked, expanded state and the Off picture to the collapsed
    // one, so the icon follows the check state and needs no code in the click handler.
    QIcon expander;
    expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::On);
    expander.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::Off);
    _linearizationNameButton->setIcon(expander);
    _linearizationNameButton->setCheckable(true);
    // Must agree with nameSectionExpanded, which starts as true in LinearizationView. A click
    // flips both, so a different start here would show the wrong picture from then on.
    _linearizationNameButton->setChecked(true);
    _linearizationNameButton->setWhatsThis(QStringLiteral("profilename"));
    controls->addWidget(_linearizationNameButton);
    profileNameWidget = new KvShrinkWidget(_controlWidget);
    profileNameWidget->setObjectName(QStringLiteral("profileNameWidget"));
    controls->addWidget(profileNameWidget);
    _linearizationNameWidget = new KvShrinkWidget(_controlWidget);
    _linearizationNameWidget->setObjectName(QStringLiteral("_linearizationNameWidget"));
    // Label, line edit and separator line live inside this widget, so the view folds all three by
    // collapsing it alone.
    auto* nameRows = new QVBoxLayout(_linearizationNameWidget);
    nameRows->setContentsMargins(0, 0, 0, 0);
    auto* nameRow = new QHBoxLayout();
    label_5 = new QLabel(_linearizationNameWidget);
    label_5->setObjectName(QStringLiteral("label_5"));
    label_5->setFixedSize(180, 24);
    label_5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_5->setWhatsThis(QStringLiteral("profilename"));
    nameRow->addWidget(label_5);
    _linearizationNameLineEdit = new QLineEdit(_linearizationNameWidget);
    _linearizationNameLineEdit->setObjectName(QStringLiteral("_linearizationNameLineEdit"));
    _linearizationNameLineEdit->setFixedHeight(20);
    _linearizationNameLineEdit->setMinimumWidth(24);
    nameRow->addWidget(_linearizationNameLineEdit, 1);
    nameRows->addLayout(nameRow);
    line_2 = new QFrame(_linearizationNameWidget);
    line_2->setObjectName(QStringLiteral("line_2"));
    line_2->setStyleSheet(QStringLiteral("imageline"));
    line_2->setFrameShape(QFrame::HLine);
    line_2->setFrameShadow(QFrame::Sunken);
    nameRows->addWidget(line_2);
    controls->addWidget(_linearizationNameWidget);
    // The vertically expanding spacer takes up the spare height, which keeps the controls at the
    // top of the panel.
    controls->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    pageLayout->addWidget(_controlWidget);

    // The frame on the right with the message and the Create button.
    _linearizationCurveWidget = new QWidget(form);
    _linearizationCurveWidget->setObjectName(QStringLiteral("_linearizationCurveWidget"));
    _linearizationCurveWidget->setMinimumWidth(300);
    auto* curveLayout = new QVBoxLayout(_linearizationCurveWidget);
    curveLayout->setContentsMargins(30, 30, 30, 60);
    widget = new QFrame(_linearizationCurveWidget);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("miniframe"));
    auto* frameLayout = new QVBoxLayout(widget);
    frameLayout->setSpacing(20);
    frameLayout->setContentsMargins(20, 20, 20, 20);
    _reflectionContainerWidget = new ReflectionContainerWidget(widget);
    _reflectionContainerWidget->setObjectName(QStringLiteral("_reflectionContainerWidget"));
    // The minimum width of 270 holds only until LinearizationView::fitReflection runs, as
    // setFixedWidth replaces both width limits. The minimum height of 50 stays.
    _reflectionContainerWidget->setMinimumSize(270, 50);
    // With a horizontal alignment the layout does not stretch the widget to the frame's width, so
    // the width set by fitReflection is kept and centred. The stretch of 1 gives it the spare
    // height.
    frameLayout->addWidget(_reflectionContainerWidget, 1, Qt::AlignHCenter);
    _linearizationSuccessLabel = new QLabel(widget);
    _linearizationSuccessLabel->setObjectName(QStringLiteral("_linearizationSuccessLabel"));
    _linearizationSuccessLabel->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);\nfont: bold 14px;"));
    _linearizationSuccessLabel->setTextFormat(Qt::PlainText);
    _linearizationSuccessLabel->setAlignment(Qt::AlignCenter);
    _linearizationSuccessLabel->setWordWrap(true);
    QFont messageFont = _linearizationSuccessLabel->font();
    messageFont.setBold(true);
    _linearizationSuccessLabel->setFont(messageFont);
    frameLayout->addWidget(_linearizationSuccessLabel);
    auto* createRow = new QHBoxLayout();
    // This spacer and its twin after the button share the spare width equally, which centres the
    // button.
    createRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _btnCreate = new QPushButton(widget);
    _btnCreate->setObjectName(QStringLiteral("_btnCreate"));
    _btnCreate->setFlat(true);
    _btnCreate->setMinimumWidth(80);
    _btnCreate->setStyleSheet(QStringLiteral("mac_btn_single"));
    createRow->addWidget(_btnCreate);
    createRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frameLayout->addLayout(createRow);
    curveLayout->addWidget(widget);
    pageLayout->addWidget(_linearizationCurveWidget, 1);

    retranslateUi(form);
    // Has to come after the widgets have their names and parents, because Qt searches the form's
    // children for them. The slot on__linearizationNameButton_clicked is read as on_, then
    // _linearizationNameButton, then _clicked; renaming only the object or only the slot still
    // compiles but loses the connection.
    QMetaObject::connectSlotsByName(form);
  }

  // Running this again, for instance after a language change, also puts back the default heading
  // and the default file name in place of a chart title or a typed name, so the page has to set
  // those afresh. The whatsThis words are not touched here.
  void retranslateUi(QWidget* form) {
    form->setWindowTitle(tr("Form"));
    _linearizationLabel->setText(tr("Linearization"));
    _linearizationNameButton->setText(tr("Linearization"));
    label_5->setText(tr("File name:"));
    _linearizationNameLineEdit->setText(tr("Default linearization name"));
    _linearizationSuccessLabel->setText(tr("Linearization file saved successfully"));
    _btnCreate->setText(tr("Create..."));
  }
};

}  // namespace Ui
