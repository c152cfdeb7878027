/*
 * Hands each job's own copies to the engine wrapper or the shared build functions and returns
 * their result as the job's. Printer, optimisation, REZ and film jobs pass the status on by
 * reference. The display job leaves it untouched and explains a failed save through its error
 * text.
 */
#include "build/ProfileBuildJobs.h"

#include "build/DisplayProfileWrapper.h"
#include "build/ProfileBuilds.h"
#include "build/ProfileOptimization.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

bool NoBuildJob::run(int&) { return true; }

bool MissingRecordsJob::run(int&) { return false; }

bool DisplayBuildJob::run(int&) {
  // An object already built goes straight to saving; a failed build returns with the error text
  // still empty.
  if (snapshot_.needsBuild && !DisplayProfileWrapper::buildProfile(snapshot_.displayProfileObject))
    return false;
  if (DisplayProfileWrapper::saveProfile(snapshot_.displayProfileObject, snapshot_.cxfText, snapshot_.path))
    return true;
  errorText_ = unwrittenFileText(snapshot_.path);
  return false;
}

QString DisplayBuildJob::unwrittenFileText(const QString& path) {
  // The engine says only that it failed: the file system tells why, asked
  // the same way, and the probe leaves nothing behind.
  QFile probe(path);
  // Must be read before the open, which creates a missing file; otherwise the clean-up could
  // delete an existing profile. Append keeps that profile's contents.
  const bool existed = probe.exists();
  QString why;
  if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
    probe.close();
    if (!existed)
      probe.remove();
    why = QCoreApplication::translate("DisplayBuildJob", "the profiling engine could not write it");
  } else {
    why = probe.errorString();
  }
  QString name = QFileInfo(path).fileName();
  constexpr int kShown = 60;
  // An 80-character name becomes 30 + the ellipsis + 30, 61 characters.
  if (name.size() > kShown)
    name = name.left(kShown / 2) + QChar(0x2026) + name.right(kShown / 2);
  return QCoreApplication::translate("DisplayBuildJob",
                                     "The profile was built, but its file \"%1\" could not be written: %2.\nNo "
                                     "profile was saved; choose a shorter name or another folder and save again.")
      .arg(name, why);
}

bool PrinterBuildJob::run(int& status) {
  // An empty patch list answers false with status 27.
  return ProfileBuilds::createPrinterProfile(path_, snapshot_, status);
}

bool OptimizationBuildJob::run(int& status) {
  return ProfileOptimization::optimizePrinterProfile(path_, snapshot_.optimizeProfilePath, *snapshot_.settings,
                                                     *snapshot_.chart, snapshot_.patches, errorText_,
                                                     measurementCondition_, snapshot_.workflow, status);
}

bool REZBuildJob::run(int& status) {
  // Only the records may be null; rez_ is dereferenced regardless.
  return ProfileBuilds::createREZPrinterProfile(
      path_, snapshot_, *rez_, snapshot_.rezModelRecord ? &records_ : nullptr, status);
}

bool TransmissiveBuildJob::run(int& status) {
  // A stopped build answers true with status 53, so true alone does not mean a profile was
  // written.
  return ProfileBuilds::createTransmissiveProfile(path_, snapshot_, status);
}
