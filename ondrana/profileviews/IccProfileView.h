#pragma once
// The base of the last page of every profiling workflow that ends with an
// ICC profile: the user names the profile, sees where it will be installed,
// starts the build, follows it and inspects the result (the gamut of the new
// profile or of the measured patches beside up to four other profiles, and
// in the display workflows the white point, results and video-card curves).
// It works on one IccProfileModel that it does not own; the display,
// printer, scanner, transmissive and device-link pages derive from it.

#include "profileviews/IccProfileForm.h"
#include "core/PatchList.h"
#include "workflow/WorkflowView.h"

#include <QList>
#include <QVector>
#include <QWidget>

class EditProfileList;
class GamutDescription;
class GamutWindow;
class IccProfileModel;
class QPushButton;
class QTimer;

class IccProfileView : public QWidget {
  Q_OBJECT

 public:
  IccProfileView(IccProfileModel* model, QWidget* parent = nullptr);
  ~IccProfileView() override;

 signals:
  void sgUpdateProgressValue(int value);
  void sgRunProgressTimer(bool run);
  void sgUpdateMetaInfo(QString info);
  void sgEnableIterativeWorkflow(bool enable);

 public:
  virtual void setDisplayLayout(bool display);
  virtual void clearProfileCreationStarted();
  virtual bool isProfileCreationStarted();
  virtual void setModel(IccProfileModel* model);

 public slots:
  virtual void onProfileStackedWidgetPageChanged(int index);
  virtual bool onCreateAndSaveProfile();
  virtual void on_compareProfileButton_clicked();
  virtual void onStartProfileCreation(bool overwite);
  virtual void onCancelProfileCreation();
  virtual void onProfileCreationFinish(bool result, int kvStatus);
  virtual void onProfileLoaded();
  virtual void on_gamutButton_clicked();
  virtual void on_lutsButton_clicked();
  virtual void on_baButton_clicked();
  virtual void on_resultsButton_clicked();
  virtual void on_btnLoadImage_clicked();
  virtual void on_btnRestoreImage_clicked();
  virtual void on_afterButton_toggled(bool checked);
  virtual void on__enableCxfChk_clicked(bool checked);
  virtual void on_cbPreviewImages_activated(int index);
  virtual void onWorkFlowTypeChanged();
  virtual void onResetView();
  virtual void on_cbHotFolder_activated(QString text);
  virtual void on_btnHotFolferPlus_clicked();
  virtual void on_btnHotFolferMinus_clicked();
  virtual void onReadyToMakeProfile(bool isReadyToMakeProfile);
  virtual void on_profileNameButton_clicked();
  virtual void on_profileVersionButton_clicked();
  virtual void on_profileDistributionButton_clicked();
  virtual void on_profileNameLineEdit_editingFinished();
  virtual void on_userLevelCheckBox_stateChanged(int check);
  virtual void on_systemLevelCheckBox_stateChanged(int checkState);
  virtual void onChromaticityCoordinatesChanged(bool isUPrimeVPrime);
  virtual void onRunProgressTimer(bool run);
  virtual void onUpdateGamutGraph();
  virtual void onUpdateView();

 public:
  virtual void updateHotFolderButtons();
  virtual void updateSystemLevelChoice();
  virtual bool isHotFolderUsable();
  // Subclass pages read the profile and add its gamut through
  // addExtraProfileGamut; the base reads nothing.
  virtual bool loadProfileData(const QString& path, bool replaceAll);
  virtual bool addExtraProfileGamut(const KvCT::PatchList_t& patches, bool hasMeasurements, const QString& profilePath,
                                    bool replaceAll);
  virtual bool clearExtraProfiles();
  virtual void setChannelButtonsVisible(bool visible);
  virtual void updateChannelButtonsEnabled();
  virtual void showResultsView();
  virtual void showCreationResult(bool success);
  // The two halves of onProfileCreationFinish, for a page with more to do
  // in between: the page arranged for the build's end (progress stopped,
  // buttons and left page), then the box that tells the user (saved, or
  // cancelled with status 53).
  void arrangeFinishedCreation(bool result, int kvStatus);
  void announceFinishedCreation(int kvStatus);

  // For the subclass pages.
  void profileCreationErrorText(const QString& lastError, const int& kvStatus);
  static bool isCreationAccepted(bool result, int kvStatus);
  // The status a finished build is shown by: a build that failed without a
  // code of its own reads as failed, never as the success status 0.
  static int finishedStatus(bool result, int kvStatus);
  static constexpr int kFailedWithoutCode = -1;
  // What leaving a workflow asks of its profile page and model: whether
  // there is data to build from, whether a build was started, and the
  // build itself. Either may go away before the question; a missing model
  // has no data, a missing page counts as built, so the workflow leaves.
  static WorkflowView::LeaveCheck leaveCheck(IccProfileView* view, IccProfileModel* model);
  // The message of a failed build's engine status, or lastError.
  static QString creationErrorMessage(const QString& lastError, int kvStatus);
  void deleteGamuts();
  void setChannelGamutVisible(int channel, bool visible);
  // The pages' progress poll: the old timer gone, a new one (child of the
  // page) in `timer`, not yet started.
  QTimer* renewProgressTimer(QTimer*& timer);
  // Tells the step's button that no build is followed any more and deletes
  // the timer; nothing without one.
  void endProgressTimer(QTimer*& timer);

  GamutWindow* gamutWindow() const { return ui.gamutWidget; }
  EditProfileList* profileList() const { return editProfileList; }
  IccProfileModel* profileModel() const { return model; }

  Ui::IccProfileForm ui;
  // The gamuts handed to the gamut window; the page owns them.
  QList<GamutDescription*> gamutList;
  // The show buttons of the extra-profile slots 0 to 3.
  QVector<QPushButton*> channelButtons;

 protected slots:
  virtual void on_createProfileButton_clicked();
  virtual void on_cancelProfileButton_clicked();
  virtual void on_cbAmbientMonitorMode_activated(QString mode);
  virtual void on_cbProfileReminder_activated(int index);
  virtual void on_ambientMonitoringButton_clicked(bool checked);
  virtual void on_cbMonitorInterval_activated(int index);
  virtual void onFocusChanged(QWidget* oldWidget, QWidget* newWidget);
  virtual void on__yellowButton_toggled(bool checked);
  virtual void on__magentaButton_toggled(bool checked);
  virtual void on__blackButton_toggled(bool checked);
  virtual void on__cyanButton_toggled(bool checked);
  virtual void on__openEditGamutListButton_clicked();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  EditProfileList* editProfileList = nullptr;
  bool startAccepted = false;
  bool focusConnected = false;
  IccProfileModel* model = nullptr;
  bool creationStarted = false;
  bool distributionExpanded = false;
  bool versionExpanded = false;
  bool nameExpanded = false;

 private:
  // Whether the name may be a profile's file name (it is one in three
  // folders): none of the nine illegal characters, no path separator.
  static bool isAcceptableProfileName(const QString& name, QString& message);
  void toggleSection(bool& expanded, QPushButton* button, class KvShrinkWidget* section);
  // Back to the state before an accepted start.
  void undoStart();
};
