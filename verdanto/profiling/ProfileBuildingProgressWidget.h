#pragma once
// The page on which a profile build (or optimisation) runs: a working
// indicator with the percentage and a Cancel button while it runs, then the
// outcome with a pass or fail picture and the ways on. After a successful new
// build it saves the profiling session in the session folder. It speaks to
// its container through the four callbacks below (unset ones do nothing;
// getIsOptimizationWorkflow then answers false).

#include "KvProfileRef.h"
#include "ProfileBuildingThread.h"
#include "WorkingIndicator.h"
#include "kvContainerControl.h"
#include "kvPushButton.h"
#include "kvSessionData.h"

#include <QDateTime>
#include <QLabel>
#include <QStackedWidget>

#include <functional>

class ProfileBuildingProgressWidget : public kvContainerControl {
  Q_OBJECT
 public:
  explicit ProfileBuildingProgressWidget(QWidget* parent = nullptr);
  ~ProfileBuildingProgressWidget() override;

  void SetNewProfileData(const QVector<kvMeasuredPatchPtr>& patches, const QString& outputFile,
                         const std::shared_ptr<KvProfilePrinterParams>& settings, const kvSessionDataPtr& session);
  void setOptimizationInformation(const QString& profileToOptimise, const QString& outputFile,
                                  const QVector<kvMeasuredPatchPtr>& patches);
  void Run();
  void Reset();
  bool HasBeenBuilt() const { return theStep->currentIndex() == 1; }

  // Events to the container.
  std::function<bool()> getIsOptimizationWorkflow;
  std::function<void()> goHomeRequested;
  std::function<void(const KvProfileRefPtr&)> profilebuilt;
  std::function<void()> returnToBuildSettings;

  // The clock of the session's file name (now, when not set).
  std::function<QDateTime()> clock;
  // Where the page's messages go; a message box when not set.
  static std::function<void(const QString&)> messageHandler;
  // The session file written by the last successful build; empty when none.
  QString lastSessionFile;

  // The percentage the indicator shows for a fraction of the job.
  static int64_t percentOf(double fraction);

  kvSessionDataPtr theSession;
  QStackedWidget* theStep;
  QLabel *StaticText2, *StaticText1, *ProfileBuildStatus, *resultImage;
  WorkingIndicator* working;
  kvPushButton *CancelBuildButton, *GoHome, *ReturnToBuild;
  ProfileBuildingThread* PBEngine;

 private:
  void started();
  void progress(double fraction);
  void profileBuilt(const KvProfileRefPtr& profile);
  void CancelBuildButton_Action();
  void stepChanged();
  void saveSession(const KvProfileRefPtr& profile);
  void showMessage(const QString& text);
};
