#pragma once
// The patch-set step of the printer workflows: the options of the patch set
// on the left, the patches themselves on the right (all, generated, spot
// colours, image colours). Files, profiles, colours and images dropped or
// chosen here reach the process-wide PatchSetModel, which holds the data and
// signals back; every refresh sets the controls through setters that emit
// nothing, so a refresh never regenerates.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "widgets/DropAreaWidget.h"
#include "patchsets/PatchSetForm.h"
#include "core/PlusNColor.h"

#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class ColorChart;
class ColorChartView;
class ConfirmationMessage;
class HeadsUpHelpWidget;
class PatchSetModel;
class PatchSetScene;
class IccProfileModel;
class QGraphicsScene;
class QGraphicsView;

class PatchSetView : public QWidget {
  Q_OBJECT
 public:
  PatchSetView(PatchSetModel* model, QWidget* parent = nullptr);
  ~PatchSetView() override;

  const Ui::patchSetForm& form() const { return ui; }
  PatchSetModel* patchSetModel() const { return model; }
  // The printer profile model whose profile name a new patch count makes
  // stale; not owned, may be null.
  void setPrinterIccProfileModel(IccProfileModel* profileModel);
  ColorChartView* allPatches() const { return allPatchesView; }
  ColorChartView* generatedPatches() const { return generatedPatchesView; }
  int editedExtraInk() const { return editedChannel; }
  int inkLimitMaximum() const { return maxInkLimit; }
  const QMap<QString, QFileInfo>& candidateSourceProfiles() const { return sourceProfiles; }
  HeadsUpHelpWidget* helpOverlay() const { return helpWidget; }
  bool measuredDataWarningPending() const { return !measuredDataWarning.isNull(); }
  bool measuredDataWarningGuarded() const { return warningRepeatTimer != nullptr; }

  // Draws one collection of the model as a square grid in the view's scene.
  void showCollection(QGraphicsView* view, const QString& collection);

  // The three option sections the transmissive page hides.
  void setInkLimitingVisible(bool visible);
  void setDarkLightRatioVisible(bool visible);
  void setLinearizationVisible(bool visible);

  virtual void setupForColorSpace(int colorSpace);
  virtual QString patchSetFolder() const;

 public slots:
  void onUpdateWriteProtection(bool lockWriteProtection, bool isWriteProtected);
  void onImportButtonPressed(Step step);
  void onSaveButtonPressed(Step step);
  void onWorkFlowTypeChanged();
  void updateWorkflowSteps();
  bool onOptimizeProfileDropped(const QString& path);
  void onShowPatchAmountWarning(bool bShow);
  void onShowSmallPatchCountWarning(bool show);
  // True when the file or profile was read into the patch set.
  bool onPatchSetDropped(const QString& path);
  virtual void onLoadInPatchSetPage(const QString& path);
  bool onProfileDropped(const QString& profileName);
  void onFilesDropped(QStringList& flist);
  void onUpdateColorGroupsView(bool showSpotColors, bool showImageColors);
  void showOptimizePatches(bool show);
  void on_dropAreaWidget_filesDropped(QStringList& flist);
  void on_dropAreaWidget_colorsDropped(KvColorVec_t& clist);
  void on__imgDropAreaWidget_filesDropped(QStringList& flist);
  void on__spotDropAreaWidget_filesDropped(QStringList& flist);
  void on__spotDropAreaWidget_colorsDropped(KvColorVec_t& clist);
  void onHelpButtonClicked();
  virtual void onUpdateView();

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgUpdateMetaInfo(QString text);
  void sgUpdatePageNumInfo(QString text);
  void sgRefreshAssetView(WorkflowKind workflowType, Step step);
  void sgEnableWorkflowButton(int button, bool enable);

 protected slots:
  virtual void on__numberPatchesTss_dataChanged(float data);
  virtual void on__darkLightRatioTss_dataChanged(float data);
  virtual void on__inkLimitingTss_dataChanged(float data);

 private slots:
  void onUpdateColorPatchesView();
  void onUpdateSpotColorView();
  void on__scrambleCheckBox_released();
  void on__5Button_clicked();
  void on__6Button_clicked();
  void on__7Button_clicked();
  void on__8Button_clicked();
  void on__applyButton_clicked();
  void on__cancelButton_clicked();
  void on__spotColorSlider_dataChanged(float spotColorValue);
  void on__imagesSlider_dataChanged(float data);
  void on__linearizationComboBox_activated(const QString& linearizationFile);
  void on__numberOfPatchesButton_clicked(bool checked);
  void on__additionalPatchesButton_clicked(bool checked);
  void on__patchesFromImageBtn_clicked(bool checked);
  void on__inkLimitingButton_clicked(bool checked);
  void on__linearizationButton_clicked(bool checked);
  void on_cbSourceProfiles_activated(int index);
  void on__LSlider_dataChanged(float data);
  void on__ASlider_dataChanged(float data);
  void on__BSlider_dataChanged(float data);
  void on__allBtn_clicked(bool clicked);
  void on__genBtn_clicked(bool clicked);
  void on__imgBtn_clicked(bool clicked);
  void on__spotBtn_clicked(bool clicked);
  void on__loadSpotBtn_clicked(bool clicked);
  void on__removeSpotBtn_clicked(bool clicked);
  void on__loadImgBtn_clicked(bool clicked);
  void on__removeImgBtn_clicked(bool clicked);
  void onHideHelpWidget();
  void onOptimizeStackChanged(int index);
  void timeout();
  void repeatTimeout();

 protected:
  // The asset browser's file read by the page as its kind asks; true when
  // it took the place of the patch set.
  bool loadInPatchSetPage(const QString& path);
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The sections of the option panel the sub-page buttons open and close.
  enum Section { kNoSection = -1, kGeneratorSection = 0, kImageSection = 1, kSpotSection = 2 };

  void setupPatchView(QGraphicsScene* scene, QGraphicsView* view);
  void loadSpotColorsFromFile(const QString& path);
  void loadPatchesFromImage(const QString& path);
  void addDroppedSpotColors(KvColorVec_t& colors);
  void setPlusNColorFromDroppedColor(KvColorVec_t& colors);
  void updateColorPreview();
  void fillLinearizationFiles();
  void fillSourceProfiles();
  void collectSourceProfiles();
  void updateInkSetup(const QList<PlusNColor>& inks);
  void editExtraInk(int channel, bool applyOpenEdit);
  void applyExtraInkColor(const PlusNColor& ink);
  void showProfileExtraInks(const QString& profilePath);
  void setupSectionsForWorkflowType();
  void showAllSections();
  void fitPatchViews();
  void showSubPage(int page, QPushButton* button, int expandedSection, bool clicked);
  void inkButtonClicked(int channel);
  void drawImagePatches();
  KvGlossyButton* inkButton(int channel) const;

  Ui::patchSetForm ui;
  PatchSetModel* model;
  QPointer<IccProfileModel> iccProfileModel;
  int maxInkLimit = 400;
  // Parented to the main window, which may go first.
  QPointer<ConfirmationMessage> measuredDataWarning;
  QTimer* warningRepeatTimer = nullptr;
  HeadsUpHelpWidget* helpWidget = nullptr;
  QTimer helpTimer;
  bool showHelpOnFirstShow = true;
  ColorChart* allPatchesChart = nullptr;
  ColorChartView* allPatchesView = nullptr;
  int allPatchesPageIndex = 0;
  ColorChart* generatedPatchesChart = nullptr;
  ColorChartView* generatedPatchesView = nullptr;
  int generatedPatchesPageIndex = 1;
  int spotPageIndex = 2;
  int imagePageIndex = 3;
  ColorChart* spotChart = nullptr;
  PatchSetScene* imagePatchScene = nullptr;
  QGraphicsScene* imageScene = nullptr;
  QRect imageRect;
  int dropAreaPages[4] = {0, 1, 0, 1};
  QMap<QString, QFileInfo> sourceProfiles;
  int editedChannel = 0;
  QString lastImageFolder;
  QString lastSpotFolder;
  int lastSourceProfileIndex = 0;
  bool fillingSourceProfiles = false;
  int sourceProfilesColorSpace = -1;
};
