// A sample of the comparison saved to, and loaded from, a small colour file:
// dictionary XML with the keys "l", "a" and "b", the fields' texts verbatim.
#include "ColourComparisonWidget.h"

#include "AppFileTypes.h"
#include "Errors.h"
#include "Extensions.h"
#include "GuardedXml.h"
#include "GlobalAccess.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "MeasuringDialogs.h"
#include "SelfValidating.h"
#include "kvSmallButton.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {

// The panel's keys; the writer lower-cases them and the reader ignores case.
const char* const kComparisonColourKeys[3] = {"L", "a", "b"};

// The value stored under the key, whatever its letter case.
QString comparisonColourEntry(const Extensions::Dictionary& dict, const QString& key) {
  for (int i = 0; i < dict.count(); ++i)
    if (dict.keyAt(i).compare(key, Qt::CaseInsensitive) == 0)
      return dict.valueAt(i).toString();
  return QString();
}

}  // namespace

QString ColourComparisonWidget::coloursFolder() {
  const QString folder = QDir(Extensions::getDocumentsFolder()).filePath(QStringLiteral("Colors"));
  QDir().mkpath(folder);
  return folder;
}

void ColourComparisonWidget::loadColour_Open(int index) {
  loadColour_[size_t(index)]->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  loadColour_[size_t(index)]->setButtonType(5);
}

void ColourComparisonWidget::saveColour_Open(int index) {
  saveColour_[size_t(index)]->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  saveColour_[size_t(index)]->setButtonType(6);
}

void ColourComparisonWidget::loadColour_Action(int index) {
  const int64_t sample = index == 0 ? 0 : 1;
  MeasuringDialogs::FileRequest request;
  request.folder = coloursFolder();
  request.filter = AppFileTypes::ComparisonColor().qtFilter();
  const QString file = MeasuringDialogs::openFile(request);
  if (file.isEmpty())
    return;
  // A file that cannot be read as XML changes nothing, not even the
  // remembered name; well-formed XML without a dictionary only sets the name.
  QFile in(file);
  QDomDocument document;
  if (!in.open(QIODevice::ReadOnly) || !vdt::desktop::readXmlDocument(in, file, document))
    return;
  const std::optional<Extensions::Dictionary> dict = Extensions::XMLtoDict(&document);
  (sample == 0 ? colour1FileName : colour2FileName) = QFileInfo(file).fileName();
  if (!dict)
    return;
  for (int c = 0; c < 3; ++c) {
    const QString value = comparisonColourEntry(*dict, QLatin1String(kComparisonColourKeys[c]));
    if (!value.trimmed().isEmpty())
      labField(sample, c)->setText(value);
  }
}

void ColourComparisonWidget::saveColour_Action(int index) {
  const int64_t sample = index == 0 ? 0 : 1;
  const QString remembered = sample == 0 ? colour1FileName : colour2FileName;
  MeasuringDialogs::FileRequest request;
  request.suggestedName = remembered.isEmpty()
                              ? Localize::klUntitled() + AppFileTypes::ComparisonColor().Extensions.section(';', 0, 0)
                              : remembered;
  request.folder = coloursFolder();
  request.filter = AppFileTypes::ComparisonColor().qtFilter();
  const QString file = MeasuringDialogs::saveFile(request);
  if (file.isEmpty())
    return;
  Extensions::Dictionary dict;
  for (int c = 0; c < 3; ++c)
    dict.setValue(QLatin1String(kComparisonColourKeys[c]), labField(sample, c)->text());
  // The write replaces the file whole or not at all: a failure keeps the old
  // file and tells the user.
  try {
    Extensions::DictToFile(&dict, file);
  } catch (const vdt::shell::ReadBackFailedException& error) {
    // Written, the file would not give the sample back: say why.
    MeasuringAlerts::showMessage(
        QStringLiteral("The colour could not be saved: %1").arg(QString::fromUtf8(error.what())));
    return;
  } catch (const vdt::shell::SaveFailedException&) {
    MeasuringAlerts::showMessage(Localize::klCannotWriteToDirectory());
    return;
  }
  (sample == 0 ? colour1FileName : colour2FileName) = QFileInfo(file).fileName();
}
