#include "devicelink/Management.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/EngineStrings.h"
#include "devicelink/HTTPHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

const QString Management::kDefaultAddress = QStringLiteral("127.0.0.1");
const QString Management::kAttributeQuery = QStringLiteral(
    "/get-printer-attributes?requested-attributes=undefined-source-cmyk-text-supported,"
    "undefined-source-rgb-text-supported");

namespace management {

QPushButton* flatButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setFlat(true);
  button->setStyleSheet(QStringLiteral("mac_btn_single"));
  return button;
}

} // namespace management

Management::Management(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form"));
  resize(690, 448);
  setWindowTitle(tr("Management"));
  auto* outer = new QVBoxLayout(this);
  outer->setObjectName(QStringLiteral("verticalLayout_2"));
  auto* top = new QHBoxLayout;
  top->setObjectName(QStringLiteral("horizontalLayout"));
  label_ = new QLabel(tr("Select Printer:"), this);
  label_->setObjectName(QStringLiteral("label_9"));
  label_->setMaximumHeight(24);
  label_->setStyleSheet(QStringLiteral("noneexpandablebutton"));
  printerList_ = new QComboBox(this);
  printerList_->setObjectName(QStringLiteral("_printerList"));
  printerList_->setFixedSize(232, 22);
  top->addWidget(label_);
  top->addWidget(printerList_);
  outer->addLayout(top);
  auto* bottom = new QHBoxLayout;
  bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
  profileList_ = new QTableWidget(this);
  profileList_->setObjectName(QStringLiteral("_profileList"));
  bottom->addWidget(profileList_);
  auto* buttons = new QVBoxLayout;
  buttons->setObjectName(QStringLiteral("verticalLayout"));
  buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  btnDelete_ = management::flatButton(this, "btnDelete", tr("Delete"));
  btnAdd_ = management::flatButton(this, "btnAdd", tr("Add..."));
  btnSave_ = management::flatButton(this, "btnSave", tr("Save..."));
  buttons->addWidget(btnDelete_);
  buttons->addWidget(btnAdd_);
  buttons->addWidget(btnSave_);
  buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  bottom->addLayout(buttons);
  outer->addLayout(bottom);

  for (const QString& name : lanternaPrinters(finderPrinters()))
    printerList_->addItem(name);
  if (printerList_->count() == 0)
    label_->setText(tr("Select Printer:\tNo Brennick Lanterna 7800 print drivers found!"));

  query();

  profileList_->setRowCount(1);
  profileList_->setColumnCount(3);
  setHeaderLabels();
}

void Management::setHeaderLabels() {
  profileList_->setHorizontalHeaderLabels({tr("Printer"), tr("Color Space"), tr("IP Address")});
}

Management::~Management() { delete handler_; }

QStringList Management::finderPrinters() {
  QStringList names;
  auto& engine = vdt::binder::vantor();
  if (!engine.available())
    return names;
  int64_t error = 0;
  const int64_t finder = engine.call(VDT_FN(KvPrinterFinderObjectCreate), &error);
  if (!finder)
    return names;
  const int32_t count = engine.call(VDT_FN(KvPrinterFinderGetNumberOfPrinters), finder, &error);
  for (int32_t i = 0; i < count; ++i) {
    const int64_t name = engine.call(VDT_FN(KvPrinterFinderGetPrinterName), finder, i, &error);
    names << uniStringToText(name);
    if (name)
      engine.call(VDT_FN(KvUniStringRelease), name);
  }
  engine.call(VDT_FN(KvPrinterFinderObjectRelease), finder);
  return names;
}

QStringList Management::lanternaPrinters(const QStringList& printers) {
  QStringList found;
  for (const QString& name : printers)
    if (name.contains(QLatin1String("Lanterna 7800"), Qt::CaseInsensitive))
      found << name;
  return found;
}

void Management::setIPAddress(const QString& address) {
  address_ = address;
  query();
}

void Management::scheduleQuery(int ms) { QTimer::singleShot(ms, this, &Management::query); }

void Management::query() {
  profileList_->clear();
  // Clearing the table drops its header labels too; the columns keep their names.
  if (profileList_->columnCount() == 3)
    setHeaderLabels();
  // One query at a time: a new one drops the last, answered or not.
  delete handler_;
  handler_ = new HTTPHandler;
  connect(handler_, SIGNAL(sgDoneParsing(QStringList, bool)), this, SLOT(parse(QStringList)));
  HTTPHandler* handler = handler_;
  connect(handler_, &HTTPHandler::sgDoneParsing, this, [this, handler] {
    handler->deleteLater();
    emit sgQueryAnswered();
  });
  handler_->query(kAttributeQuery, address_.isEmpty() ? kDefaultAddress : address_);
}

void Management::parse(const QStringList& list) {
  profileList_->setRowCount(list.size());
  for (int i = 0; i < list.size(); ++i)
    profileList_->setItem(i, 0, new QTableWidgetItem(list.at(i)));
}
