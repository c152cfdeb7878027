#pragma once
// The last page of the display and projector profiling workflows: over the
// profile page base it shows what the new display profile achieved against
// the targets, the video-card curves stored in it, a before / after preview
// of a picture through the previous and the new profile, and the reminder
// and ambient-monitoring choices the tray program acts on. It works over one
// DisplayIccProfileModel that it does not own.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "profileviews/IccProfileView.h"

#include <QPixmap>
#include <QString>

class DisplayIccProfileModel;
class DisplayProfileOptionsInfo;
class QLabel;

class DisplayIccProfileView : public IccProfileView {
  Q_OBJECT

 public:
  explicit DisplayIccProfileView(DisplayIccProfileModel* model, QWidget* parent = nullptr);
  ~DisplayIccProfileView() override;

  // The target black of the results by the options' contrast kind; empty,
  // logged, for a kind outside the table.
  static QString targetBlackText(const DisplayProfileOptionsInfo& options);

  QLabel* previewLabel() const { return previewLabel_; }
  const QPixmap& previewPixmap() const { return previewPixmap_; }

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgRefreshAssetView(WorkflowKind workflowType, Step step);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgEnableDisplayQA(bool enable);

 public slots:
  void on_compareProfileButton_clicked() override;
  void onProfileLoaded() override;
  void on_gamutButton_clicked() override;
  void on_lutsButton_clicked() override;
  void on_baButton_clicked() override;
  void on_resultsButton_clicked() override;
  void on_btnLoadImage_clicked() override;
  void on_btnRestoreImage_clicked() override;
  void on_afterButton_toggled(bool checked) override;
  void on__enableCxfChk_clicked(bool checked) override;
  void on_cbPreviewImages_activated(int index) override;
  void onChromaticityCoordinatesChanged(bool isUPrimeVPrime) override;
  void onUpdateView() override;
  // New measurements (the model's sgResetView): the profile made from the
  // earlier ones leaves the page with them, its gamut, compared profiles
  // and curves, and the page offers Save anew.
  void onMeasurementsReplaced();
  void showResultsView() override;
  virtual void onProfileCreationFinish(bool result, const QString& lastError, int status);
  virtual void updatePreviewLabel(bool scaled);

 public:
  using IccProfileView::onProfileCreationFinish;
  // A profile added for comparison: its embedded measurements join the
  // gamut view. They are read into a copy of the options, so the run's
  // targets stay as they are.
  bool loadProfileData(const QString& path, bool replaceAll) override;
  // The preview: the chosen picture through the profile the display uses
  // (or the built-in sRGB profile), false with the box when it fails.
  bool loadPreview(const QString& path, bool after, bool useDefaultProfile);
  void takeCustomImage(const QString& path);
  void restorePreviewChoice();
  void fillPreviewImages();

 protected slots:
  void on_createProfileButton_clicked() override;
  void on_cancelProfileButton_clicked() override;
  void on_cbAmbientMonitorMode_activated(QString mode) override;
  void on_cbProfileReminder_activated(int index) override;
  void on_ambientMonitoringButton_clicked(bool checked) override;
  void on_cbMonitorInterval_activated(int index) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  DisplayProfileOptionsInfo& options() const;
  // The profile's file name in the name field and its base name as the
  // options' name.
  void takeProfileName();
  void setPreviewControlsVisible(bool visible);
  // Widens the view selector bar to what its shown controls need.
  void fitTitleBar();
  void selectAmbientMode(const QString& text);
  static QString previewImagePath(const QString& name);
  // The line above Save Profile: how to begin, or, without measurements,
  // that the display is measured first.
  void updateCreateHint();

  DisplayIccProfileModel* displayModel_ = nullptr;
  QString createHint_;
  QPixmap previewPixmap_;
  QLabel* previewLabel_ = nullptr;
};
