/*
 * Turns measured patches into two parallel handle arrays, creates the engine's creator from them
 * and starts builds that report back through plain functions. Those functions know no instance:
 * the reports go to one process-wide set of callbacks, and one flag, activeBuild, covers all
 * creators. Set the callbacks before starting a build, since a report without a receiver is
 * dropped. The flag is raised before the engine is asked to start and falls with the end report or
 * a refused start.
 */
#include "KvProfileCreator.h"
#include "ExportedFunctions.h"

#include "GuardedApplication.h"
#include "KvUniString.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <cstring>

namespace {
KvProfileCreator::BuildCallbacks& callbacks() {
  static KvProfileCreator::BuildCallbacks c;
  return c;
}
// Set when a start returned true, cleared when the end report has been
// delivered: one build at a time.
std::atomic<bool> activeBuild{false};

// Runs a report on the main thread: at once when the engine calls on it,
// otherwise queued to the application object in the order the engine called.
void onMainThread(std::function<void()> report) {
  QCoreApplication* app = QCoreApplication::instance();
  // The report is captured by value because a queued one runs after this function has returned.
  auto run = [report] {
    vdt::desktop::GuardedApplication::guarded(report, QStringLiteral("profile build report"));
  };
  // Without an application object there is no queue, so the report runs on the calling thread.
  if (!app || QThread::currentThread() == app->thread()) {
    run();
    return;
  }
  QMetaObject::invokeMethod(app, run, Qt::QueuedConnection);
}

// The functions whose addresses the engine receives.
void engineDidBegin(int64_t value) {
  onMainThread([value] {
    if (callbacks().didBegin)
      callbacks().didBegin(value);
  });
}
void engineDidUpdate(int64_t value, double fraction) {
  onMainThread([value, fraction] {
    if (callbacks().didUpdate)
      callbacks().didUpdate(value, fraction);
  });
}
void engineDidEnd(int64_t value, int64_t status) {
  onMainThread([value, status] {
    // Cleared before the callback, so that DidEnd can start the next build itself, and so that a
    // missing or throwing callback does not leave the program blocked.
    activeBuild = false;
    if (callbacks().DidEnd)
      callbacks().DidEnd(value, status);
  });
}

bool endsWith(const QString& name, const char* ending) { return name.endsWith(QLatin1String(ending), Qt::CaseInsensitive); }
} // namespace

void KvProfileCreator::setBuildCallbacks(const BuildCallbacks& c) { callbacks() = c; }

bool KvProfileCreator::buildRunning() { return activeBuild; }

QString KvProfileCreator::settleOutputName(const QString& original) {
  QString name = original;
  if (!endsWith(name, ".icc") && !endsWith(name, ".icm"))
    name += QStringLiteral(".icc");
  // Each pass cuts the last four characters, so the first ending of a pair survives: "a.icc.icm"
  // becomes "a.icc", and "a.icc.icc.icc" also ends as "a.icc". The comparison ignores case.
  for (const char* doubled : {".icm.icm", ".icc.icc", ".icc.icm", ".icm.icc"})
    while (endsWith(name, doubled))
      name.chop(4);
  return name;
}

KvProfileCreator::KvProfileCreator(const QVector<std::shared_ptr<MeasuredPatch>>* patches, QString* outputFile) {
  if (!patches)
    Vantor::missing("KvProfileCreator: no patches");
  if (!outputFile || outputFile->isEmpty())
    Vantor::missing("KvProfileCreator: no output file");
  // These lists own the colour copies until the constructor ends, because the buffers passed to
  // the engine hold only their handles.
  QVector<KvColorRefPtr> targets, labs, spectra;
  for (const auto& patch : *patches) {
    if (!patch)
      Vantor::missing("KvProfileCreator: no patch");
    if (patch->getIsBlank())
      continue;
    const bool hasLab = patch->getHasMeasuredValue(QStringLiteral("lab"));
    const bool hasSpectral = patch->getHasMeasuredValue(QStringLiteral("spectral"));
    // Blank and unmeasured patches are left out of every list, so the count is that of usable
    // patches, not of the chart.
    if (!hasLab && !hasSpectral)
      continue;
    const KvColorRefPtr source = patch->getSourceValue();
    if (!source)
      Vantor::missing("KvProfileCreator: patch without source colour");
    targets << source->Copy();
    if (hasLab) {
      const KvColorRefPtr lab = patch->getAveragedColour();
      if (!lab)
        Vantor::missing("KvProfileCreator: no averaged Lab");
      labs << lab->Copy();
    }
    if (hasSpectral) {
      const KvColorRefPtr spectrum = patch->getAveragedSpectral();
      if (!spectrum)
        Vantor::missing("KvProfileCreator: no averaged spectrum");
      spectra << spectrum->Copy();
    }
  }
  const int count = targets.size();
  // One kind of measurement serves all patches, and only a list as long as targets lines up with
  // it by index. With 10 targets, 10 Labs and 9 spectra, Lab is used; with 10 spectra and 4 Labs,
  // the spectra are. With 6 spectra and Labs for only the other 4 patches, neither list is
  // complete and the exception is raised.
  const QVector<KvColorRefPtr>& measured = spectra.size() == count ? spectra : labs;
  if (measured.size() < count)
    Vantor::outOfRange("KvProfileCreator: a usable patch has neither a spectrum for all nor a Lab measurement");
  QByteArray targetBuffer(count * 8, '\0'), measuredBuffer(count * 8, '\0');
  for (int j = 0; j < count; ++j) {
    const int64_t t = targets.at(j)->getHandle();
    const int64_t m = measured.at(j)->getHandle();
    std::memcpy(targetBuffer.data() + 8 * j, &t, 8);
    std::memcpy(measuredBuffer.data() + 8 * j, &m, 8);
  }

  // Only the file name is settled, the folder stays as given. The caller's string changes before
  // the engine is called, so it holds the new name even if the creation fails.
  const QFileInfo info(*outputFile);
  *outputFile = info.dir().filePath(settleOutputName(info.fileName()));
  KvUniString path(KvUniString::FileTag{}, *outputFile);
  const KvProfileCreatorCallbacks record{1, &engineDidBegin, &engineDidUpdate, &engineDidEnd, 0};
  const int64_t h = Vantor::call(VDT_FN(KvProfileCreatorCreate), reinterpret_cast<const int64_t*>(targetBuffer.constData()),
      reinterpret_cast<const int64_t*>(measuredBuffer.constData()), path.getHandle(), int32_t(count), &record);
  outputPath = *outputFile;
  // This call has no error output; a handle that is not positive means failure and leaves the
  // object invalid, which callers can see from isValid().
  if (h > 0)
    handle = h;
}

KvProfileCreator::~KvProfileCreator() { destroy(); }

bool KvProfileCreator::BuildProfileAsync(const std::shared_ptr<KvProfilePrinterParams>& params) {
  auto fn = Vantor::bind(VDT_FN(KvProfileCreatorBuildProfileAsync));
  if (!params)
    Vantor::missing("KvProfileCreator.BuildProfileAsync: no parameters");
  if (activeBuild)
    return false;
  // Raised before the start because the end report may arrive before fn returns; raising it
  // afterwards would undo that clearing and block later builds.
  activeBuild = true;
  const bool started = fn(handle, params->getHandle()) != 0;
  if (!started)
    activeBuild = false;
  return started;
}

// Shares activeBuild with BuildProfileAsync, so building and optimising exclude each other, even
// between different creators.
bool KvProfileCreator::CreateOptimizedAsync(const QString& profileFile) {
  KvUniString path(KvUniString::FileTag{}, profileFile);
  auto fn = Vantor::bind(VDT_FN(KvProfileCreatorOptimizeProfileAsync));
  if (activeBuild)
    return false;
  activeBuild = true;
  const bool started = fn(handle, path.getHandle()) != 0;
  if (!started)
    activeBuild = false;
  return started;
}

// Leaves activeBuild alone: a new start keeps returning false until the engine's end report has
// been delivered.
void KvProfileCreator::Cancel() { Vantor::call(VDT_FN(KvProfileCreatorCancel), handle); }
bool KvProfileCreator::IsCancelled() const {
  return Vantor::call(VDT_FN(KvProfileCreatorIsCancelled), handle) != 0;
}
bool KvProfileCreator::IsDone() const { return Vantor::call(VDT_FN(KvProfileCreatorIsDone), handle) != 0; }
bool KvProfileCreator::IsRunning() const {
  return Vantor::call(VDT_FN(KvProfileCreatorIsRunning), handle) != 0;
}

void KvProfileCreator::cleanup() { Vantor::call(VDT_FN(KvProfileCreatorRelease), handle); }
