#pragma once
// The first two pages of the device-link workflow, one class for both: the
// source page (step 45) and the destination page (step 44). Each takes a
// printer profile from its dialog or from a drop, hands it to the current
// link workflow and shows what the workflow read from the profile's
// embedded measurements: calibration standard, geometry and condition,
// printer and paper, this side's smoothing, and the gamuts of both sides.
// All profile data lives in the workflow; the page keeps its side and
// whether its gamut view shows the current data.

#include "core/IlluminationModeList.h"
#include "core/PatchList.h"
#include "core/Step.h"

#include <QPointer>
#include <QWidget>

class GamutDescription;
class GamutWindow;
class IlluminationConditionWidget;
class LinkProfileWorkflow;
class MeasurementConditionWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TobrenStyleSliderWidget;

class SelectProfilesView : public QWidget {
  Q_OBJECT
 public:
  // `isSource` true makes the source page, false the destination page.
  explicit SelectProfilesView(bool isSource, QWidget* parent = nullptr);

  int side() const { return side_; }
  Step step() const { return side_ == 0 ? Step::SelectSourceProfile : Step::SelectDestinationProfile; }
  bool isGamutDrawn() const { return gamutDrawn_; }
  GamutWindow* gamutView() const { return gamutWidget; }
  // The lower-cased captions the condition display's warning uses.
  Q_INVOKABLE void setSourceCaption(const QString& caption);
  Q_INVOKABLE void setDestinationCaption(const QString& caption);
  // The page of the other side, whose gamut view follows this one's.
  void setOtherPage(SelectProfilesView* other) { other_ = other; }

  // The form's controls, by their object names.
  QWidget* _controlWidget = nullptr;
  QLabel* _titleLabel = nullptr;
  QPushButton* measurementsButton = nullptr;
  QWidget* measurementCondWidget = nullptr;
  MeasurementConditionWidget* measurementConditionWidget = nullptr;
  QLabel* lblMeasurementBacking = nullptr;
  QLabel* lblMeasGeo = nullptr;
  IlluminationConditionWidget* illuminationWidget = nullptr;
  QPushButton* printerButton = nullptr;
  QWidget* printerWidget = nullptr;
  QLabel* lblPrinterInfo = nullptr;
  QLabel* lblPrinterType = nullptr;
  QPushButton* paperButton = nullptr;
  QWidget* paperWidget = nullptr;
  QLabel* lblPaperInfo = nullptr;
  QLabel* lblPaperType = nullptr;
  QPushButton* btnSmoothing = nullptr;
  QWidget* smoothingWidget = nullptr;
  QComboBox* cbSmoothingType = nullptr;
  QWidget* customSmoothingWidget = nullptr;
  TobrenStyleSliderWidget* sliderSmoothing = nullptr;
  QStackedWidget* profileViewStackedWidget = nullptr;
  QWidget* profilePromptPage = nullptr;
  QLabel* lblProfilePrompt = nullptr;
  QWidget* optionsPage = nullptr;
  QPushButton* _btnShowSource = nullptr;
  QPushButton* _btnShowDestination = nullptr;
  GamutWindow* gamutWidget = nullptr;

 signals:
  void sgUpdateGamutGraph(const QString& profileName, KvCT::PatchList_t patches, bool hasMeasuredColor,
                          bool updateSource, GamutDescription** sourceGamut, GamutDescription** destinationGamut,
                          bool showSource, bool showDestination);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgAnimateUpdate(Step step);
  void sgUpdateMetaInfoSource(const QString& text);
  void sgUpdateMetaInfoDestination(const QString& text);

 public slots:
  void onProfileDropped(const QString& profilePath);
  void onImportButtonPressed(Step step);
  void onLaunchImportDialog();
  void onIlluminationChanged(int mode);
  void on_measurementsButton_clicked(bool checked);
  void on_printerButton_clicked(bool checked);
  void on_paperButton_clicked(bool checked);
  void on_btnSmoothing_clicked(bool checked);
  void onUpdateCalibration();
  void onUpdateView();
  void on_cbSmoothingType_activated();
  void on__btnShowSource_toggled(bool checked);
  void on__btnShowDestination_toggled(bool checked);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void setupForm();
  void retranslateForm();
  void emitMetaInfo(const QString& text);
  // False, after telling the user why, for a file the engine cannot open as
  // a profile.
  bool readableOrTold(const QString& profilePath);
  // Hands a readable profile to the workflow for this side.
  void takeProfile(const QString& profilePath);
  void updateGamut(LinkProfileWorkflow* link);
  // The shown gamuts from the workflow's two, source first; redrawn when
  // asked. The list is dropped when that workflow goes away: the
  // descriptions are its own.
  void listGamutsOf(LinkProfileWorkflow* link, bool redraw);
  void enableShowButtons(LinkProfileWorkflow* link);

  const int side_;
  bool gamutDrawn_ = false;
  SelectProfilesView* other_ = nullptr;
  QPointer<LinkProfileWorkflow> listedFor_;
  QString sourceCaption_;
  QString destinationCaption_;
};
