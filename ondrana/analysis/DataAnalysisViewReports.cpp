// The data-analysis page's reports (HTML or PDF), the display-QA trend
// entry and the quality-report XML export.

#include "analysis/DataAnalysisView.h"

#include "analysis/AnalysisFileDialog.h"
#include "formats/cgats/CGATSDialogRunner.h"
#include "core/Product.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DetailDataMappers.h"
#include "display/DisplayQAReferenceInfo.h"
#include "displayprofile/DisplayQATrendingFile.h"
#include "engine/Exception.h"
#include "widgets/IDEAllianceOptionsDialog.h"
#include "core/Logger.h"
#include "analysis/MeasurementDetailControl.h"
#include "analysis/MeasurementDetailModel.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "analysis/PatchFilterProxyModels.h"
#include "analysis/QADataReportWriter.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "analysis/ReportIlluminant.h"
#include "workflow/WorkFlow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace analysisreports {

QString text(const char* source) { return QCoreApplication::translate("QWidget", source); }

QString applicationName() { return Product::applicationName(); }

QSettings* store() { return OndranaSettings::instance(); }

// The stored folder of a purpose; the home folder while none is stored.
QString folderFor(const char* key) {
  // A key that was never stored reads back as an empty string, so the first save of each kind
  // starts in the home folder.
  const QString folder = store()->value(QString::fromLatin1(key)).toString();
  return folder.isEmpty() ? QDir::homePath() : folder;
}

// Keeps the folder of the file just written, not the file name. The callers run it only after a
// successful write, so a cancelled or failed save leaves the earlier folder in the settings.
void rememberFolder(const char* key, const QString& path) {
  store()->setValue(QString::fromLatin1(key), QFileInfo(path).absolutePath());
  // Written out at once, so the folder is not lost if the program ends abnormally later on.
  store()->sync();
}

}  // namespace analysisreports

QString& DataAnalysisView::illuminantName() const { return reportIlluminantName(_model ? _model->getIlluminant() : -1); }

// Without a model the page answers 2 degrees.
int DataAnalysisView::observerAngle() const { return _model ? _model->getObserverAngle() : 2; }

void DataAnalysisView::onSaveAsDataAnalysisButtonPressed() { saveReport(false); }

void DataAnalysisView::onSaveAsQAReportButtonPressed() { saveReport(true); }

// Serves both save buttons. It checks that there is something to report, asks for a path, writes
// the HTML into one of two temporary devices, and only then puts the finished HTML or PDF in
// place. A failure after opening goes through the handlers at the end, which show a message and
// leave the user's file as it was.
void DataAnalysisView::saveReport(bool qaReport) {
  using namespace analysisreports;
  MeasurementDetailModel* detail = _measurementDetailControl->detailModel();
  if (!detail) {
    logError(LOG_LOCATION, qaReport ? QStringLiteral("DataAnalysisView::onSaveAsQAReportButtonPressed(): getSourceModel() failed.")
                                    : QStringLiteral("DataAnalysisView::onSaveAsDataAnalysisButtonPressed(): getSourceModel() failed."));
    return;
  }
  // No report of a check that was never read whole.
  if (qaReport && !checkReadWhole())
    return;
  // The two kinds of report remember their folders separately.
  const char* key = qaReport ? "QAReportPath" : "DataComparePath";
  const QString proposed = folderFor(key) + QDir::separator() +
                           (qaReport ? QStringLiteral("NewQAReport") : QStringLiteral("NewDataAnalysisReport"));
  QString filter;
  QString path = AnalysisFileDialog::getSaveFileName(
      this, qaReport ? text("Save QA report as") : text("Save data analysis report as"), proposed,
      text("HTML (*.html);;PDF (*.pdf)"), &filter);
  if (path.isEmpty())
    return;
  // The chosen filter decides the format, not the ending typed: "PDF (*.pdf)" ends with ".pdf)",
  // "HTML (*.html)" does not.
  const bool pdf = filter.endsWith(QLatin1String(".pdf)"));
  // A PDF name the user typed without its ending gets one, rather than
  // losing its last characters.
  if (pdf && !path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
    path += QStringLiteral(".pdf");

  // The PDF is printed from a private HTML file, so no file of the user's
  // is overwritten or deleted on the way; an HTML report replaces its file
  // only once it is complete.
  QTemporaryFile intermediate(QDir::tempPath() + QStringLiteral("/reportXXXXXX.html"));
  // Built for a PDF too, but then never opened, so it does not touch the path. For HTML the text
  // goes to a temporary file, which the destructor discards unless commit() was reached.
  QSaveFile target(path);
  QIODevice* out = pdf ? static_cast<QIODevice*>(&intermediate) : static_cast<QIODevice*>(&target);
  // QTemporaryFile opens for reading and writing, which the PDF branch needs to read its own HTML
  // back.
  const bool opened = pdf ? intermediate.open() : target.open(QIODevice::WriteOnly | QIODevice::Text);
  if (!opened) {
    WorkFlow::showWarning(text("The report could not be written to \"%1\".").arg(QDir::toNativeSeparators(path)));
    return;
  }
  try {
    QTextStream stream(out);
    // Must stay UTF-8, because convertHtmlReportToPdf() decodes the bytes as UTF-8.
    stream.setCodec("UTF-8");
    QADataReportWriter writer(&stream);
    writer.analysisModel = _model;
    writer.deltaEMapper = detail->getDeltaE(_deltaEType);
    const int kind = detail->deviceColorKind();
    if (!qaReport) {
      writer.title = text("Data Analysis");
      writer.qaReport = false;
      // A device colour kind of 0 gets the columns of kind 2 in this report; the QA report below
      // passes the kind on unchanged, except for display QA, which has 3 columns.
      writer.deviceColumns = QADataReportWriter::deviceColumnsForKind(kind == 0 ? 2 : kind);
      writer.writeReport(detail);
    } else {
      writer.title = _extraStatisticsShown ? text("Verification Print") : text("Verification Display");
      writer.deviceColumns =
          WorkFlow::currentKind() == WorkflowKind::DisplayQA ? 3 : QADataReportWriter::deviceColumnsForKind(kind);
      writer.qaReport = true;
      // These words are looked up in the "QObject" context, unlike the other texts here, which
      // text() looks up in "QWidget". Changing the context would lose their translations.
      writer.resultText = QCoreApplication::translate("QObject", _allPassed ? "Passed." : "Failed.");
      writer.criteria = _currentCriteria;
      writer.passed = _allPassed;
      writer.printQA = _extraStatisticsShown;
      writer.pdfOutput = pdf ? 1 : 0;
      writer.deltaEType = _deltaEType;
      ReferenceQASettingsModel* printQA = ReferenceQASettingsModel::instance();
      // Names the formula in the Japan Color column. The types match
      // JapanColorDataMapper::result(): 6 computes DeltaE 76 and 7 DeltaE 2000.
      if (printQA && printQA->usesSpecialWedge(false) && (_deltaEType == 6 || _deltaEType == 7) &&
          detail->japanColorMapper())
        detail->japanColorMapper()->setLabelOverride(QCoreApplication::translate(
            "QObject", _deltaEType == 6 ? "Japan Color (DeltaE 76)" : "Japan Color (DeltaE 2000)"));
      const int wedge = printQA ? printQA->controlWedgeType() : -1;
      // Compares pointers, so only the very criteria object that _standards hands out for this
      // wedge type counts, not an equal copy.
      if (_currentCriteria && _currentCriteria == _standards.japanColor(wedge)) {
        IndexMaskProxyModel all{QSet<int>()};
        all.setSourceModel(detail);
        writer.writeReport(&all);
      } else {
        writer.writeReport(detail);
      }
    }
    // Pushes the buffered text to the device. Before this a full disk may not show in the status
    // yet, and the PDF branch would read back an incomplete file.
    stream.flush();
    if (stream.status() != QTextStream::Ok)
      throw Exception(text("The report could not be written to \"%1\".").arg(QDir::toNativeSeparators(path)));
    if (pdf) {
      // Writing left the position at the end, and the converter reads from the current position
      // on.
      intermediate.seek(0);
      if (!convertHtmlReportToPdf(&intermediate, path))
        throw Exception(text("The report could not be written to \"%1\".").arg(QDir::toNativeSeparators(path)));
    } else if (!target.commit()) {
      throw Exception(text("The report could not be written to \"%1\".").arg(QDir::toNativeSeparators(path)));
    }
    // Reached only when the report is in place, as each failure above throws.
    rememberFolder(key, path);
    emit sgResultsKept();
  } catch (const Exception& e) {
    WorkFlow::showError(e.message());
  } catch (...) {
    WorkFlow::showError(text("Unexpected exception occurred."));
  }
}

// Reads the HTML from the device's current position and prints it to pdfPath. Each failure answers
// false without a message, which leaves the wording to the caller, and the partial file deletes
// itself on the way out.
bool DataAnalysisView::convertHtmlReportToPdf(QIODevice* file, const QString& pdfPath) {
  using namespace analysisreports;
  if (!file || !file->isReadable())
    return false;
  QTextDocument document;
  document.setHtml(QString::fromUtf8(file->readAll()));
  // Printed beside the target under a private name, then moved over it: an
  // earlier PDF stays whole until the new one is.
  QTemporaryFile partial(QFileInfo(pdfPath).absolutePath() + QStringLiteral("/.reportXXXXXX.pdf"));
  if (!partial.open())
    return false;
  // Closing keeps the file and its name, so the printer can open it by that name while the object
  // still guards its removal.
  partial.close();
  {
    // The block ends the printer's life before the file is measured and moved.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(partial.fileName());
    printer.setCreator(Product::organizationName() + QStringLiteral("-") + applicationName());
    document.print(&printer);
  }
  // QTextDocument::print() reports no result, so an empty file is the sign that printing failed.
  if (QFileInfo(partial.fileName()).size() == 0)
    return false;
  // On POSIX systems std::rename() replaces an existing file in one step, where QFile::rename()
  // would refuse. It cannot cross file systems, which is why the partial file is created in the
  // target's own folder.
  if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(pdfPath).constData()) != 0)
    return false;
  // The temporary name is gone after the move, so there is nothing left to remove.
  partial.setAutoRemove(false);
  return true;
}

void DataAnalysisView::on_btnAddToTrending_clicked() {
  using namespace analysisreports;
  // Only a check read whole goes into the trend, and only once.
  if (!checkForTheTrend())
    return;
  DisplayQAReferenceInfo* reference = _model ? _model->getDisplayQAReferenceInfo() : nullptr;
  // The check is in the trend only once the trend, read back, holds it.
  QString time;
  // The order matters: appendMeasurement() fills in the time that holdsCheck() then looks for.
  // Without a reference, or when appending fails, the rest is skipped and the user gets the
  // warning.
  const bool added = reference &&
                     DisplayQATrendingFile::appendMeasurement(reference->hardwareId, _meanDeltaE, &time) &&
                     DisplayQATrendingFile::holdsCheck(reference->hardwareId, time, _meanDeltaE);
  if (added) {
    // Marked before the buttons are refreshed, so that their new state can take the mark into
    // account.
    reference->markCheckInTheTrend();
    updateButtonStates();
    emit sgResultsKept();
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), applicationName(),
                           text("This measurement was successfully added to the trend file."));
  } else
    MessagePresenter::show(MessagePresenter::Kind::Warning, MessagePresenter::ownerWindow(), QStringLiteral("Error"),
                           text("Unable to add measurement to the trend file."));
}

// Asks for the options first and the path second; cancelling either one ends the export with
// nothing written.
void DataAnalysisView::on_btnIDEAlliance_clicked() {
  using namespace analysisreports;
  if (!_measurementDetailControl->detailModel()) {
    logError(LOG_LOCATION, QStringLiteral("DataAnalysisView::on_btnIDEAlliance_clicked(): getSourceModel() failed."));
    return;
  }
  // Copied out of the dialog, which is destroyed at the end of the block, before the file dialog
  // opens.
  IDEAllianceOptionsInfo options;
  {
    IDEAllianceOptionsDialog dialog(IDEAllianceOptionsInfo{}, MessagePresenter::ownerWindow());
    if (CGATSDialogRunner::current().run(dialog) != QDialog::Accepted)
      return;
    options = dialog.options();
  }
  const QString path = AnalysisFileDialog::getSaveFileName(
      nullptr, text("Export IDEAlliance Report as"),
      folderFor("IDEAllianceXMLPath") + QDir::separator() + QStringLiteral("NewIDEALLianceReport.xml"),
      QStringLiteral("*.xml"), nullptr);
  if (path.isEmpty())
    return;
  if (_model && _model->exportIDEAllianceReport(path, &options)) {
    rememberFolder("IDEAllianceXMLPath", path);
    return;
  }
  // The model logged why; the user learns that nothing was written.
  WorkFlow::showWarning(text("The IDEAlliance report could not be written to \"%1\".").arg(QDir::toNativeSeparators(path)));
}
