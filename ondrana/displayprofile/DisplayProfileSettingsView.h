#pragma once
// The profile settings page of the display and projector profiling
// workflows: chromatic adaptation, ICC version and profile type, or the
// defaults; the profile settings files and the settings taken out of the
// program's own display profiles.

#include "core/WorkflowKind.h"
#include "core/Step.h"

#include <QString>
#include <QWidget>

class DisplayProfileSettingsModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// The widgets of the page, by their object names; the page is the top widget.
struct DisplayProfileSettingsForm {
  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);

  QWidget* displayProfileSettingsWidget = nullptr;
  QLabel* lblProfileSettingsIcon = nullptr;
  QLabel* displayProfileSettingsTitleLabel = nullptr;
  QFrame* line_3 = nullptr;
  QPushButton* generalSettingsButton = nullptr;
  QCheckBox* useDefaultCheckBox = nullptr;
  QWidget* generalSettingsWidget = nullptr;
  QLabel* label_5 = nullptr;
  QComboBox* chadComboBox = nullptr;
  QLabel* label_2 = nullptr;
  QComboBox* versionComboBox = nullptr;
  QWidget* profileTypeWidget = nullptr;
  QLabel* label_15 = nullptr;
  QComboBox* profileTypeComboBox = nullptr;
  QFrame* line_6 = nullptr;
};

class DisplayProfileSettingsView : public QWidget {
  Q_OBJECT
 public:
  // The model is not owned.
  explicit DisplayProfileSettingsView(DisplayProfileSettingsModel* model, QWidget* parent = nullptr);
  ~DisplayProfileSettingsView() override;

  const DisplayProfileSettingsForm& form() const { return ui_; }
  QString titleString() const { return titleString_; }
  bool useDefaultsTicked() const { return useDefaultsTicked_; }

 public slots:
  void onUpdateView();
  void onImportButtonPressed(Step workflowStep);
  void onSaveButtonPressed(Step workflowStep);
  void onLoadInDisplayProfileSettingsPage(QString filePath);
  void onDisplayProfileSettingsDropped(QString displayProfileSettingsPath);
  void onIccProfileDropped(QString profilePath);
  void onSetDisplayProfileSettingsTitleString(QString titleString);

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgRefreshAssetView(WorkflowKind workflowType, Step step);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgEnableWorkflowButton(int button, bool enable);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private slots:
  void on_chadComboBox_activated(const QString& chadSelected);
  void on_versionComboBox_activated(const QString& versionSelected);
  void on_profileTypeComboBox_activated(const QString& typeSelected);
  void on_generalSettingsButton_clicked(bool checked);
  void on_useDefaultCheckBox_clicked(bool checked);

 private:
  void fillProfileTypes();
  void untickDefaults();
  void showLoadedFile(const QString& path);

  DisplayProfileSettingsForm ui_;
  DisplayProfileSettingsModel* model_;
  QString titleString_;
  bool useDefaultsTicked_ = false;
};
