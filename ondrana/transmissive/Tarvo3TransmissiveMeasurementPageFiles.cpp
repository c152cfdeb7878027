/*
 * Holds what the light-box page and the chart page share: choosing, saving and loading measurement
 * files, the messages about them, and the drawing of the corner pictures. A FileKind carries what
 * differs between the two pages, such as extension, texts, step and patch kind, so one
 * saveMeasurements and one loadMeasurements serve both. Saving reads the written file back to
 * settle what counts as kept; loading asks before readings are replaced and copies the file to the
 * assets once it has been read.
 */
#include "transmissive/Tarvo3TransmissiveMeasurementPageFiles.h"
#include "widgets/WidgetHooks.h"

#include "widgets/ChartFileDialog.h"
#include "measurement/FileReadBack.h"
#include "measurement/MeasurementWidgetForm.h"
#include "core/Product.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "core/Patch.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initTableChartPageImages() { Q_INIT_RESOURCE(TableChartPageImages); }

namespace tablemeasurementfiles {

void registerPictures() {
  // Several pages and cropMarkTemplatePixmap call this; the flag lets the resource be registered a
  // single time, even from several threads.
  static std::once_flag once;
  std::call_once(once, initTableChartPageImages);
}

namespace {

// Looks a text up under the context of the page it belongs to, since these free functions have no
// tr() of their own. The source must be marked with QT_TRANSLATE_NOOP under the same context to be
// found.
QString text(const char* context, const char* source) { return QCoreApplication::translate(context, source); }

}  // namespace

const FileKind& lightBoxFiles() {
  // Built on first use and shared by reference afterwards. The texts stay untranslated here and
  // are translated at each use, so a change of language is followed.
  static const FileKind kind{"Tarvo3TransmissiveLightBoxMeasurementView",
                             Step::TarvoTransLightBox,
                             ".lbxf",
                             QT_TRANSLATE_NOOP("Tarvo3TransmissiveLightBoxMeasurementView",
                                               "Light Box Measurement Files "),
                             QT_TRANSLATE_NOOP("Tarvo3TransmissiveLightBoxMeasurementView", "Light Box Measurements"),
                             QT_TRANSLATE_NOOP("Tarvo3TransmissiveLightBoxMeasurementView",
                                               "Select Light Box Measurements"),
                             QT_TRANSLATE_NOOP("Tarvo3TransmissiveLightBoxMeasurementView",
                                               "Unable to save light box measurements."),
                             KvCT::kPatchKindLightTable,
                             "Tarvo3_LightBoxMeasurements_import.csv",
                             true};
  return kind;
}

const FileKind& chartFiles() {
  static const FileKind kind{"Tarvo3TransmissiveTestChartMeasurementView",
                             Step::TarvoTransMeasurement,
                             ".tmxf",
                             QT_TRANSLATE_NOOP("Tarvo3TransmissiveTestChartMeasurementView",
                                               "Test Chart Measurement Files "),
                             QT_TRANSLATE_NOOP("Tarvo3TransmissiveTestChartMeasurementView", "Test Chart Measurements"),
                             QT_TRANSLATE_NOOP("Tarvo3TransmissiveTestChartMeasurementView",
                                               "Select Test Chart Measurements"),
                             QT_TRANSLATE_NOOP("Tarvo3TransmissiveTestChartMeasurementView",
                                               "Unable to save test chart measurements."),
                             KvCT::kPatchKindCore,
                             "Tarvo3_TestChartMeasurements_import.csv",
                             false};
  return kind;
}

QString measurementsFolder() {
  return WorkspaceUtilities::tableTransmissiveMeasurementsPath(RunningWorkflow::testChartColorSpace());
}

QString filter(const FileKind& kind) {
  // The marked text ends in a space, so the untranslated light-box filter reads "Light Box
  // Measurement Files (*.lbxf)".
  return text(kind.context, kind.filterText) + QStringLiteral("(*%1)").arg(QLatin1String(kind.extension));
}

QString proposedPath(const FileKind& kind) {
  // The parts are joined without a separator, so the folder has to end in one. The file name for
  // the light box is "Light Box Measurements.lbxf" when untranslated.
  return measurementsFolder() + text(kind.context, kind.proposedName) + QLatin1String(kind.extension);
}

QString chooseFileToImport(QWidget* parent, const FileKind& kind) {
  return ChartFileDialog::getOpenFileName(parent, text(kind.context, kind.openCaption), measurementsFolder(),
                                          filter(kind));
}

void inform(QWidget* parent, const char* context, const char* message, const char* title) {
  // Without a title the application's name is used. Both title and message are translated under
  // the given context.
  MessagePresenter::show(MessagePresenter::Kind::Information, parent,
                         title ? text(context, title) : Product::applicationName(),
                         text(context, message));
}

bool spotReadingsToSave(QWidget* parent, TestChartInfo& chart) {
  // Both pages say it in the light-box page's words.
  const char* context = lightBoxFiles().context;
  // The reading without the light box is checked before the one on its unlit surface; the first
  // that is missing gives its message and ends the check.
  if (!chart.hasAnyMeasuredColor(chart.getReflectiveBackspotPatches())) {
    inform(parent, context,
           QT_TRANSLATE_NOOP("Tarvo3TransmissiveLightBoxMeasurementView",
                             "No substrate measurement (without light box) to save."));
    return false;
  }
  if (!chart.hasAnyMeasuredColor(chart.getReflectiveSpotPatches())) {
    inform(parent, context,
           QT_TRANSLATE_NOOP("Tarvo3TransmissiveLightBoxMeasurementView",
                             "No light box surface measurement (LIGHT OFF) to save."));
    return false;
  }
  return true;
}

bool saveMeasurements(QWidget* parent, Tarvo3TransmissiveMeasurementModel& model, const FileKind& kind) {
  const QString path = ChartFileDialog::getSaveFileName(parent, text(kind.context, "Save File"),
                                                        proposedPath(kind), filter(kind));
  // Cancelling the dialog is no failure: false comes back without a message.
  if (path.isEmpty()) return false;
  bool saved = false;
  {
    // The block ends the wait cursor before a message box can open.
    ScopedWaitCursor wait;
    saved = model.saveMeasurementFile(path);
  }
  if (!saved) {
    inform(parent, kind.context, kind.saveFailure, "Error");
    return false;
  }
  // The file exists from here on, so the browser is told whatever the read-back below gives.
  WidgetHooks::assetsChanged();
  // Kept is what the file gives back as the page opens it: the light box's
  // file leaves the chart unmeasured.
  const TestChartInfo* chart = model.testChartInfo();
  // The file is read into a separate document, which leaves the chart in use untouched. Without a
  // chart there is nothing to read against, and null is passed on.
  std::unique_ptr<TestChartInfo> readBack = chart ? filereadback::filmDocument(path, *chart, kind.step) : nullptr;
  if (readBack && kind.clearsCore) readBack->clearMeasurements({KvCT::kPatchKindCore});
  // These are the patch kinds this page's file answers for. A light-box file stands for three; a
  // chart file adds the Core readings as a fourth.
  QStringList own{KvCT::kPatchKindReflectiveBackspot, KvCT::kPatchKindReflectiveSpot, KvCT::kPatchKindLightTable};
  if (!kind.clearsCore) own << KvCT::kPatchKindCore;
  return MeasurementWidgetForm::keepWhatAPageFileReadsBack(path, readBack.get(), own);
}

bool loadMeasurements(QWidget* parent, Tarvo3TransmissiveMeasurementModel& model, const FileKind& kind,
                      const QString& path) {
  TestChartInfo* chart = model.testChartInfo();
  // The file's readings take the place of the run's: the question first.
  if (!chart || !WidgetHooks::readingsMayGo()) return false;
  // Without a chart, or when the user keeps the present readings, the function has already
  // returned false without a warning; the warning below is for a file that failed to load.
  bool loaded = false;
  {
    ScopedWaitCursor wait;
    loaded = model.loadTransmissiveMeasurementFile(path, kind.step);
  }
  if (!loaded) {
    MessagePresenter::show(MessagePresenter::Kind::Warning, parent, Product::applicationName(),
                           text(kind.context, "Cannot load measurement file."));
    return false;
  }
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (WorkspaceUtilities::copyFileToAssets(measurementsFolder(), path)) WidgetHooks::assetsChanged();
  // A light-box file leaves the chart's own patches unmeasured, so their readings are dropped
  // before readCorePatch looks at the chart.
  if (kind.clearsCore) chart->clearMeasurements({KvCT::kPatchKindCore});
  TransmissiveUtilities::instance()->readCorePatch(*chart);
  QString logName = QLatin1String(kind.importLog);
  // The log takes the patches of the page's own kind: LightTable for a light-box file, Core for a
  // chart file.
  Utilities::writeMeasurementLog(chart->getCollectionPatches(kind.loggedKind), logName, true);
  return true;
}

QRect cropMarkTextRect(int corner, const QSize& picture) {
  // The text gets half the picture's width and stays 80 pixels from the top, the bottom and its
  // outer side. For 1000 x 800 the half is 500 and the height 640: corners 1 and 2 span x from 80
  // to 580, corner 3 from 420 to 920. A picture 160 pixels high or less leaves no height for the
  // text.
  const int half = picture.width() / 2;
  const int height = picture.height() - 160;
  return corner == 3 ? QRect(half - 80, 80, half, height) : QRect(80, 80, half, height);
}

int cropMarkTextFlags(int corner) {
  // The text is aligned to the same side as its corner: top left, bottom left, bottom right. Word
  // wrap keeps the long instructions inside the rectangle.
  switch (corner) {
    case 1: return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    case 2: return Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap;
    case 3: return Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap;
    default: return Qt::AlignLeft | Qt::TextWordWrap;
  }
}

QPixmap cropMarkTemplatePixmap(int corner, const QString& message) {
  // This function can be called before a page has been built, so it registers the pictures itself.
  registerPictures();
  QImage image(QStringLiteral(":/TransmissiveTarvo3/Crop_Mark_%1_Light_Box_Template.jpg").arg(corner));
  // A corner without its picture gets an empty pixmap, not a painter on a
  // null image.
  if (image.isNull()) return QPixmap();
  // A JPEG may load in a format QPainter cannot draw on, such as an indexed one; the two formats
  // named here need no conversion.
  if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setPen(Qt::black);
  painter.setFont(QFont(QStringLiteral("Times"), 24, QFont::Bold, false));
  painter.drawText(cropMarkTextRect(corner, image.size()), cropMarkTextFlags(corner), message);
  // Painting has to be finished before the image is turned into a pixmap.
  painter.end();
  return QPixmap::fromImage(image);
}

}  // namespace tablemeasurementfiles
