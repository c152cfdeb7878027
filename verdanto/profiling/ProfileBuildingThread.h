#pragma once
// Runs one build (or optimisation) of a printer profile in the engine and
// turns the engine's begin, progress and end reports into the signals
// started, progress and profileBuilt. The engine's creator does the work in
// its own background and reports on the main thread; this object starts no
// thread. The navigation bar is locked from the begin report until the end
// has been handled, whatever the outcome.

#include "KvProfileCreator.h"
#include "KvProfilePrinterParams.h"
#include "KvProfileRef.h"
#include "kvMeasuredPatch.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class ProfileBuildingThread : public QObject {
  Q_OBJECT
 public:
  explicit ProfileBuildingThread(QObject* parent = nullptr);
  ~ProfileBuildingThread() override;

  int64_t buildType = 0;  // 0 new profile, 1 optimisation
  bool hadCanceled = false;
  QString inputFile;
  QVector<kvMeasuredPatchPtr> measurementdata;
  QString outputFile;
  std::shared_ptr<KvProfilePrinterParams> parms;

  // The object and creator of the most recent start; replaced by every start.
  // The creator is held for the life of the process and never released at
  // exit, when the engine library may already be gone.
  static QPointer<ProfileBuildingThread> defaultThread;
  static KvProfileCreatorPtr& defaultBuilder;

  virtual void begun();
  virtual void buildComplete(const KvProfileRefPtr& profile);
  // Starts the job. A start the engine refuses (or that fails on the way)
  // ends at once as a failed build, so the owner never waits for an end that
  // cannot come; an error is passed on after that end.
  virtual void DoRun();
  virtual void DoUpdate(double fraction);
  void SetNewProfileData(const QVector<kvMeasuredPatchPtr>& patches, const QString& output,
                         const std::shared_ptr<KvProfilePrinterParams>& parameters);
  void setOptimizationInformation(const QString& profileToOptimise, const QString& output,
                                  const QVector<kvMeasuredPatchPtr>& patches);
  // Writes the tab-separated patch dump; raises SaveFailedException when the
  // file cannot be written (an existing file is then kept as it was).
  void writeDebugData(const QString& file) const;

  static void CancelCurrent();
  static void didBegin(int64_t context);
  static void didUpdate(int64_t context, double fraction);
  static void DidEnd(int64_t context, int64_t status);

  // "ProfileData.txt" in the user's Desktop folder.
  static QString debugFile();
  // Where a failed debug write is told; a warning on the log when not set.
  static std::function<void(const QString&)> debugWriteFailed;

 signals:
  void started();
  void progress(double fraction);
  void profileBuilt(const KvProfileRefPtr& profile);

 private:
  void endWithoutStart();
};
