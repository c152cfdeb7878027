#include "settings/ShowHiddenMsgDialog.h"

#include "settings/DarkTableStyle.h"
#include "settings/HiddenMessages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const char* const kHiddenMsgContext = "ShowHiddenMsgDialog";
} // namespace

ShowHiddenMsgDialog::ShowHiddenMsgDialog(QWidget* parent)
    : QDialog(parent), table_(new QTableWidget(this)), buttonBox_(new QDialogButtonBox(this)) {
  setWindowTitle(tr("Restore Don't Show Again Messages"));
  resize(752, 426);
  setStyleSheet(darkTableStyle());

  table_->setObjectName(QStringLiteral("restoreMsgWidget"));
  table_->setColumnCount(2);
  table_->setHorizontalHeaderLabels({tr("Select to Show"), tr("Message")});
  table_->setRowCount(20);
  table_->setStyleSheet(darkTableStyle(12));

  buttonBox_->setOrientation(Qt::Horizontal);
  buttonBox_->setCenterButtons(true);
  buttonBox_->setStandardButtons(QDialogButtonBox::Reset | QDialogButtonBox::Apply | QDialogButtonBox::Close);
  buttonBox_->button(QDialogButtonBox::Reset)->setText(tr("Show All Messages"));
  buttonBox_->button(QDialogButtonBox::Apply)->setText(tr("Show Selected Messages"));
  buttonBox_->button(QDialogButtonBox::Close)->setText(tr("Close"));
  connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttonBox_);

  buildMessageList();
  fillHiddenMessages();
}

void ShowHiddenMsgDialog::buildMessageList() { messages_ = HiddenMessages::restorableMessages(kHiddenMsgContext); }

void ShowHiddenMsgDialog::fillHiddenMessages() {
  const QSettings store = HiddenMessages::openStore();
  rowCount_ = 0;
  for (const QString& entry : messages_) {
    if (!HiddenMessages::isHidden(store, entry, kHiddenMsgContext))
      continue;
    auto* select = new QTableWidgetItem(QString());
    select->setFlags(select->flags() | Qt::ItemIsUserCheckable);
    select->setCheckState(Qt::Unchecked);
    auto* message = new QTableWidgetItem(entry);
    message->setFlags(message->flags() & ~Qt::ItemIsEditable);
    table_->setItem(rowCount_, 0, select);
    table_->setItem(rowCount_, 1, message);
    ++rowCount_;
    table_->resizeRowsToContents();
    table_->resizeColumnsToContents();
  }
}

void ShowHiddenMsgDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Unique: the dialog may be shown more than once.
  connect(buttonBox_->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
          &ShowHiddenMsgDialog::on_ResetButtonBox_clicked, Qt::UniqueConnection);
  connect(buttonBox_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
          &ShowHiddenMsgDialog::on_ApplyButtonBox_clicked, Qt::UniqueConnection);
}

void ShowHiddenMsgDialog::on_ApplyButtonBox_clicked() {
  {
    QSettings store = HiddenMessages::openStore();
    for (int row = 0; row < rowCount_; ++row) {
      const QTableWidgetItem* select = table_->item(row, 0);
      const QTableWidgetItem* message = table_->item(row, 1);
      if (!select || !message || select->checkState() != Qt::Checked)
        continue;
      store.setValue(message->text(), HiddenMessages::showValue(message->text(), kHiddenMsgContext));
    }
  }
  accept();
}

void ShowHiddenMsgDialog::on_ResetButtonBox_clicked() {
  {
    QSettings store = HiddenMessages::openStore();
    HiddenMessages::showAll(store, messages_, kHiddenMsgContext);
  }
  accept();
}
