/*
 * Collects facts about the machine and the program and lays them out in a two-column table that a
 * dialog and a settings page both show. Each form makes its table, takes a ProductFacts snapshot
 * for its window rectangle and passes it to fillTable(); the snapshot is not refreshed afterwards.
 * A missing engine or instrument framework function leaves its entry empty instead of stopping the
 * window. Double-clicks reach the forms by Qt's automatic slot naming, so the table's object name
 * and the slots' names belong together.
 */
#include "settings/ProductInfo.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "settings/DarkTableStyle.h"
#include "core/FolderUtils.h"
#include "core/Product.h"
#include "engine/ProductVersion.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdint>

ProductFacts ProductFacts::gather(const QRect& window) {
  ProductFacts facts;
  facts.platform = QSysInfo::prettyProductName();
  facts.programVersion = Utilities::applicationShortVersion();
  facts.deviceFrameworkVersion = ProductInfo::deviceFrameworkVersion();
  facts.engineVersion = productVersionText();
  // Covers a missing engine function only; other exceptions pass to the caller. Names added before
  // the exception stay in the list.
  try {
    for (const DisplayInfo& display : VantorSDKWrapper::instance()->displayList())
      facts.displayNames << display.name;
  } catch (const vdt::binder::FunctionNotFoundException&) {
    // Without the engine the window lists no display.
  }
  facts.window = window;
  // The maker's data folder of this machine, not a fixed path of another
  // system.
  facts.sharedFolder = FolderUtils::instance()->companyDataFolder();
  facts.sharedFolderWritable = ProductInfo::isWritableFolder(facts.sharedFolder);
  return facts;
}

namespace ProductInfo {

QString deviceFrameworkVersion() {
  try {
    auto& framework = vdt::binder::korvelDevice();
    // The version call needs the centre's handle, so this call comes first.
    const int64_t centre = framework.call(VDT_FN(KvDeviceCenterGetDistributedCenter));
    const int64_t version = framework.call(VDT_FN(KvDeviceCenterGetVersion), centre);
    if (!version)
      return QString();
    const char* text = framework.call(VDT_FN(KvStringGetCString), version);
    // Copies the characters, so the result does not depend on how long the framework keeps its
    // string.
    return QString::fromUtf8(text ? text : "");
  } catch (const vdt::binder::FunctionNotFoundException&) {
    // Without the framework there is no version to show.
    return QString();
  }
}

bool isWritableFolder(const QString& path) {
  // A folder not made yet is written once it is made: what counts is the
  // nearest folder that exists (on a new home the maker's folder is not
  // there until the first file goes into it).
  QString existing = QDir::cleanPath(path);
  // Climbs one level at a time: for "/data/maker/new" with only "/data" present, "/data" is
  // tested. The root is its own parent, which ends the loop if nothing exists. cleanPath() has
  // removed a trailing slash, which would make the first step return the same folder.
  while (!QFileInfo::exists(existing)) {
    const QString parent = QFileInfo(existing).path();
    if (parent == existing)
      return false;
    existing = parent;
  }
  // The nearest existing entry can be a file, and no folder can be made beneath one.
  return QFileInfo(existing).isDir() && FolderUtils::instance()->isFolderWritable(existing);
}

QTableWidget* makeTable(QWidget* parent) {
  auto* table = new QTableWidget(parent);
  // connectSlotsByName() matches this name with on_productInfoWidget_itemDoubleClicked in both
  // forms; renaming one without the other cuts the connection.
  table->setObjectName(QStringLiteral("productInfoWidget"));
  table->setColumnCount(2);
  table->setHorizontalHeaderLabels(
      {QCoreApplication::translate("ProductInfoDialog", "Name"), QCoreApplication::translate("ProductInfoDialog", "Description")});
  table->setRowCount(10);
  table->setStyleSheet(darkTableStyle());
  return table;
}

QRect windowRectangle(const QWidget* widget) {
  // The parent's top-level window counts, not the parent itself, which may be a small widget
  // inside it.
  const QWidget* parent = widget->parentWidget();
  return parent ? parent->window()->geometry() : widget->geometry();
}

void fillTable(QTableWidget* table, const ProductFacts& facts) {
  const auto tr = [](const char* text) { return QCoreApplication::translate("ProductInfoDialog", text); };
  const auto put = [table](int row, int column, const QString& text) {
    // Five or more displays need rows past the ten the table starts with.
    if (row >= table->rowCount())
      table->setRowCount(row + 1);
    // The table takes ownership of the item and deletes one that was in the cell before.
    table->setItem(row, column, new QTableWidgetItem(text));
  };
  put(0, 0, tr("Platform"));
  put(0, 1, facts.platform);
  put(1, 0, tr("%1 version").arg(Product::applicationName()));
  put(1, 1, facts.programVersion);
  put(2, 0, tr("KvD version"));
  put(2, 1, facts.deviceFrameworkVersion);
  put(3, 0, tr("Vantor version"));
  put(3, 1, facts.engineVersion);
  put(4, 0, tr("Connected Displays"));
  for (int i = 1; i <= facts.displayNames.size(); ++i)
    put(i + 3, 1, QStringLiteral("(%1)%2").arg(i).arg(facts.displayNames[i - 1]));
  // The display heading keeps row 4 even when no display is listed, so the window row is 5 for
  // none or one. Four displays use rows 4 to 7 and put the last row at 9, just filling the ten;
  // six put the window at 10 and the folder at 11, giving twelve rows.
  const int windowRow = 4 + std::max(1, int(facts.displayNames.size()));
  const QRect& w = facts.window;
  put(windowRow, 0, tr("Application Window coordinates"));
  // QRect's right and bottom are the last pixel inside: a window at left 0 that is 591 wide shows
  // Right: 590.
  put(windowRow, 1,
      tr("Left: %1, Top: %2, Right: %3, Bottom: %4").arg(w.left()).arg(w.top()).arg(w.right()).arg(w.bottom()));
  // The cell holds the bare path because the double-click slots use the cell's text as the path to
  // open.
  put(windowRow + 1, 0, facts.sharedFolder);
  put(windowRow + 1, 1,
      tr("Write permission: %1")
          .arg(facts.sharedFolderWritable ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
  table->item(windowRow + 1, 0)->setToolTip(tr("Double-click to open"));
  table->resizeColumnsToContents();
  for (int row = 0; row < table->rowCount(); ++row)
    for (int column = 0; column < table->columnCount(); ++column)
      if (QTableWidgetItem* item = table->item(row, column))
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

} // namespace ProductInfo

ProductInfoDialog::ProductInfoDialog(QWidget* parent) : QDialog(parent), table_(ProductInfo::makeTable(this)) {
  setWindowTitle(tr("Information Window"));
  resize(591, 407);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  // Close has the reject role, so pressing it arrives as rejected() and ends the dialog through
  // reject().
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  fillProductInfo();
  // Comes after the table exists, since only children present at this moment are connected.
  QMetaObject::connectSlotsByName(this);
}

void ProductInfoDialog::fillProductInfo() {
  ProductInfo::fillTable(table_, ProductFacts::gather(ProductInfo::windowRectangle(this)));
}

void ProductInfoDialog::on_productInfoWidget_itemDoubleClicked(QTableWidgetItem* item) {
  // Any cell is accepted whose text names something that exists; in practice version numbers and
  // headings fall through without effect.
  if (item && QFileInfo::exists(item->text()))
    FolderUtils::instance()->revealInFinder(item->text());
}

SettingsGeneralTab::SettingsGeneralTab(QWidget* parent) : QWidget(parent), table_(ProductInfo::makeTable(this)) {
  setWindowTitle(tr("Information Window"));
  // Set before the table is filled: without a parent, windowRectangle() reports this widget's own
  // geometry.
  resize(591, 407);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  ProductInfo::fillTable(table_, ProductFacts::gather(ProductInfo::windowRectangle(this)));
  QMetaObject::connectSlotsByName(this);
}

// The same test as in the dialog, needed here because the automatic connection looks for the slot
// on the form itself.
void SettingsGeneralTab::on_productInfoWidget_itemDoubleClicked(QTableWidgetItem* item) {
  if (item && QFileInfo::exists(item->text()))
    FolderUtils::instance()->revealInFinder(item->text());
}
