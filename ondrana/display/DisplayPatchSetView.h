#pragma once
// The main-window page of the display patch-set step: the size of the
// default patches, spot colours and colours taken from an image, each on a
// patch page of its own and all together, and the patch-set files and
// profiles that restore them. The patch lists live in the run's
// measurement info; the sub-pages hold copies renewed by every refresh.

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QWidget>

class BasePatchSetModel;
class CxfWrapper;
class DisplayPatchSetModel;
class GenericPatchSetView;
class ImagePatchSetModel;
class ImagePatchSetView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class ReflectionContainerWidget;
class SpotColorPatchSetModel;
class SpotColorPatchSetView;

// The widgets of the page the code uses, by their object names.
struct DisplayPatchSetForm {
  void setupUi(QWidget* page);

  QLabel* lblDisplayPatchSetIcon = nullptr;
  QLabel* displayPatchSetTitleLabel = nullptr;
  QLabel* currentDisplayProfileLabel = nullptr;
  QLabel* displayProfileLabel = nullptr;
  QWidget* lineProfileName = nullptr;
  QPushButton* defaultPatchesBtn = nullptr;
  QWidget* patchesTypeWidget = nullptr;
  QLabel* label_2 = nullptr;
  QComboBox* defaultOptimizationPatchesComboBox = nullptr;
  QLabel* defaultOptimizationPatchesLabel = nullptr;
  QPushButton* pushButton_2 = nullptr;
  QLabel* lblSpotColorTotal = nullptr;
  QPushButton* pushButton_3 = nullptr;
  QLabel* lblImageColorTotal = nullptr;
  QToolButton* allBtn = nullptr;
  QToolButton* genBtn = nullptr;
  QToolButton* spotBtn = nullptr;
  QToolButton* imgBtn = nullptr;
  QWidget* displayWidget = nullptr;
  ReflectionContainerWidget* reflectionContainerWidget = nullptr;
  QStackedWidget* stackWidget = nullptr;
};

class DisplayPatchSetView : public QWidget {
  Q_OBJECT
 public:
  // Positions of the patch pages in the stack.
  enum Page { AllPatches = 0, DefaultPatches = 1, SpotColors = 2, ImageColors = 3 };

  // The model is not owned; the wrapper goes to the spot-colour model and
  // may be null.
  DisplayPatchSetView(DisplayPatchSetModel* model, CxfWrapper* cxfWrapper, QWidget* parent = nullptr);
  ~DisplayPatchSetView() override;

  bool loadDisplayPatchSetFile(const QString& path);
  const DisplayPatchSetForm& form() const { return ui_; }
  BasePatchSetModel* allPatchesModel() const { return allModel_; }
  BasePatchSetModel* defaultPatchesModel() const { return defaultModel_; }
  SpotColorPatchSetModel* spotColorModel() const { return spotModel_; }
  ImagePatchSetModel* imageModel() const { return imageModel_; }

 public slots:
  void onWorkflowDropped();
  void onDisplayPatchSetDropped(QString filePath);
  void onIccProfileDropped(QString profilePath);
  void onLoadInDisplayPatchSetPage(QString filePath);
  void onDisplayMeasurementsUpdated(QString);
  void onSetPageTitle(QString pageTitle);
  void onImportButtonPressed(Step workflowStep);
  void onSaveButtonPressed(Step workflowStep);

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgRebuildAssetView(WorkflowKind workflow);
  void sgUpdateMetaInfo(QString text);
  void sgEnableSaveButton(bool isEnabled);

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void on__allBtn_clicked(bool clicked);
  void on__genBtn_clicked(bool clicked);
  void on__imgBtn_clicked(bool clicked);
  void on__spotBtn_clicked(bool clicked);
  void on_defaultPatchesBtn_clicked(bool checked);
  void on__defaultOptimizationPatchesComboBox_activated(const QString& text);
  void onWorkflowChanged(WorkflowKind workflow, bool initData);
  void onIterativePatchesChanged();

 private:
  void refreshFromMeasurementInfo();
  void updateCounts();
  void finishLoad();
  void storeEditedPatchSets();
  void selectMode(int page, bool checked);
  void markMeasurementStep();

  DisplayPatchSetForm ui_;
  DisplayPatchSetModel* model_;
  bool busy_ = false;
  BasePatchSetModel* allModel_ = nullptr;
  GenericPatchSetView* allView_ = nullptr;
  BasePatchSetModel* defaultModel_ = nullptr;
  GenericPatchSetView* defaultView_ = nullptr;
  SpotColorPatchSetModel* spotModel_ = nullptr;
  SpotColorPatchSetView* spotView_ = nullptr;
  ImagePatchSetModel* imageModel_ = nullptr;
  ImagePatchSetView* imageView_ = nullptr;
};
