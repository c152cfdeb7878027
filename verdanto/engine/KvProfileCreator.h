#pragma once
// Builds an ICC printer profile from the measured patches of a printed chart,
// or optimises an existing one, through the engine's profile creator. The
// build runs in the engine's background; its begin, progress and end reports
// reach the build engine of the profile workflow on the main thread. One
// build runs at a time.

#include "KvColorRef.h"
#include "KvProfilePrinterParams.h"

#include <QString>
#include <QVector>

#include <memory>

// One patch of a measured chart, as the chart model (kvMeasuredPatch) gives it.
class MeasuredPatch {
 public:
  virtual ~MeasuredPatch() = default;
  virtual bool getIsBlank() const = 0;
  // "lab" or "spectral": a measurement of that kind in the current pass.
  virtual bool getHasMeasuredValue(const QString& kind) const = 0;
  virtual KvColorRefPtr getSourceValue() const = 0;
  virtual KvColorRefPtr getAveragedColour() const = 0;
  virtual KvColorRefPtr getAveragedSpectral() const = 0;
};

class KvProfileCreator : public KvObject {
 public:
  // The three functions of the build engine class (ProfileBuildingThread's
  // didBegin, didUpdate and DidEnd) that receive the engine's reports, always
  // on the main thread. The first argument is the engine's and is not used.
  struct BuildCallbacks {
    void (*didBegin)(int64_t) = nullptr;
    void (*didUpdate)(int64_t, double) = nullptr;
    void (*DidEnd)(int64_t, int64_t) = nullptr;
  };
  static void setBuildCallbacks(const BuildCallbacks& callbacks);

  // Collects the usable patches, settles the output file's name (written back
  // into *outputFile) and creates the engine's creator. A null array, patch or
  // file raises the null-object exception.
  KvProfileCreator(const QVector<std::shared_ptr<MeasuredPatch>>* patches, QString* outputFile);
  ~KvProfileCreator() override;

  // Starts the build; false when the engine does not start it, or while
  // another build of the program is still running.
  bool BuildProfileAsync(const std::shared_ptr<KvProfilePrinterParams>& params);
  bool CreateOptimizedAsync(const QString& profileFile);
  void Cancel();
  bool IsCancelled() const;
  bool IsDone() const;
  bool IsRunning() const;
  QString getOutputPath() const { return outputPath; }

  // The output name as the build writes it: ".icc" appended to a name with
  // neither ending, doubled endings reduced.
  static QString settleOutputName(const QString& name);
  // Whether a build of the program has started and not yet ended.
  static bool buildRunning();

  QString outputPath;

 protected:
  void cleanup() override;
};
using KvProfileCreatorPtr = std::shared_ptr<KvProfileCreator>;
