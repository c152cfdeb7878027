#pragma once
// The print-job options form of the quality-report XML export, written in
// code in the shape a form compiler would produce: setupUi builds the
// controls under the object names the dialog's slots are bound by, and
// retranslateUi sets the translatable texts in the "IDEAllianceOptionsForm"
// context.

#include <QComboBox>
#include "common/Pictures.h"
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace Ui {

class IDEAllianceOptionsForm {
  Q_DECLARE_TR_FUNCTIONS(IDEAllianceOptionsForm)

 public:
  QLabel* _logoLabel = nullptr;
  QPushButton* _printerInfoButton = nullptr;
  QLabel* lblCompany = nullptr;
  QComboBox* cbCompany = nullptr;
  QPushButton* btnCompanyPlus = nullptr;
  QPushButton* btnCompanyMinus = nullptr;
  QLabel* lblLocation = nullptr;
  QComboBox* cbLocation = nullptr;
  QPushButton* btnLocationPlus = nullptr;
  QPushButton* btnLocationMinus = nullptr;
  QPushButton* _jobButton = nullptr;
  QLabel* lblClient = nullptr;
  QComboBox* cbClient = nullptr;
  QPushButton* btnClientPlus = nullptr;
  QPushButton* btnClientMinus = nullptr;
  QLabel* lblBrand = nullptr;
  QComboBox* cbBrand = nullptr;
  QPushButton* btnBrandPlus = nullptr;
  QPushButton* btnBrandMinus = nullptr;
  QLabel* lblJobID = nullptr;
  QComboBox* cbJobID = nullptr;
  QPushButton* btnJobIDPlus = nullptr;
  QPushButton* btnJobIDMinus = nullptr;
  QLabel* lblSubstrate = nullptr;
  QComboBox* cbSubstrate = nullptr;
  QPushButton* btnSubstratePlus = nullptr;
  QPushButton* btnSubstrateMinus = nullptr;
  QLabel* lblPrintedOn = nullptr;
  QDateEdit* dateEditPrintedOn = nullptr;
  QLabel* lblDescription = nullptr;
  QLineEdit* lineEditDescription = nullptr;
  QDialogButtonBox* _buttonBox = nullptr;

  void setupUi(QDialog* form) {
    if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("IDEAllianceOptionsForm"));
    form->setWindowModality(Qt::ApplicationModal);
    form->resize(761, 526);
    form->setMinimumSize(QSize(760, 525));
    form->setMaximumSize(QSize(4750, 4880));
    auto* layout = new QVBoxLayout(form);

    _logoLabel = named<QLabel>(form, "_logoLabel");
    _logoLabel->setPixmap(pictures::pixmap(QStringLiteral(":/printerqa/IDEAlliance-Logo.png")));
    layout->addWidget(_logoLabel);

    _printerInfoButton = section(form, "_printerInfoButton");
    layout->addWidget(_printerInfoButton);
    auto* printer = new QGridLayout;
    layout->addLayout(printer);
    nameRow(form, printer, 0, lblCompany, "lblCompany", cbCompany, "cbCompany", btnCompanyPlus, "btnCompanyPlus",
            btnCompanyMinus, "btnCompanyMinus", 250);
    nameRow(form, printer, 1, lblLocation, "lblLocation", cbLocation, "cbLocation", btnLocationPlus, "btnLocationPlus",
            btnLocationMinus, "btnLocationMinus", 500);
    layout->addWidget(line(form));

    _jobButton = section(form, "_jobButton");
    layout->addWidget(_jobButton);
    auto* job = new QGridLayout;
    layout->addLayout(job);
    nameRow(form, job, 0, lblClient, "lblClient", cbClient, "cbClient", btnClientPlus, "btnClientPlus", btnClientMinus,
            "btnClientMinus", 250);
    nameRow(form, job, 1, lblBrand, "lblBrand", cbBrand, "cbBrand", btnBrandPlus, "btnBrandPlus", btnBrandMinus,
            "btnBrandMinus", 250);
    nameRow(form, job, 2, lblJobID, "lblJobID", cbJobID, "cbJobID", btnJobIDPlus, "btnJobIDPlus", btnJobIDMinus,
            "btnJobIDMinus", 250);
    nameRow(form, job, 3, lblSubstrate, "lblSubstrate", cbSubstrate, "cbSubstrate", btnSubstratePlus,
            "btnSubstratePlus", btnSubstrateMinus, "btnSubstrateMinus", 250);
    lblPrintedOn = label(form, "lblPrintedOn");
    dateEditPrintedOn = named<QDateEdit>(form, "dateEditPrintedOn");
    dateEditPrintedOn->setMinimumWidth(250);
    dateEditPrintedOn->setAlignment(Qt::AlignCenter);
    dateEditPrintedOn->setStyleSheet(QStringLiteral(
        "QDateEdit { color: white; background-color: rgb(50, 50, 50); border: 1px solid black; border-radius: 3px; }"));
    job->addWidget(lblPrintedOn, 4, 0);
    job->addWidget(dateEditPrintedOn, 4, 1);
    lblDescription = label(form, "lblDescription");
    lineEditDescription = named<QLineEdit>(form, "lineEditDescription");
    lineEditDescription->setMinimumWidth(500);
    job->addWidget(lblDescription, 5, 0);
    job->addWidget(lineEditDescription, 5, 1, 1, 3);
    layout->addWidget(line(form));

    _buttonBox = named<QDialogButtonBox>(form, "_buttonBox");
    _buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(_buttonBox);
    layout->addWidget(line(form));

    retranslateUi(form);
    QObject::connect(_buttonBox, &QDialogButtonBox::accepted, form, &QDialog::accept);
    QObject::connect(_buttonBox, &QDialogButtonBox::rejected, form, &QDialog::reject);
    QMetaObject::connectSlotsByName(form);
  }

  void retranslateUi(QDialog* form) {
    form->setWindowTitle(tr("IDEAlliance G7 options"));
    _printerInfoButton->setText(tr("Printer Information"));
    _jobButton->setText(tr("Job"));
    lblCompany->setText(tr("Company Name:"));
    lblLocation->setText(tr("Company Location:"));
    lblClient->setText(tr("Created For:"));
    lblBrand->setText(tr("Program:"));
    lblJobID->setText(tr("Print Process:"));
    lblSubstrate->setText(tr("Substrate:"));
    lblPrintedOn->setText(tr("Printed on:"));
    lblDescription->setText(tr("Description:"));
    // The labels share one width so that the fields of both sections line
    // up; a text wider than 150 (a longer translation, a larger font) widens
    // them all rather than being cut.
    const QList<QLabel*> labels = {lblCompany, lblLocation, lblClient,    lblBrand,
                                   lblJobID,   lblSubstrate, lblPrintedOn, lblDescription};
    int width = kLabelWidth;
    for (QLabel* l : labels)
      width = std::max(width, l->sizeHint().width());
    for (QLabel* l : labels)
      l->setFixedWidth(width);
    for (QPushButton* plus : {btnCompanyPlus, btnLocationPlus, btnClientPlus, btnBrandPlus, btnJobIDPlus, btnSubstratePlus})
      plus->setText(QStringLiteral("+"));
    for (QPushButton* minus :
         {btnCompanyMinus, btnLocationMinus, btnClientMinus, btnBrandMinus, btnJobIDMinus, btnSubstrateMinus})
      minus->setText(QStringLiteral("-"));
  }

 private:
  static constexpr int kLabelWidth = 150;
  template <typename T>
  static T* named(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
  }
  static QLabel* label(QWidget* parent, const char* name) {
    QLabel* l = named<QLabel>(parent, name);
    l->setFixedWidth(kLabelWidth);
    return l;
  }
  // A flat, checkable header whose icon shows whether it is open.
  static QPushButton* section(QWidget* parent, const char* name) {
    QPushButton* button = named<QPushButton>(parent, name);
    button->setFlat(true);
    button->setCheckable(true);
    button->setChecked(true);
    button->setIcon(pictures::icon(QStringLiteral(":/Expert open.png")));
    QObject::connect(button, &QPushButton::toggled, button, [button](bool open) {
      button->setIcon(pictures::icon(open ? QStringLiteral(":/Expert open.png") : QStringLiteral(":/Expert close.png")));
    });
    return button;
  }
  static QFrame* line(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
  }
  static void nameRow(QWidget* parent, QGridLayout* grid, int row, QLabel*& l, const char* labelName, QComboBox*& box,
                      const char* boxName, QPushButton*& plus, const char* plusName, QPushButton*& minus,
                      const char* minusName, int minimumWidth) {
    l = label(parent, labelName);
    box = named<QComboBox>(parent, boxName);
    box->setEditable(false);
    box->setFixedHeight(22);
    box->setMinimumWidth(minimumWidth);
    plus = named<QPushButton>(parent, plusName);
    minus = named<QPushButton>(parent, minusName);
    for (QPushButton* button : {plus, minus}) {
      button->setFlat(true);
      button->setFixedSize(22, 22);
    }
    grid->addWidget(l, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(plus, row, 2);
    grid->addWidget(minus, row, 3);
  }
};

}  // namespace Ui
