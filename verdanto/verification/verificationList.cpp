#include "verificationList.h"

#include "ConfigurationUtilities.h"
#include "Extensions.h"
#include "Localize.h"
#include "QC.h"
#include "kvChartMeasurementGrid.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

verificationList::verificationList(QWidget* parent) : kvPopupMenu(parent) {
  connect(this, &kvPopupMenu::Change, this, &verificationList::onChange);
}

verificationList::~verificationList() = default;

void verificationList::onChange() {
  if (!busy_)
    emit selectionChanged();
}

void verificationList::updateList() {
  const QString remembered = ListIndex() != -1 ? List(ListIndex()) : QString();
  busy_ = true;
  // Whatever happens below, the host hears selections again afterwards.
  struct BusyReset {
    bool& flag;
    ~BusyReset() { flag = false; }
  } reset{busy_};

  DeleteAllRows();
  addRow(Localize::klNone());
  setListIndex(0);

  const QString bases[] = {ConfigurationUtilities::getConfigurationFolder(),
                           Extensions::GetSupportFolder(QStringLiteral("VIZi3"))};
  for (const QString& base : bases) {
    if (base.isEmpty() || !QFileInfo(base).isDir())
      continue;
    const QDir zaDav(base + QStringLiteral("/References/ZaDav"));
    if (!zaDav.exists())
      continue;
    // The folder's own order; only the name decides, folders included.
    const QStringList entries =
        zaDav.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : entries) {
      if (name.right(10).compare(QStringLiteral(".reference"), Qt::CaseInsensitive) == 0)
        addItemToList(zaDav.filePath(name));
    }
  }

  qint64 chosen = 0;
  if (!remembered.isEmpty()) {
    for (qint64 i = 0; i < ListCount(); ++i) {
      if (List(i).compare(remembered, Qt::CaseInsensitive) == 0) {
        chosen = i;
        break;
      }
    }
  }
  setListIndex(chosen);
}

void verificationList::addItemToList(const QString& file) {
  auto chart = std::make_shared<kvChartMeasurementGrid>(file);
  std::shared_ptr<QC> first;
  try {
    first = chart->getQC(0);
  } catch (const std::exception&) {
    // A tolerance file that cannot be reached: the entry is left out like a
    // damaged one, the rest of the list still comes.
    first.reset();
  }
  // The host takes every row past "None" to hold a chart to verify against.
  if (!first)
    return;
  addRow(chart->getTestChartName() + QStringLiteral(" - ") + first->getFormattingString(false));
  setRowTag(ListCount() - 1, kvTag::of(chart));
}
