/*
 * Shows the filter held by OculaModule::ocl and passes each new choice on through SetFilter.
 * Selections made by the window itself run under isSettingUp, which keeps PopupMenu1_Change from
 * sending them to the instrument. Without an instrument object the pop-up is filled but nothing is
 * selected or sent.
 */
#include "OculaWindow.h"

#include "Localize.h"
#include "Ocula.h"
#include "OculaMenu.h"
#include "OculaModule.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

OculaWindow::OculaWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Ocula"));
  setFixedSize(288, 93);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  popup_ = new QComboBox(this);
  popup_->setObjectName(QStringLiteral("PopupMenu1"));
  popup_->setGeometry(81, 20, 187, 22);
  label_ = new QLabel(Localize::KLFilter(), this);
  label_->setObjectName(QStringLiteral("StaticText1"));
  label_->setGeometry(20, 20, 49, 20);
  label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("PushButton1"));
  ok_->setGeometry(172, 52, 96, 20);
  ok_->setAutoDefault(false);
  ok_->setDefault(false);
  setTabOrder(popup_, ok_);
  PopupMenu1_Open();
  connect(popup_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &OculaWindow::PopupMenu1_Change);
  connect(ok_, &QPushButton::clicked, this, &OculaWindow::PushButton1_Action);
}

// A code without a row, such as 4, clears the selection (-1).
void OculaWindow::selectCode(qint64 code) {
  int row = -1;
  for (int i = 0; i < popup_->count(); ++i)
    if (popup_->itemData(i).toLongLong() == code) {
      row = i;
      break;
    }
  popup_->setCurrentIndex(row);
}

void OculaWindow::PopupMenu1_Open() {
  isSettingUp = true;
  const struct {
    const char* text;
    qint64 code;
  } rows[] = {{"NO", 1}, {"Pol", 2}, {"D65", 3}, {"UV", 5}};
  for (const auto& r : rows)
    popup_->addItem(QString::fromLatin1(r.text), r.code);
  popup_->setCurrentIndex(-1);
  if (Ocula* ocula = OculaModule::ocl) {
    qint64 code = ocula->GetFilter();
    // A held code of 0 or less is shown as "NO".
    if (code <= 0)
      code = 1;
    selectCode(code);
  }
  isSettingUp = false;
}

void OculaWindow::PopupMenu1_Change() {
  if (isSettingUp)
    return;
  Ocula* ocula = OculaModule::ocl;
  if (!ocula || popup_->currentIndex() < 0)
    return;
  const qint64 code = popup_->currentData().toLongLong();
  // Read before the attempt so that a refusal can be undone on both sides: with D65 held and Pol
  // refused, 3 is sent again and the D65 row returns.
  const qint64 old = ocula->GetFilter();
  if (ocula->SetFilter(code))
    return;
  ocula->SetFilter(old);
  OculaUi::messageBox(QStringLiteral("Error Setting Filter"));
  // Without the flag, putting the row back would send the old code once more.
  isSettingUp = true;
  selectCode(old);
  isSettingUp = false;
}

void OculaWindow::PushButton1_Action() { close(); }
