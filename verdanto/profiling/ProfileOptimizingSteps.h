#pragma once
// The "Rebuild" page of the optimisation workflow: which profile is optimised
// against which chart, the save dialog for the optimised profile, and the
// progress page on which the engine builds it. The host answers for the
// source profile's file and the measured chart and hears of the new profile.

#include "KvProfileRef.h"
#include "ProfileBuildingProgressWidget.h"
#include "RefreshingPanel.h"
#include "kvChartMeasurementGrid.h"
#include "kvContainerControl.h"
#include "kvPushButton.h"

#include <QLabel>
#include <QTimer>

#include <functional>

class ProfileOptimizingSteps : public kvContainerControl {
  Q_OBJECT
 public:
  explicit ProfileOptimizingSteps(QWidget* parent = nullptr);
  ~ProfileOptimizingSteps() override;

  // ---- Events to the host; unanswered questions give none.
  std::function<QString()> getSourceProfileLocation;
  std::function<kvChartMeasurementGridPtr()> GetTarget;
  std::function<void()> goHome;
  std::function<void(const KvProfileRefPtr&)> ProfileBuilt;

  // ---- What the page asks of the desktop; tests replace these.
  // The save dialog (in the folder, suggesting the name): the chosen file,
  // or empty when the user cancels.
  static std::function<QString(QWidget* window, const QString& folder, const QString& suggestedName,
                               const QString& filter)>
      chooseSaveFile;
  // Whether new files can be made in the folder.
  static std::function<bool(const QString& folder)> folderWritable;
  // Where the page's messages go; a message box when not set.
  static std::function<void(const QString&)> messageHandler;

  // ---- Calls of the host
  void SetInfo(const QString& profileName, const QString& chartName);
  void ping();
  // True while the progress widget shows its result page, whatever the outcome.
  bool getProfileHasBeenBuilt() const { return PBE->HasBeenBuilt(); }
  // The profile of the last build when it produced one; none while a build is
  // pending, after a failed or cancelled one, or before any.
  KvProfileRefPtr getBuiltProfile() const { return builtProfile_; }

  // ---- Handlers
  void theStep_Change();
  void SaveProfileButton_Initialization();
  void SaveProfileButton_Action();
  void PBE_goHomeRequested();
  void PBE_returnToBuildSettings();
  void PBE_profilebuilt(const KvProfileRefPtr& profile);
  bool PBE_getIsOptimizationWorkflow() { return true; }
  void Timer1_Action();

  // ---- Controls
  RefreshingPanel* theStep;
  QLabel *theOriginalProfileName, *StaticText2, *StaticText3, *StaticText1, *theOptimizationTarget;
  kvPushButton* SaveProfileButton;
  ProfileBuildingProgressWidget* PBE;
  QTimer* Timer1;  // the build start, 1000 ms after the build page shows

 protected:
  void Open() override;

 private:
  void showMessage(const QString& text);

  KvProfileRefPtr builtProfile_;
};
