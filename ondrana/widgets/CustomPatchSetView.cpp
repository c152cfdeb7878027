/*
 * Takes a dropped path through three checks: the file can be opened, its name ends in .mxf, and
 * the model accepts its content. A wait cursor is set for the duration. Override cursors are
 * stacked in Qt, so a new way out of the method has to restore the cursor once, and before a
 * warning is shown.
 */
#include "widgets/CustomPatchSetView.h"

#include "core/Product.h"
#include "formats/cxf3/CxfFile.h"
#include "widgets/CustomPatchSetModel.h"
#include "settings/MessagePresenter.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>

CustomPatchSetView::CustomPatchSetView(CustomPatchSetModel* model, QWidget* parent)
    : GenericPatchSetView(model, parent), customModel_(model) {}

bool CustomPatchSetView::loadDroppedMeasurement(const QString& path) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QString filePath = path;
  // Makes the path absolute: "data/a.mxf" becomes "/data/a.mxf".
  if (!filePath.startsWith(QLatin1Char('/')))
    filePath.prepend(QLatin1Char('/'));

  QFile file(filePath);
  // A test of access alone; the content is read later from the path.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QGuiApplication::restoreOverrideCursor();
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                              tr("Unable to open %1 file").arg(filePath));
    return false;
  }
  file.close();

  const bool measurementFile = filePath.endsWith(QLatin1String(".mxf"), Qt::CaseInsensitive);
  const QString refusal = tr("Invalid measurement file");
  // Returns false so that a caller can warn and leave in one statement.
  const auto refuse = [](const QString& text) {
    QGuiApplication::restoreOverrideCursor();
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(), text);
    return false;
  };
  // A file that is no readable CxF3 document is refused with its reason
  // before the model opens it, whose document would tell first without one.
  if (measurementFile && CxfFile::refuseUnreadable(filePath, [&](const QString&) {
        refuse(CxfFile::refusalWithReason(refusal, filePath));
      }))
    return false;
  if (measurementFile && customModel_->loadMeasurementFile(filePath)) {
    QGuiApplication::restoreOverrideCursor();
    return true;
  }
  // Reached by files with another ending, which get the plain text, and by files the model turned
  // down.
  return refuse(measurementFile ? CxfFile::refusalWithReason(refusal, filePath) : refusal);
}
