#pragma once
// Builds one ICC profile off the user-interface thread and reports its end
// with one signal. The kind of build follows the workflow type it is made
// for; the records handed to a start stay with their owners, who keep them
// alive and unchanged until the signal has arrived.

#include "core/Patch.h"

#include <QList>
#include <QString>
#include <QThread>

#include <cstdint>

class LightingInfo;
class ProfileSettingsInfo;
class REZInfo;
class TestChartInfo;

class CreateProfileThread : public QThread {
  Q_OBJECT
 public:
  explicit CreateProfileThread(int workflowType);
  ~CreateProfileThread() override;

  // Printer (5, 6), optimisation (7) and transmissive (29, 30) builds: the
  // chart's "Core" patches and the profile it optimises are copied now.
  void startPrinterCreation(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                            const QString& path);
  // REZ builds (8): the build takes the patches from the chart itself.
  void startREZCreation(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                        REZInfo& rezInfo, const QString& path);
  // Display builds (1 to 4): saves the profile of the engine's display
  // profile object (DisplayProfileWrapper) with the CxF3 text, building it
  // first unless it is already built.
  void startCreation(int64_t displayProfileObject, const QString& cxfText, const QString& path, bool alreadyBuilt);
  // Scanner (16, 17) and device-link (20) builds: the current workflow of
  // that kind builds, found and registered with it under the
  // current-workflow lock, so that it cannot go away under the build.
  void startScannerCreation(const QString& path);
  void startLinkCreation(void* linkSettings, const QString& path);

  int kind() const { return kind_; }
  // The error text an optimisation left; read after the signal.
  QString errorText() const { return errorText_; }

 signals:
  // Emitted once at the end of run, from the building thread: the build's
  // result and the engine status it wrote (0 for display builds).
  void sgProfilingThreadFinished(bool result, int status);

 protected:
  void run() override;

 private:
  QList<KvCT::Patch> patches_;  // owned copy, taken at the printer start
  TestChartInfo* chart_ = nullptr;
  LightingInfo* lighting_ = nullptr;
  ProfileSettingsInfo* settings_ = nullptr;
  REZInfo* rezInfo_ = nullptr;
  QString path_;
  QString optimizeProfilePath_;
  const int kind_;
  bool needsBuild_ = true;
  void* linkSettings_ = nullptr;  // as handed over; the link build reads its workflow
  int64_t displayProfileObject_ = 0;  // the display options' engine object
  QString cxfText_;
  QString errorText_;
};
