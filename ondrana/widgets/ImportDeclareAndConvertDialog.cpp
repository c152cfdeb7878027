/*
 * Fills two linked combo boxes: the chosen declared standard decides which conversions the second
 * box offers. Each box item carries its standard's code as user data, and the getters read the
 * codes back from there. setConvertChoices rebuilds the second box whenever the choices, the
 * declared code or the user's selection change. The recommended target is only stored by its
 * setter, so it has to be set before one of those calls to take effect.
 */
#include "widgets/ImportDeclareAndConvertDialog.h"
#include "common/Pictures.h"

#include "core/CalibrationStandardNames.h"
#include "core/Logger.h"
#include "widgets/WidgetResources.h"
#include "settings/MessagePresenter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// One name table for every dialog of the run.
CalibrationStandardNames& standardNames() {
  static CalibrationStandardNames names;
  return names;
}

// An empty combo box has current index -1, which gives 0 here, so callers see 0 both for no
// selection and for an item whose code is 0.
int codeAt(const QComboBox* box, int index) {
  if (index < 0 || index >= box->count())
    return 0;
  return box->itemData(index, Qt::UserRole).toInt();
}
} // namespace

ImportDeclareAndConvertDialog::ImportDeclareAndConvertDialog()
    : QDialog(MessagePresenter::ownerWindow(), Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      declareLabelText_(tr("Declare as calibration:")),
      inputLabelFormat_(tr("%1:")) {
  registerWidgetImages();
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ImportDeclareAndConvertDialog"));
  resize(647, 277);
  setMinimumSize(500, 230);
  setProperty("styleSheet", QStringLiteral("setuppage"));
  setWindowTitle(tr("Declare Measurement Calibration"));

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("label"));
  picture->setPixmap(pictures::pixmap(QStringLiteral(":/Warning-Icon-60x54.png")));
  prompt_ = new QLabel(this);
  prompt_->setObjectName(QStringLiteral("_promptLbl"));
  prompt_->setMinimumHeight(120);
  prompt_->setWordWrap(true);
  prompt_->setProperty("styleSheet", QStringLiteral("setuppage"));

  // The label shows the bare pattern until setMode replaces it, so setMode belongs before the
  // dialog is shown.
  inputLabel_ = new QLabel(inputLabelFormat_, this);
  inputLabel_->setObjectName(QStringLiteral("_inputLbl"));
  declareAs_ = new QComboBox(this);
  declareAs_->setObjectName(QStringLiteral("_declareAsCbx"));
  importAsLabel_ = new QLabel(tr("Import as calibration:"), this);
  importAsLabel_->setObjectName(QStringLiteral("_importAsLbl"));
  importAs_ = new QComboBox(this);
  importAs_->setObjectName(QStringLiteral("_importAsCbx"));
  auto* grid = new QGridLayout;
  for (QLabel* label : {inputLabel_, importAsLabel_}) {
    label->setMinimumHeight(22);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  declareAs_->setMinimumHeight(22);
  importAs_->setMinimumHeight(22);
  grid->addWidget(inputLabel_, 0, 0);
  grid->addWidget(declareAs_, 0, 1);
  grid->addWidget(importAsLabel_, 1, 0);
  grid->addWidget(importAs_, 1, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  // Accepting or rejecting only closes the dialog; the caller reads the selected codes from the
  // boxes afterwards.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* column = new QVBoxLayout;
  column->addWidget(prompt_);
  column->addLayout(grid);
  column->addWidget(buttons);
  auto* row = new QHBoxLayout(this);
  row->addWidget(picture, 0, Qt::AlignTop);
  row->addLayout(column);

  // Ties on__declareAsCbx_activated to the box named _declareAsCbx, so the object name and the
  // slot name have to change together.
  QMetaObject::connectSlotsByName(this);
}

void ImportDeclareAndConvertDialog::setPrompt(const QString& prompt) { prompt_->setText(prompt); }

// In mode 1 a name such as "Chart" turns the label into "Chart:". In other modes the name is
// unused and the import box is merely hidden: it is still filled, and selectedConvertCondition
// still returns its code.
void ImportDeclareAndConvertDialog::setMode(int mode, const QString& name) {
  if (mode == 1) {
    importAsLabel_->show();
    importAs_->show();
    inputLabel_->setText(inputLabelFormat_.arg(name));
    setWindowTitle(tr("Import and Convert Measurements"));
  } else {
    importAsLabel_->hide();
    importAs_->hide();
    inputLabel_->setText(declareLabelText_);
    setWindowTitle(tr("Declare and Convert Measurements"));
  }
}

void ImportDeclareAndConvertDialog::setChoices(const QMap<int, QString>& standards) {
  declareAs_->clear();
  for (auto it = standards.constBegin(); it != standards.constEnd(); ++it)
    declareAs_->addItem(it.value(), it.key());
  // The first item added to an empty box becomes current, so index 0 matches what the user sees.
  // With no standards at all, codeAt turns it into code 0.
  setConvertChoices(0);
}

// A code that is not listed changes nothing: the earlier selection and its conversions stay.
void ImportDeclareAndConvertDialog::setDeclaredCondition(int code) {
  const int index = declareAs_->findData(code, Qt::UserRole);
  if (index < 0)
    return;
  declareAs_->setCurrentIndex(index);
  // Needed because activated is sent only for a choice made by the user, not for setCurrentIndex;
  // without this call the import box would keep the conversions of the previous standard.
  setConvertChoices(index);
}

void ImportDeclareAndConvertDialog::setTargetCondition(int code) { target_ = code; }

int ImportDeclareAndConvertDialog::selectedCondition() const { return codeAt(declareAs_, declareAs_->currentIndex()); }

int ImportDeclareAndConvertDialog::selectedConvertCondition() const {
  return codeAt(importAs_, importAs_->currentIndex());
}

void ImportDeclareAndConvertDialog::on__declareAsCbx_activated(int index) { setConvertChoices(index); }

void ImportDeclareAndConvertDialog::setConvertChoices(int index) {
  const int from = codeAt(declareAs_, index);
  // An undefined code is only logged, and the import box is rebuilt all the same. target_ starts
  // at -1, so filling the choices before a target is set ends up here.
  if (from == -1 || target_ == -1)
    logError(LOG_LOCATION,
             QStringLiteral("ImportDeclareAndConvertDialog::setConvertChoices(): Calibration conversion not defined: "
                            "from=%1, to=%2.")
                 .arg(from)
                 .arg(target_));
  const QMap<int, QString> offered = standardNames().conversionChoices(from, target_).value(from);
  importAs_->clear();
  for (auto it = offered.constBegin(); it != offered.constEnd(); ++it)
    importAs_->addItem(it.value(), it.key());
  // Preselects the recommended target when it is among the offers. Otherwise the first offer stays
  // current, and with no offers selectedConvertCondition returns 0.
  const int targetIndex = importAs_->findData(target_, Qt::UserRole);
  if (targetIndex >= 0)
    importAs_->setCurrentIndex(targetIndex);
}
