#pragma once
// The film workflow on the scanning table (steps 68 to 76): owns its nine
// pages, made on first use and kept until the program ends, puts a step's
// page into the main frame's page area with its title, prepares the
// workflow each time it is entered, and keeps the green marks of the steps
// 68 to 73 in step with the measurements of the one chart record.
//
// The pages of the steps whose classes live in their own folders are made
// by the makers those folders register (registerPageMaker); a step without
// one shows its title over an empty area and logs that its page is missing.

#include "core/Step.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class LightingParametersModel;
class PatchSetModel;
class PrinterProfileSettingsModel;
class QLabel;
class QScrollArea;
class Tarvo3TransmissiveMeasurementModel;
class TestChartInfo;
class TestChartWrapper;

class Tarvo3TransmissiveWorkflow : public QObject {
  Q_OBJECT
 public:
  // Neither is owned; the main frame is the viewing-light-box page's parent
  // and the receiver of the profile and lighting pages' lock. The frame
  // makes this object before its lighting model, so it hands over how to
  // find the model once the pages are made.
  using SharedLightingLookup = std::function<LightingParametersModel*()>;
  // What the workflow's models are made over and by: the frame's chart
  // record and chart generator, and the makers of the models of its pages
  // (the frame's model factory's, handed over when the frame makes the
  // workflow). A maker's object that is not of the page's model class is
  // not used.
  struct Models {
    TestChartInfo* chart = nullptr;
    TestChartWrapper* chartWrapper = nullptr;
    std::function<QObject*()> lighting;
    std::function<QObject*()> profileSettings;
    std::function<QObject*()> patchSet;
    std::function<QObject*()> testChart;
    std::function<QObject*()> iccProfile;
  };
  Tarvo3TransmissiveWorkflow(Models models, QWidget* mainFrame, SharedLightingLookup sharedLighting = {});
  ~Tarvo3TransmissiveWorkflow() override;

  // What a page maker is given: the workflow (its models and their makers).
  using PageMaker = std::function<QWidget*(Tarvo3TransmissiveWorkflow& workflow)>;
  // The maker of a step's page (68 to 72, 74, 76); a later one replaces it.
  static void registerPageMaker(Step step, PageMaker maker);
  // The maker of the patch-set model, which the patch-set page builds on.
  using PatchSetModelMaker = std::function<PatchSetModel*(Tarvo3TransmissiveWorkflow& workflow)>;
  static void registerPatchSetModelMaker(PatchSetModelMaker maker);
  // What shows the light-box note on the first entry of a run.
  using FirstEntryNote = std::function<void(QWidget* parent)>;
  static void registerFirstEntryNote(FirstEntryNote note);

  // Makes every page and model once, then their connections.
  void createPages();
  bool pagesMade() const { return pagesMade_; }

  // The pages; the patch-set page makes them all first when needed.
  QWidget* patchSetView();
  QWidget* testChartView() const { return page(Step::TarvoTransTestChart); }
  QWidget* spotMeasurementView() const { return page(Step::TarvoTransMeasureMedia); }
  QWidget* lightBoxMeasurementView() const { return page(Step::TarvoTransLightBox); }
  QWidget* testChartMeasurementView() const { return page(Step::TarvoTransMeasurement); }
  QWidget* viewingLightBoxView() const { return page(Step::TarvoTransViewingLightBox); }
  QWidget* lightingParametersView() const { return page(Step::TarvoTransLighting); }
  QWidget* profileSettingsView() const { return page(Step::TarvoTransProfileSettings); }
  QWidget* iccProfileView() const { return page(Step::TarvoTransIccProfile); }
  // The page of a step 68 to 76; null before the pages exist or when its
  // maker is not registered.
  QWidget* page(Step step) const;

  const Models& models() const { return models_; }
  QWidget* mainFrame() const { return mainFrame_; }
  PatchSetModel* patchSetModel() const { return patchSetModel_; }
  // The one measurement model of the spot, light-box and chart pages, made
  // before them; owned by the workflow.
  Tarvo3TransmissiveMeasurementModel* measurementModel() const { return measurementModel_; }
  LightingParametersModel* viewingLightingModel() const { return viewingLighting_; }
  PrinterProfileSettingsModel* profileSettingsModel() const { return profileSettings_; }
  // The main frame's lighting model, shared with the printer workflows.
  LightingParametersModel* sharedLightingModel() const { return sharedLighting_; }
  bool firstStart() const { return firstStart_; }

  // Title, line 2 and page of a step 68 to 76; any other step is logged and
  // changes nothing.
  Q_INVOKABLE void showStep(Step step, QLabel* title, QLabel* line2, QScrollArea* area);
  // On entering the workflow; reset restores the patch-set defaults.
  Q_INVOKABLE void startWorkflow(bool reset);

  // The step's title and line 2 (translated); empty outside 68 to 76.
  static QString stepTitle(Step step);
  static QString stepSubtitle(Step step);

  // A page's file or profile keeps the readings held (the spot, light-box
  // and chart pages'); the frame tells the readings' owner.
 signals:
  void sgReadingsKept();

 public slots:
  void onUpdateGreenChecks();

 private:
  // Marks Lighting and Profile Settings done once passed (the step shown now).
  void markPassedSettings(Step shown);
  TestChartInfo& chart() const;
  void connectPages();

  Models models_;
  QPointer<QWidget> mainFrame_;
  SharedLightingLookup sharedLightingLookup_;
  bool firstStart_ = true;
  // The viewing light box's step has been shown in this run: only then does
  // the measurement light box count for it.
  bool viewingLightBoxShown_ = false;
  // Lighting and Profile Settings shown in this run: passed, they are done.
  bool lightingShown_ = false;
  bool settingsShown_ = false;
  bool pagesMade_ = false;
  PatchSetModel* patchSetModel_ = nullptr;
  Tarvo3TransmissiveMeasurementModel* measurementModel_ = nullptr;
  LightingParametersModel* viewingLighting_ = nullptr;
  PrinterProfileSettingsModel* profileSettings_ = nullptr;
  LightingParametersModel* sharedLighting_ = nullptr;
  QPointer<QWidget> pages_[9];
};
