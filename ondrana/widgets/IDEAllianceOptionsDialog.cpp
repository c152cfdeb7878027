#include "widgets/IDEAllianceOptionsDialog.h"

#include "widgets/IDEAllianceOptionsForm.h"
#include "core/WorkflowSettings.h"

#include <QDate>
#include <QInputDialog>
#include <QShowEvent>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initIDEAllianceImages() { Q_INIT_RESOURCE(IDEAllianceImages); }

namespace {

IDEAllianceOptionsDialog::TextAsker& textAsker() {
  static IDEAllianceOptionsDialog::TextAsker asker;
  return asker;
}

QString askText(QWidget* parent, const QString& title, const QString& label) {
  if (textAsker())
    return textAsker()(parent, title, label);
  return QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString());
}

WorkflowSettings* settings() { return WorkflowSettings::instance(); }

}  // namespace

void IDEAllianceOptionsDialog::setTextAsker(TextAsker asker) { textAsker() = std::move(asker); }

IDEAllianceOptionsDialog::IDEAllianceOptionsDialog(const IDEAllianceOptionsInfo& initial, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()), ui_(std::make_unique<Ui::IDEAllianceOptionsForm>()), options_(initial) {
  initIDEAllianceImages();
  ui_->setupUi(this);
  using I = IDEAllianceOptionsInfo;
  lists_[kCompany] = {ui_->cbCompany, ui_->btnCompanyMinus, &I::companyName,
                      [] { return settings()->companyNames(); }, [](const QStringList& l) { settings()->setCompanyNames(l); },
                      QT_TR_NOOP("Add Company"), QT_TR_NOOP("Company name:")};
  lists_[kLocation] = {ui_->cbLocation, ui_->btnLocationMinus, &I::location,
                       [] { return settings()->locationNames(); },
                       [](const QStringList& l) { settings()->setLocationNames(l); }, QT_TR_NOOP("Add Location"),
                       QT_TR_NOOP("Location name:")};
  lists_[kClient] = {ui_->cbClient, ui_->btnClientMinus, &I::client, [] { return settings()->clientNames(); },
                     [](const QStringList& l) { settings()->setClientNames(l); }, QT_TR_NOOP("Add Client"),
                     QT_TR_NOOP("Client name:")};
  lists_[kBrand] = {ui_->cbBrand, ui_->btnBrandMinus, &I::brand, [] { return settings()->brandNames(); },
                    [](const QStringList& l) { settings()->setBrandNames(l); }, QT_TR_NOOP("Add Program"),
                    QT_TR_NOOP("Program name:")};
  lists_[kJobID] = {ui_->cbJobID, ui_->btnJobIDMinus, &I::jobId, [] { return settings()->jobIDNames(); },
                    [](const QStringList& l) { settings()->setJobIDNames(l); }, QT_TR_NOOP("Add Process"),
                    QT_TR_NOOP("Process Name:")};
  lists_[kSubstrate] = {ui_->cbSubstrate, ui_->btnSubstrateMinus, &I::substrate,
                        [] { return settings()->substrateNames(); },
                        [](const QStringList& l) { settings()->setSubstrateNames(l); }, QT_TR_NOOP("Add Substrate"),
                        QT_TR_NOOP("Substrate name:")};
  // Choosing another entry makes it the record's value.
  for (int i = 0; i < kListCount; ++i) {
    NameList& list = lists_[i];
    connect(list.box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, &list](int) {
      if (!refreshing_)
        options_.*list.field = list.box->currentText();
    });
  }
  const QDate today = QDate::currentDate();
  ui_->dateEditPrintedOn->setDate(today);
  options_.printedOn = today.toString(Qt::TextDate);
}

IDEAllianceOptionsDialog::~IDEAllianceOptionsDialog() = default;

void IDEAllianceOptionsDialog::refresh(ListIndex which) {
  NameList& list = lists_[which];
  QStringList names = list.saved();
  QString& value = options_.*list.field;
  if (value.isEmpty()) {
    if (!names.isEmpty())
      value = names.first();
  } else if (!names.contains(value)) {
    // Shown so that the record and the list agree; not saved.
    names.append(value);
  }
  refreshing_ = true;
  list.box->clear();
  list.box->insertItems(0, names);
  const int index = names.indexOf(value);
  list.box->setCurrentIndex(index >= 0 ? index : 0);
  refreshing_ = false;
  list.minus->setEnabled(list.box->count() > 0);
}

void IDEAllianceOptionsDialog::add(ListIndex which) {
  NameList& list = lists_[which];
  const QString text = askText(this, tr(list.title), tr(list.label));
  if (text.isEmpty())
    return;
  options_.*list.field = text;
  QStringList names = list.saved();
  names.append(text);
  list.save(names);
  refresh(which);
}

void IDEAllianceOptionsDialog::remove(ListIndex which) {
  NameList& list = lists_[which];
  const QString current = list.box->currentText();
  if (current.isEmpty())
    return;
  QStringList names = list.saved();
  names.removeOne(current);
  list.save(names);
  const QStringList now = list.saved();
  options_.*list.field = now.isEmpty() ? QString() : now.first();
  refresh(which);
}

void IDEAllianceOptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  onUpdateCompanyNameComboBox();
  onUpdateLocationComboBox();
  onUpdateClientComboBox();
  onUpdateBrandComboBox();
  onUpdateJobIDComboBox();
  onUpdateSubstrateComboBox();
}

void IDEAllianceOptionsDialog::on_btnCompanyPlus_clicked() { add(kCompany); }
void IDEAllianceOptionsDialog::on_btnCompanyMinus_clicked() { remove(kCompany); }
void IDEAllianceOptionsDialog::onUpdateCompanyNameComboBox() { refresh(kCompany); }
void IDEAllianceOptionsDialog::on_btnLocationPlus_clicked() { add(kLocation); }
void IDEAllianceOptionsDialog::on_btnLocationMinus_clicked() { remove(kLocation); }
void IDEAllianceOptionsDialog::onUpdateLocationComboBox() { refresh(kLocation); }
void IDEAllianceOptionsDialog::on_btnClientPlus_clicked() { add(kClient); }
void IDEAllianceOptionsDialog::on_btnClientMinus_clicked() { remove(kClient); }
void IDEAllianceOptionsDialog::onUpdateClientComboBox() { refresh(kClient); }
void IDEAllianceOptionsDialog::on_btnBrandPlus_clicked() { add(kBrand); }
void IDEAllianceOptionsDialog::on_btnBrandMinus_clicked() { remove(kBrand); }
void IDEAllianceOptionsDialog::onUpdateBrandComboBox() { refresh(kBrand); }
void IDEAllianceOptionsDialog::on_btnJobIDPlus_clicked() { add(kJobID); }
void IDEAllianceOptionsDialog::on_btnJobIDMinus_clicked() { remove(kJobID); }
void IDEAllianceOptionsDialog::onUpdateJobIDComboBox() { refresh(kJobID); }
void IDEAllianceOptionsDialog::on_btnSubstratePlus_clicked() { add(kSubstrate); }
void IDEAllianceOptionsDialog::on_btnSubstrateMinus_clicked() { remove(kSubstrate); }
void IDEAllianceOptionsDialog::onUpdateSubstrateComboBox() { refresh(kSubstrate); }

void IDEAllianceOptionsDialog::on_dateEditPrintedOn_dateChanged(const QDate& date) {
  options_.printedOn = date.toString(Qt::TextDate);
}

void IDEAllianceOptionsDialog::on_lineEditDescription_editingFinished() {
  options_.description = ui_->lineEditDescription->text();
}
