/*
 * Keeps one white spectrum for the film workflows and moves film data between the chart record and
 * files. The spectrum is filled through takeSpectrumOf(), from a fresh reading or from the first
 * patch of a list, and is dropped together with the measurements. The file methods hand the
 * running session to a CxF document object and turn exceptions into a logged false.
 * readFilmProfile() loads under a ChartRecordGuard; readFilmDocument() does not, so a caller that
 * needs the old record back after a failure has to hold a guard itself.
 */
#include "transmissive/TransmissiveUtilities.h"

#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "core/Logger.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QFileInfo>

#include <exception>
#include <memory>

TransmissiveUtilities::TransmissiveUtilities() = default;
TransmissiveUtilities::~TransmissiveUtilities() = default;

// The object is made with new and is not deleted, so no destructor runs during static destruction,
// when Qt's own objects may already be gone.
TransmissiveUtilities* TransmissiveUtilities::instance() {
  static TransmissiveUtilities* utilities = new TransmissiveUtilities;
  return utilities;
}

void TransmissiveUtilities::clearTransmissiveMeasurements(TestChartInfo& chart) {
  chart.clearMeasurements({KvCT::kPatchKindReflectiveBackspot, KvCT::kPatchKindReflectiveSpot,
                           KvCT::kPatchKindLightTable, KvCT::kPatchKindCore, KvCT::kPatchKindViewingReflectiveSpot,
                           KvCT::kPatchKindViewingEmissiveSpot});
  clearWhiteReference();
}

void TransmissiveUtilities::takeSpectrumOf(KvCT::Patch& source) {
  KvCT::MeasuredColorValue* value = nullptr;
  if (!findMeasuredColorValueOfTypes(&source, {KvCT::KvCS_Spectral}, value) || !value) return;
  KvCT::ColorValue* spectral = nullptr;
  if (!value->colorValue(KvCT::KvCS_Spectral, spectral) || !spectral) return;
  // A copy of its own: the patch may be cleared or replaced later.
  white_.reset(KvCT::ColorValue::colorValueFactory(spectral));
}

bool TransmissiveUtilities::readWhitePatch(const KvCT::MeasuredColor& measured, bool firstPatch,
                                           TestChartInfo& chart) {
  // The "Core" list itself: the record's step-dependent answer would give
  // the light-box list while the light-box page measures.
  return readWhitePatch(measured, firstPatch, chart.getCorePatches());
}

bool TransmissiveUtilities::readWhitePatch(const KvCT::MeasuredColor& measured, bool firstPatch,
                                           QList<KvCT::Patch>& source) {
  if (firstPatch) {
    // takeSpectrumOf() searches patches, so the bare reading is wrapped in a temporary one; the
    // copy it makes outlives this local. True means the reading may be used, not that a reference
    // now exists.
    KvCT::Patch patch;
    if (patch.setMeasuredColor(measured)) takeSpectrumOf(patch);
    return true;
  }
  if (!white_) {
    Utilities::playAlertSound();
    return false;
  }
  // The list's first patch is looked up again for each later reading, so a white that was measured
  // anew is picked up. An empty list keeps the present reference.
  if (!source.isEmpty()) takeSpectrumOf(source.first());
  return true;
}

void TransmissiveUtilities::readCorePatch(TestChartInfo& chart) {
  // The "Core" list itself: the record's step-dependent answer would give
  // the light-box list while the light-box page loads.
  QList<KvCT::Patch>& core = chart.getCorePatches();
  if (!core.isEmpty()) takeSpectrumOf(core.first());
}

bool TransmissiveUtilities::checkInstrumentForTable(const QString& tableName) {
  if (tableName != QLatin1String("QeTarvo 3")) return true;
  MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                            tr("Please insert the ZaDav 3 PLUS into the QeTarvo 3 table."));
  return false;
}

bool TransmissiveUtilities::saveFilmDocument(TestChartInfo& chart, const QString& path, bool readingsWhole) {
  try {
    std::unique_ptr<Cxf3TransmissiveMeasurementFile1_1> document(Cxf3TransmissiveMeasurementFile1_1::create(path, 3));
    if (document) {
      document->setSession(RunningWorkflow::session());
      document->setReadingsWhole(readingsWhole);
    }
    return document && document->saveChart(chart);
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
    return false;
  }
}

bool TransmissiveUtilities::readFilmProfile(TestChartInfo& chart, const QString& path, Step step) {
  const QString fileName = QFileInfo(path).fileName();
  int version = 0;
  std::unique_ptr<Cxf3TransmissiveProfileFile> document;
  try {
    document.reset(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
  }
  // A null answer and a caught exception both arrive here with an empty document, so one check
  // covers them.
  if (!document) {
    logError(LOG_LOCATION, QStringLiteral("Unable to load Cxf data from profile %1.").arg(fileName));
    return false;
  }
  document->setSession(RunningWorkflow::session());
  bool loaded = false;
  {
    // The inner block ends the guard before the outcome is handled: after a false or an exception
    // from load(), the record already holds its old content when the failure is logged.
    ChartRecordGuard guard(&chart);
    try {
      loaded = document->load(chart, step);
    } catch (const std::exception& caught) {
      logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
    }
    if (loaded) guard.keep();
  }
  document.reset();
  if (!loaded) {
    logError(LOG_LOCATION, QStringLiteral("Failed to deSerialize and update from profile %1.").arg(fileName));
    return false;
  }
  return true;
}

bool TransmissiveUtilities::readFilmDocument(TestChartInfo& chart, const QString& path, Step step) {
  try {
    std::unique_ptr<Cxf3TransmissiveMeasurementFile1_1> document(Cxf3TransmissiveMeasurementFile1_1::create(path, 3));
    if (document)
      document->setSession(RunningWorkflow::session());
    return document && document->load(chart, step);
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
    return false;
  }
}

bool TransmissiveUtilities::readFilmDocumentOfRun(TestChartInfo& chart, const QString& path, Step step, bool* refused) {
  const bool loaded = readFilmDocument(chart, path, step);
  if (refused) *refused = false;
  // A file that could not be read has no colour space to refuse: it is
  // told as not loaded, not as a chart of another colour space.
  if (!loaded) return false;
  // The check looks at what the load has just put into the record, so it has to come second. A
  // refused chart gives false with *refused true, an unread file false with *refused false; in
  // both cases the record is not put back here.
  const bool runsColorSpace = Utilities::checkMeasurementColorSpace(chart);
  if (refused) *refused = !runsColorSpace;
  return runsColorSpace;
}

ChartRecordGuard::ChartRecordGuard(TestChartInfo* chart) : chart_(chart) {
  if (!chart_) return;
  saved_ = std::make_unique<TestChartInfo>(*chart_);
  inkLimit_ = chart_->getInkLimit();
}

ChartRecordGuard::~ChartRecordGuard() { restore(); }

void ChartRecordGuard::restore() {
  // An empty copy means keep() was called or the record was already put back, so restore()
  // followed by the destructor writes once.
  if (!chart_ || !saved_) return;
  // The copy owns a plus-N record of its own and never less than 200 % ink:
  // the record keeps the plus-N record it shares and its own ink limit.
  PlusNColorInfo* shared = chart_->ownsPlusNColorInfo() ? nullptr : chart_->getPlusNColorInfo();
  *chart_ = *saved_;
  // The pointer was fetched before the assignment replaced it, and goes back with false because
  // the record did not own it.
  if (shared) chart_->setPlusNColorInfo(shared, false);
  // For a record limited to 150 %, the copy brings 200 and this line returns it to 150.
  if (chart_->getInkLimit() != inkLimit_) chart_->setInkLimit(inkLimit_);
  saved_.reset();
}
