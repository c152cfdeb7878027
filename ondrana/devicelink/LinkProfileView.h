#pragma once
// The last page of the device-link workflow: over the profile page base the
// user names the link, chooses a hot folder or install level, builds it on
// the profiling thread while the page polls the workflow's progress once a
// second, and sees the source, destination and link file names. A dropped
// device link restores its job: both profiles, then its settings.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "profileviews/IccProfileView.h"
#include "devicelink/LinkProfileInfo.h"

class LinkProfileModel;
class QTimer;

class LinkProfileView : public IccProfileView {
  Q_OBJECT
 public:
  // Throws Exception when the model is not a LinkProfileModel.
  explicit LinkProfileView(IccProfileModel* model, QWidget* parent = nullptr);
  ~LinkProfileView() override;

  void setModel(IccProfileModel* model) override;
  // Null while no build is followed.
  QTimer* progressTimer() const { return progressTimer_; }
  // Empty, at most 60 characters of a-z, A-Z, 0-9, ".", " ", "_", "-", "+", ",".
  static bool isAcceptableLinkName(const QString& name);

 signals:
  void sgStartIterativeProfileWithProfileName(const QString& profilePath, WorkflowKind workflowType);
  void sgRefreshAssetView(WorkflowKind workflowType, Step step);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgSourceProfileDropped(const QString& path);
  void sgDestinationProfileDropped(const QString& path);
  void sgDeviceLinkProfileSettingsDropped(const LinkProfileInfo& info);

 public slots:
  void onIterativeProfileClicked();
  void onRunProgressTimer(bool run) override;
  virtual void onProfileCreationFinish(bool result, const QString& message, int kvStatus);
  void onProfileLoaded() override;
  virtual void onProfileDropped(const QString& profilePath);
  void on_cbHotFolder_activated(QString text) override;
  void on_btnHotFolferPlus_clicked() override;
  void on_btnHotFolferMinus_clicked() override;
  void on__enableCxfChk_clicked(bool checked) override;
  void onUpdateView() override;
  void onResetView() override;
  virtual void onClearLinkProfileResults();
  void on_profileNameLineEdit_editingFinished() override;

 public:
  using IccProfileView::onProfileCreationFinish;
  void updateHotFolderButtons() override;
  // A built link's closing message stands over the link's results: a device
  // link has no gamut for the base's view to show.
  void showCreationResult(bool success) override;

 protected slots:
  void on_createProfileButton_clicked() override;
  void on_cancelProfileButton_clicked() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void takeModel(IccProfileModel* model);
  // The name check with its message; false when refused.
  bool checkName(const QString& name);

  LinkProfileModel* linkModel_ = nullptr;
  QTimer* progressTimer_ = nullptr;
};
