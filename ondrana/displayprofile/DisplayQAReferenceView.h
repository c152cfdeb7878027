#pragma once
// The first step of the display and projector QA workflows: the display
// under test, whether its active profile can be used for QA, and the
// reference patch set the display is measured against: a standard target
// (with a printing condition for the printed ones), spot colours, colours of
// an image, or a measurement file dropped or imported ("Custom"). Whatever
// the source, the set goes to the QA reference model.

#include "core/PatchList.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QString>
#include <QWidget>

class CustomPatchSetModel;
class CustomPatchSetView;
class CxfWrapper;
class DisplayQAReferenceModel;
class DisplayStandardPatchSetModel;
class GenericPatchSetView;
class ImagePatchSetModel;
class ImagePatchSetView;
class MultipleDisplaySelectorWidget;
class QComboBox;
class QLabel;
class QStackedWidget;
class ReflectionContainerWidget;
class SpotColorPatchSetModel;
class SpotColorPatchSetView;
struct DisplayInfo;

// The widgets of the page the code uses, by their object names.
struct DisplayQAReferenceForm {
  void setupUi(QWidget* page);

  QWidget* controlWidget = nullptr;
  QLabel* lblQAReferenceIcon = nullptr;
  QLabel* displayQAReferenceTitleLabel = nullptr;
  MultipleDisplaySelectorWidget* multipleDisplayWidget = nullptr;
  QLabel* displayProfileLabel = nullptr;
  QWidget* patchSetTypeWidget = nullptr;
  QComboBox* patchSetTypeComboBox = nullptr;
  QWidget* standardWidget = nullptr;
  QComboBox* standardComboBox = nullptr;
  QLabel* lblReferences = nullptr;
  QComboBox* referencesComboBox = nullptr;
  QWidget* colorChartWidget = nullptr;
  ReflectionContainerWidget* reflectionContainerWidget = nullptr;
  QStackedWidget* stackWidget = nullptr;
};

class DisplayQAReferenceView : public QWidget {
  Q_OBJECT
 public:
  // Patch-set types, which are also the pages of the patch stack.
  enum PatchSetType { Standard = 0, Spot = 1, Image = 2, Custom = 3 };
  // The workflow steps the page names.
  static constexpr Step kDisplayReferenceStep = Step::DisplayQAReference;
  static constexpr Step kDisplayMeasurementStep = Step::DisplayQAMeasurement;
  static constexpr Step kProjectorReferenceStep = Step::ProjectorQAReference;
  static constexpr Step kProjectorMeasurementStep = Step::ProjectorQAMeasurement;

  // Neither the model nor the wrapper is owned; the wrapper goes to the spot
  // and custom models (null: the process-wide one).
  DisplayQAReferenceView(DisplayQAReferenceModel* model, CxfWrapper* cxfWrapper, QWidget* parent = nullptr);
  ~DisplayQAReferenceView() override;

  const DisplayQAReferenceForm& form() const { return ui_; }
  DisplayQAReferenceModel* model() const { return model_; }
  DisplayStandardPatchSetModel* standardModel() const { return standardModel_; }
  SpotColorPatchSetModel* spotModel() const { return spotModel_; }
  ImagePatchSetModel* imageModel() const { return imageModel_; }
  CustomPatchSetModel* customModel() const { return customModel_; }
  QString selectedReferenceFile() const { return referenceFileName_; }

 public slots:
  void onMeasurementDropped(const QString& fullFilePath);
  void onSaveButtonPressed(Step step);
  void onImportButtonPressed(Step step);

 signals:
  void sgReferenceFileSelected(const QString& fileName);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgAnimateUpdate(Step step);
  void sgUpdateMetaInfo(const QString& text);

 private slots:
  void on__patchSetTypeComboBox_currentIndexChanged(int type);
  // The user's choices of a standard and a printing condition: over a check
  // read whole that no report or trend keeps, the question first, and kept,
  // the choice the check was made against is shown again.
  void on__standardComboBox_activated(int index);
  void loadStandardFile();
  void on__referencesComboBox_activated(const QString& fileName);
  void loadReferenceFile();
  void onUpdateView(bool canQA);
  void on_multipleDisplayWidget_displaySelected(const DisplayInfo& display);
  void onWorkflowChanged(WorkflowKind workflowType);
  void onPatchesChanged(const QString& patchSetName, KvCT::PatchList_t& patches);
  void onReferencePatchesUpdated();
  void onSpotPatchesChanged();
  void onImagePatchesChanged();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The target colours of spot or image patches as the reference readings
  // data analysis compares with (condition M2).
  void takeTargetsAsReadings(KvCT::PatchList_t& patches, bool withSpectra);
  void beginBusy();
  void endBusy();
  void markMeasurementStepsNotDone();
  // The standard and the printing condition taken, unasked.
  void chooseStandard(int index);
  void chooseReference(const QString& fileName);

  DisplayQAReferenceForm ui_;
  DisplayQAReferenceModel* model_;
  CxfWrapper* cxfWrapper_;
  DisplayStandardPatchSetModel* standardModel_ = nullptr;
  GenericPatchSetView* standardView_ = nullptr;
  SpotColorPatchSetModel* spotModel_ = nullptr;
  SpotColorPatchSetView* spotView_ = nullptr;
  ImagePatchSetModel* imageModel_ = nullptr;
  ImagePatchSetView* imageView_ = nullptr;
  CustomPatchSetModel* customModel_ = nullptr;
  CustomPatchSetView* customView_ = nullptr;
  int selectedStandard_ = 0;
  QString referenceFileName_;
  // The page sets the patch-set type itself: no question of the user's.
  bool settingPatchSetType_ = false;
  // Override cursors this page set and has not restored yet.
  int busy_ = 0;
};
