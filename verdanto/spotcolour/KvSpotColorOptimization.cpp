/*
 * Drives the engine's spot-colour optimiser through a handle that lives as long as the object.
 * Each engine call here puts its error code into Vantor::LastError, replacing the one before, so a
 * caller has to look at it before the next call. SpotColorOptimize ties the steps together: it
 * sets the optimiser up, converts the Lab colours to device colours, takes those back to Lab and
 * pairs both with the input by index.
 */
#include "KvSpotColorOptimization.h"
#include "ExportedFunctions.h"

#include "KvIlluminant.h"
#include "KvTransformRef.h"
#include "KvUniString.h"

KvSpotColorOptimization::KvSpotColorOptimization(const KvProfileRefPtr& profile) {
  if (!profile)
    Vantor::missing("KvSpotColorOptimization: no profile");
  // The engine gets the profile file as it is on disk now.
  KvProfileRef onDisk(profile->GetLocation());
  KvUniString path(KvUniString::FileTag{}, onDisk.GetLocation());
  KvIlluminant illuminant(KvIlluminant::Standard);
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvGetSpotColorOptimizationRef), path.getHandle(), int32_t(0), illuminant.getHandle(), &error);
  handle = h;
  Vantor::LastError = error;
}

// Called here and not left to the base class: once this destructor has ended, a virtual call no
// longer reaches this class's cleanup.
KvSpotColorOptimization::~KvSpotColorOptimization() { destroy(); }

void KvSpotColorOptimization::cleanup() {
  // Only a positive handle is released, so an optimiser left with a zero handle causes no engine
  // call.
  if (handle > 0)
    Vantor::call(VDT_FN(KvGetSpotColorOptimizationRelease), handle);
}

QVector<KvColorRefPtr> KvSpotColorOptimization::ConvertColors(const QVector<KvColorRefPtr>* colours) {
  if (!colours)
    Vantor::missing("KvSpotColorOptimization.ConvertColors: no colours");
  const int32_t count = int32_t(colours->size());
  // Held in a local, because the engine is given a pointer into this memory that must stay valid
  // during the call.
  const QByteArray buffer = Vantor::ColorArrayToMemoryBlock(colours);
  int64_t error = 0;
  const int64_t* list = Vantor::call(VDT_FN(KvSpotColorOptimizationConvertColors), handle, reinterpret_cast<const int64_t*>(buffer.constData()), count,
      &error);
  Vantor::LastError = error;
  QVector<KvColorRefPtr> out;
  // A null list is accepted only for zero colours, where the loop below reads nothing from it.
  if (error != 0 || (!list && count > 0))
    return out;
  for (int32_t i = 0; i < count; ++i)
    out << std::make_shared<KvColorRef>(list[i]);
  return out;
}

void KvSpotColorOptimization::SetDeltaEMethod(Vantor::KvDeltaEType method) {
  const QVector<double> weights{1.0, 1.0, 1.0};
  int64_t error = 0;
  Vantor::call(VDT_FN(KvSpotColorOptimizationSetDeltaEMethod), handle, method, weights.constData(), &error);
  Vantor::LastError = error;
}

void KvSpotColorOptimization::SetInkWeighting() {
  const QVector<double> weights{0.1, 0.1, 0.1, 0.0};
  int64_t error = 0;
  Vantor::call(VDT_FN(KvSpotColorOptimizationSetInkWeighting), handle,
               weights.constData(), &error);
  Vantor::LastError = error;
}

void KvSpotColorOptimization::SetMaximumNumberOfInks(int32_t count) {
  int64_t error = 0;
  Vantor::call(VDT_FN(KvSpotColorOptimizationSetMaximumNumberOfInks), handle, count,
               &error);
  Vantor::LastError = error;
}

void KvSpotColorOptimization::SetTotalInkCoverage(double coverage) {
  int64_t error = 0;
  Vantor::call(VDT_FN(KvSpotColorOptimizationSetTotalInkCoverage), handle, coverage,
               &error);
  Vantor::LastError = error;
}

QVector<std::shared_ptr<CMYKSwatch>> KvSpotColorOptimization::SpotColorOptimize(const KvProfileRefPtr& profile,
                                                                                const QVector<KvColorRefPtr>& colours,
                                                                                Vantor::KvDeltaEType method,
                                                                                double tolerance) {
  const KvProfileRefPtr lab = Vantor::getLabProfile();
  // Takes the optimiser's device colours back to Lab, to show what the printer would give for
  // each.
  KvTransformRef toLab(QVector<KvProfileRefPtr>{profile, lab}, QVector<Vantor::KvRenderingIntent>{3, 3}, false);
  KvSpotColorOptimization optimiser(profile);
  optimiser.SetDeltaEMethod(method);
  // The settings must be in place before ConvertColors runs. Four inks at 100 each make 400, so
  // the coverage limit is no tighter than the ink limit.
  optimiser.SetMaximumNumberOfInks(4);
  optimiser.SetTotalInkCoverage(400.0);
  const QVector<KvColorRefPtr> cmyk = optimiser.ConvertColors(&colours);
  QVector<KvColorRefPtr> deviceLabs;
  for (const auto& c : cmyk)
    deviceLabs << toLab.DoTransform(c);
  QVector<std::shared_ptr<CMYKSwatch>> result;
  // The three lists run in step: entry j of each belongs to input colour j. After an engine error
  // cmyk is empty, so neither loop runs and the result is empty.
  for (int j = 0; j < cmyk.size(); ++j) {
    auto swatch = std::make_shared<CMYKSwatch>(cmyk.at(j), deviceLabs.at(j), colours.at(j), profile);
    // The constructor is given neither method nor tolerance, so the difference is worked out here,
    // before the swatch is handed on.
    swatch->updateDeltaE(method, tolerance);
    result << swatch;
  }
  return result;
}
