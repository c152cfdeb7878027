/*
 * Carries one job from the owner to the engine and its reports back. DoRun wraps the stored
 * patches, makes a creator, and starts it with the three static callbacks installed. Those
 * callbacks find the owner's object through defaultThread and the creator through defaultBuilder,
 * which both belong to the latest start. Each report then becomes a signal, and a start that is
 * refused goes through buildComplete as well, so the owner handles one kind of end.
 */
#include "ProfileBuildingThread.h"

#include "App.h"
#include "Errors.h"
#include "MeasuredPatchAdapter.h"
#include "NavigationBar.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtDebug>

// A QPointer becomes null when its object is deleted, so reports that arrive after the owner's
// page is gone are dropped by the checks in the callbacks.
QPointer<ProfileBuildingThread> ProfileBuildingThread::defaultThread;
KvProfileCreatorPtr& ProfileBuildingThread::defaultBuilder = *new KvProfileCreatorPtr();
std::function<void(const QString&)> ProfileBuildingThread::debugWriteFailed;

ProfileBuildingThread::ProfileBuildingThread(QObject* parent) : QObject(parent) {}
ProfileBuildingThread::~ProfileBuildingThread() = default;

void ProfileBuildingThread::SetNewProfileData(const QVector<kvMeasuredPatchPtr>& patches, const QString& output,
                                              const std::shared_ptr<KvProfilePrinterParams>& parameters) {
  measurementdata = patches;
  outputFile = output;
  parms = parameters;
  buildType = 0;
}

void ProfileBuildingThread::setOptimizationInformation(const QString& profileToOptimise, const QString& output,
                                                       const QVector<kvMeasuredPatchPtr>& patches) {
  // Leaves parms as it was, since DoRun reads it only for build type 0, just as it reads inputFile
  // only for type 1.
  buildType = 1;
  inputFile = profileToOptimise;
  outputFile = output;
  measurementdata = patches;
}

void ProfileBuildingThread::begun() {
  NavigationBar::SetLocked(true);
  emit started();
}

void ProfileBuildingThread::DoUpdate(double fraction) { emit progress(fraction); }

// Every end passes through here, with a null profile for anything but a usable result. The debug
// dump is tried before the signal, for failed builds too. Handlers connected directly run while
// the navigation bar is still locked, because the unlock happens as the function leaves.
void ProfileBuildingThread::buildComplete(const KvProfileRefPtr& profile) {
  // The lock goes whatever the owner's handler does, also when it throws.
  struct Unlock {
    ~Unlock() { NavigationBar::SetLocked(false); }
  } unlock;
  if (App::instance() && App::instance()->forDebug) {
    try {
      writeDebugData(debugFile());
    } catch (const std::exception& error) {
      // The dump is a help for support; the build's end still reaches the owner.
      const QString text = QString::fromUtf8(error.what());
      if (debugWriteFailed)
        debugWriteFailed(text);
      else
        qWarning().noquote() << "ProfileData.txt not written:" << text;
    }
  }
  emit profileBuilt(profile);
}

void ProfileBuildingThread::endWithoutStart() { buildComplete(nullptr); }

void ProfileBuildingThread::DoRun() {
  // Cleared before any early end, otherwise a refused start after a cancelled build would be shown
  // as cancelled instead of failed.
  hadCanceled = false;
  // One build at a time in the engine: a second start would take the running
  // build's reports over, so it ends at once as a failure and leaves the
  // running one alone.
  if (KvProfileCreator::buildRunning()) {
    endWithoutStart();
    return;
  }
  // The object and the callbacks are in place before the start, so that the first report already
  // finds its receiver.
  defaultThread = this;
  KvProfileCreator::setBuildCallbacks({&ProfileBuildingThread::didBegin, &ProfileBuildingThread::didUpdate,
                                       &ProfileBuildingThread::DidEnd});
  bool accepted = false;
  try {
    const QVector<std::shared_ptr<MeasuredPatch>> patches = MeasuredPatchAdapter::wrap(measurementdata);
    QString output = outputFile;
    auto creator = std::make_shared<KvProfileCreator>(&patches, &output);
    // Stored before the start, because CancelCurrent and DidEnd reach the creator only through
    // this pointer. It also keeps the creator alive after DoRun returns while the engine works on.
    defaultBuilder = creator;
    if (!creator->isValid())
      accepted = false;
    else if (buildType == 0)
      accepted = creator->BuildProfileAsync(parms);
    else if (buildType == 1)
      accepted = creator->CreateOptimizedAsync(inputFile);
    else
      return;  // an unknown kind starts nothing and reports nothing
  } catch (...) {
    endWithoutStart();
    throw;
  }
  if (!accepted)
    endWithoutStart();
}

void ProfileBuildingThread::CancelCurrent() {
  try {
    // A second cancel, or one without a running build, does nothing. The flag is set only after
    // Cancel returned, so a cancel that throws leaves the build marked as not cancelled.
    if (!defaultBuilder || defaultBuilder->IsCancelled() || !defaultBuilder->IsRunning())
      return;
    defaultBuilder->Cancel();
    if (defaultThread)
      defaultThread->hadCanceled = true;
  } catch (...) {
    // Cancelling never fails for the caller.
  }
}

void ProfileBuildingThread::didBegin(int64_t) {
  if (defaultThread)
    defaultThread->begun();
}

void ProfileBuildingThread::didUpdate(int64_t, double fraction) {
  // Progress that still arrives after a cancel is dropped, so it cannot put a percentage back on
  // the owner's indicator.
  if (defaultThread && !defaultThread->hadCanceled)
    defaultThread->DoUpdate(fraction);
}

void ProfileBuildingThread::DidEnd(int64_t, int64_t status) {
  if (!defaultThread || !defaultBuilder)
    return;
  const QPointer<ProfileBuildingThread> thread = defaultThread;
  // Any status other than zero ends as a failure without looking at the output file.
  if (status != 0) {
    thread->buildComplete(nullptr);
    return;
  }
  const QString path = defaultBuilder->getOutputPath();
  KvProfileRefPtr profile;
  // Status zero alone is not enough: the output file must exist and open as a valid profile. If it
  // is missing or invalid, profile stays null and the owner sees a failed build.
  if (!path.isEmpty() && QFileInfo::exists(path)) {
    auto opened = std::make_shared<KvProfileRef>(path);
    if (opened->isValid())
      profile = opened;
  }
  thread->buildComplete(profile);
  NavigationBar::SetLocked(false);
}

QString ProfileBuildingThread::debugFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
      .filePath(QStringLiteral("ProfileData.txt"));
}

void ProfileBuildingThread::writeDebugData(const QString& file) const {
  QDir().mkpath(QFileInfo(file).absolutePath());
  // QSaveFile writes to a temporary file and replaces the target only on commit; leaving early
  // discards the temporary one.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
    throw vdt::shell::SaveFailedException(QStringLiteral("cannot write %1: %2").arg(file, out.errorString()).toStdString());
  QByteArray text = "Index\tC\tM\tY\tK\tL*\ta*\tb*\n";
  for (const kvMeasuredPatchPtr& patch : measurementdata) {
    if (!patch)
      continue;
    // The index leads each line, as the header names it; a patch without a
    // source or a measurement has nothing else to show.
    QString line = QString::number(patch->getIndex());
    // A blank or unmeasured patch with index 7 gives a line with just 7, while a null entry gives
    // no line at all.
    if (!patch->getIsBlank() && patch->getMeasuredValue())
      line += QLatin1Char('\t') + patch->getStringValue(QStringLiteral("\t"));
    text += line.toUtf8() + '\n';
  }
  // A short write skips the commit, so either failure leaves an existing file unchanged.
  if (out.write(text) != text.size() || !out.commit())
    throw vdt::shell::SaveFailedException(QStringLiteral("cannot write %1: %2").arg(file, out.errorString()).toStdString());
}
