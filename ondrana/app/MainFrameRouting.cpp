// File routing of the main frame: files chosen in the asset browser, profiles
// dropped for the whole workflow and the workflow files of the status bar;
// and its side pages, transmissive drops and service windows.
//
// The frame calls the class of the page or model in its member of the page
// table, the receivers of its routing tables too. A receiver that was not
// made leaves one error line instead of a dangling call.

#include "app/MainFrame.h"
#include "settings/MessagePresenter.h"
#include "devicelink/SelectProfilesView.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "printerprofile/REZParametersModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/PatchViewerWidget.h"
#include "devicelink/LinkProfileView.h"
#include "printerprofile/LightingParametersModel.h"
#include "display/DisplayMeasurementModel.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "assets/AssetsModel.h"
#include "app/FrameSteps.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "transmissive/TransmissiveTestChartModel.h"

#include "core/AssetFileNames.h"
#include "settings/ConnectedDevices.h"
#include "app/Customization.h"
#include "engine/Exception.h"
#include "core/FolderUtils.h"
#include "core/Logger.h"
#include "settings/MainFrameFlags.h"
#include "app/MainFramePages.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementWidgetForm.h"
#include "settings/OndranaSettings.h"
#include "core/Patch.h"
#include "settings/ProductInfo.h"
#include "settings/ShowHiddenMsgDialog.h"
#include "settings/SlidingStackedWidget.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"
#include "core/TestChartInfo.h"
#include "settings/Tracker.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QModelIndex>
#include <QSysInfo>

#include <algorithm>
#include <iterator>
#include <exception>
#include <functional>
#include <vector>

namespace {

// A device-link profile as the engine classifies it.
constexpr int kRouteDeviceLinkClass = 256;

QString routeText(const char* text) { return QCoreApplication::translate("MainFrame", text); }

void routeLogNotAvailable(const char* name, const char* operation) {
  logError(LOG_LOCATION, QStringLiteral("%1 is not available; %2 was not called.")
                             .arg(QLatin1String(name), QLatin1String(operation)));
}

// A page or model of the frame (its member's name and member: FRAME_PAGE);
// null, with an error line naming the operation that is not called, while it
// was not made.
template <class Page>
Page* routePage(const MainFrame* frame, const char* name, QPointer<Page> FramePages::*member,
                const char* operation) {
  Page* page = frame->pages().*member;
  if (!page)
    routeLogNotAvailable(name, operation);
  return page;
}

// The folder of a known workspace asset, with a trailing separator; empty
// for a name the asset catalogue does not know.
QString routeAssetFolderOf(const MainFrame* frame, const QString& name) {
  auto* assets = routePage(frame, FRAME_PAGE(assetsModel), "assetFolderOf");
  return assets ? assets->assetFolderOf(name) : QString();
}

// The chart record of a film chart model of the frame.
TestChartInfo* routeChartOf(const MainFrame* frame, const char* name,
                            QPointer<TransmissiveTestChartModel> FramePages::*member) {
  auto* model = routePage(frame, name, member, "testChartInfo");
  return model ? model->testChartInfo() : nullptr;
}

// Asks the asset browser to rebuild for a kind.
void routeRebuildAssetView(const MainFrame* frame, WorkflowKind kind) {
  if (auto* assets = routePage(frame, FRAME_PAGE(assetsModel), "sgRebuildAssetView"))
    emit assets->sgRebuildAssetView(kind);
}

// The folder of an asset by its name, the current kind and colour space.
using RouteFolder = QString (*)(const QString& name, int kind, int colorSpace);

struct RouteFolderChoice {
  WorkflowKind kind;  // Unknown: every kind not listed before it
  RouteFolder folder;
};

struct RouteAsset {
  const char* extension;
  std::vector<RouteFolderChoice> folders;
};

// The folders of the assets of every kind but the two transmissive ones,
// tested in this order; the first extension that ends the name decides, and
// the step's drops (FrameSteps.h) of that extension take it. Reference
// measurements of print QA are ".mxf" files: they reach the reference page
// through the ".mxf" drop of its reference step.
const std::vector<RouteAsset>& routeAssetTable() {
  using W = WorkspaceUtilities;
  using K = WorkflowKind;
  static const std::vector<RouteAsset> table = {
      {".pxf",
       {{K::PrinterProfileOptimization,
         [](const QString& name, int, int) {
           return W::findAssetFile(name, K::PrinterProfileOptimization, Step::PatchSet);
         }},
        {K::PrinterProfileLinearization, [](const QString&, int, int cs) { return W::linearizationPatchSetsPath(cs); }},
        {K::PrinterQA, [](const QString&, int, int cs) { return W::controlPatchesPath(cs); }},
        {K::Unknown, [](const QString&, int, int cs) { return W::patchSetsPath(cs); }}}},
      {".txf",
       {{K::PrinterProfileOptimization,
         [](const QString& name, int, int) {
           return W::findAssetFile(name, K::PrinterProfileOptimization, Step::TestChart);
         }},
        {K::PrinterProfileLinearization,
         [](const QString&, int, int cs) { return W::linearizationTestChartsPath(cs); }},
        {K::PrinterQA, [](const QString&, int, int cs) { return W::wedgeLayoutsPath(cs); }},
        {K::Unknown, [](const QString&, int, int cs) { return W::testChartsPath(cs); }}}},
      {".t2xf",
       {{K::Unknown, [](const QString&, int, int cs) { return W::testChartsPath(cs); }}}},
      {".mxf",
       {{K::PrinterProfileOptimization,
         [](const QString& name, int, int) {
           return W::findAssetFile(name, K::PrinterProfileOptimization, Step::Measurement);
         }},
        {K::PrinterProfileLinearization,
         [](const QString&, int, int cs) { return W::linearizationMeasurementsPath(cs); }},
        {K::DisplayQA, [](const QString&, int, int) { return W::displayQAReferenceMeasurementsPath(); }},
        {K::ProjectorQA, [](const QString&, int, int) { return W::displayQAReferenceMeasurementsPath(); }},
        {K::PrinterQA, [](const QString&, int, int cs) { return W::qaMeasurementsPath(cs); }},
        {K::DataAnalysis,
         [](const QString& name, int, int) { return W::findAssetFile(name, K::DataAnalysis, Step::Measurement); }},
        {K::Unknown, [](const QString&, int, int cs) { return W::measurementsPath(cs); }}}},
      {".lxf",
       {{K::Unknown, [](const QString&, int, int) { return W::lightingParametersPath(); }}}},
      {".oxf",
       {{K::Unknown, [](const QString&, int, int cs) { return W::rezParametersPath(cs); }}}},
      {".sxf",
       {{K::Unknown, [](const QString&, int, int cs) { return W::profileSettingsPath(cs); }}}},
      {".lsxf",
       {{K::Unknown, [](const QString&, int, int) { return W::deviceLinkProfileSettingsPath(); }}}},
      {".dpxf",
       {{K::Unknown, [](const QString&, int, int) { return W::displayProfileOptionsPath(); }}}},
      {".dpsf",
       {{K::Unknown, [](const QString&, int, int) { return W::displayProfileSettingsPath(); }}}},
      {".dptf",
       {{K::Unknown, [](const QString&, int, int) { return W::displayPatchSetsPath(); }}}},
      {".dmxf",
       {{K::Unknown, [](const QString&, int, int) { return W::displayMeasurementsPath(); }}}},
      {".ppxf",
       {{K::Unknown, [](const QString&, int, int) { return W::projectorProfileOptionsPath(); }}}},
      {".ppsf",
       {{K::Unknown, [](const QString&, int, int) { return W::projectorProfileSettingsPath(); }}}},
      {".pmxf",
       {{K::Unknown, [](const QString&, int, int) { return W::projectorMeasurementsPath(); }}}},
      {".cmxf",
       {{K::Unknown, [](const QString&, int, int cs) { return W::measureChartMeasurementsPath(cs); }}}},
      {".rmxf",
       {{K::Unknown, [](const QString&, int, int cs) { return W::measureReferenceMeasurementsPath(cs); }}}},
      {".dwxf",
       {{K::Unknown, [](const QString&, int, int) { return W::displayWorkflowsPath(); }}}},
      {".pjxf",
       {{K::Unknown, [](const QString&, int, int) { return W::projectorWorkflowsPath(); }}}},
      {".pwxf",
       {{K::Unknown, [](const QString&, int kind, int cs) { return W::workflowsPath(toWorkflowKind(kind), cs); }}}},
      {".cwxf",
       {{K::Unknown, [](const QString&, int, int cs) { return W::measureChartWorkflowsPath(cs); }}}},
      {".rwxf",
       {{K::Unknown, [](const QString&, int, int cs) { return W::measureReferenceWorkflowsPath(cs); }}}},
  };
  return table;
}

// The folders of the light-box transmissive kind, by the name's
// extension; a name that matches none gets no path at all.
struct RouteTransmissiveFolder {
  std::vector<const char*> extensions;
  QString (*folder)(const MainFrame* frame, const QString& name, int colorSpace);
};

const std::vector<RouteTransmissiveFolder>& routeTransmissiveFolders() {
  using W = WorkspaceUtilities;
  static const std::vector<RouteTransmissiveFolder> rules = {
      {{".t1xf", ".t2xf"}, [](const MainFrame*, const QString&, int cs) { return W::testChartsPath(cs); }},
      {{".lb1xf", ".tm1xf", ".tm2xf", ".lb2xf"},
       [](const MainFrame*, const QString&, int cs) { return W::measurementsPath(cs); }},
      {{".sxf"}, [](const MainFrame*, const QString&, int cs) { return W::profileSettingsPath(cs); }},
      {{".lxf"}, [](const MainFrame*, const QString&, int) { return W::lightingParametersPath(); }},
      {{".icc", ".icm"},
       [](const MainFrame* frame, const QString& name, int) { return routeAssetFolderOf(frame, name); }},
  };
  return rules;
}

// The workflow-file dialogs of the status bar, by current kind.
struct RouteWorkflowFileKind {
  WorkflowKind kind;  // Unknown: every kind not listed
  QString (*loadFolder)(WorkflowKind kind, int colorSpace);
  QString (*saveFolder)(WorkflowKind kind, int colorSpace);
  const char* loadFilter;
  const char* saveFilter;
  const char* extension;
};

const RouteWorkflowFileKind& routeWorkflowFileKind(WorkflowKind kind) {
  using W = WorkspaceUtilities;
  using K = WorkflowKind;
  static const RouteWorkflowFileKind kinds[] = {
      {K::DisplayProfile, [](WorkflowKind, int) { return W::displayWorkflowsPath(); },
       [](WorkflowKind, int) { return W::displayWorkflowsPath(); },
       QT_TRANSLATE_NOOP("MainFrame", "Display Workflow Files (*%1)"),
       QT_TRANSLATE_NOOP("MainFrame", "Display Workflow Files (*%1)"), ".dwxf"},
      {K::ProjectorProfile, [](WorkflowKind, int) { return W::projectorWorkflowsPath(); },
       [](WorkflowKind, int) { return W::projectorWorkflowsPath(); },
       QT_TRANSLATE_NOOP("MainFrame", "Projector Workflow Files (*%1)"),
       QT_TRANSLATE_NOOP("MainFrame", "Projector Workflow Files (*%1)"), ".pjxf"},
      {K::PrinterQA, [](WorkflowKind, int cs) { return W::workflowsPath(K::PrinterQA, cs); },
       [](WorkflowKind, int) { return W::printerQAWorkflowsPath(1); },
       QT_TRANSLATE_NOOP("MainFrame", "Printer Workflow Files (*%1)"),
       QT_TRANSLATE_NOOP("MainFrame", "PrinterQA Workflow Files (*%1)"), ".pwxf"},
      {K::MeasureChart, [](WorkflowKind, int cs) { return W::measureChartWorkflowsPath(cs); },
       [](WorkflowKind, int cs) { return W::measureChartWorkflowsPath(cs); },
       QT_TRANSLATE_NOOP("MainFrame", "Measure Chart Workflow Files (*%1)"),
       QT_TRANSLATE_NOOP("MainFrame", "Measure Chart Workflow Files (*%1)"), ".cwxf"},
      {K::MeasureReferenceChart, [](WorkflowKind, int cs) { return W::measureReferenceWorkflowsPath(cs); },
       [](WorkflowKind, int cs) { return W::measureReferenceWorkflowsPath(cs); },
       QT_TRANSLATE_NOOP("MainFrame", "Measure Reference Workflow Files (*%1)"),
       QT_TRANSLATE_NOOP("MainFrame", "Measure Reference Workflow Files (*%1)"), ".rwxf"},
      {K::DeviceLinkProfile, [](WorkflowKind, int) { return W::deviceLinkProfilingWorkflowsPath(); },
       [](WorkflowKind, int) { return W::deviceLinkProfilingWorkflowsPath(); },
       QT_TRANSLATE_NOOP("MainFrame", "Device Link Profiling Workflow Files (*%1)"),
       QT_TRANSLATE_NOOP("MainFrame", "Device Link Profiling Workflow Files (*%1)"), ".lwxf"},
      {K::Unknown, [](WorkflowKind kind, int cs) { return W::workflowsPath(kind, cs); },
       [](WorkflowKind kind, int cs) { return W::workflowsPath(kind, cs); },
       QT_TRANSLATE_NOOP("MainFrame", "Printer Workflow Files (*%1)"),
       QT_TRANSLATE_NOOP("MainFrame", "Printer Workflow Files (*%1)"), ".pwxf"},
  };
  for (const RouteWorkflowFileKind& entry : kinds)
    if (entry.kind == kind || entry.kind == WorkflowKind::Unknown)
      return entry;
  return kinds[std::size(kinds) - 1];
}

Step routeCurrentStep() {
  const WorkflowModel* model = WorkflowModel::instance();
  return model ? model->step() : Step::Unknown;
}

// The light-box transmissive kind's page of a step; null for a step without one.
const framesteps::Deliver* routeFilmPage(Step step) {
  const framesteps::StepRow* row = framesteps::stepRow(step);
  return row && row->filmLoad ? &row->filmLoad : nullptr;
}

} // namespace

// ---- Files chosen in the asset browser

void MainFrame::onFileSelectedForLoading(const QModelIndex& index) {
  const QString name = index.model() ? index.data(Qt::DisplayRole).toString() : QString();
  const WorkflowKind kind = WorkflowModel::workflowKind();
  const Step step = routeCurrentStep();
  try {
    if (kind == WorkflowKind::PrinterTarvoTransmissiveProfile) {
      Tarvo3TransmissiveAssets::instance()->onFileSelectedForLoading(index);
      return;
    }
    if (isIccProfileFileName(name)) {
      const QString folder = routeAssetFolderOf(this, name);
      if (folder.isEmpty())
        return;
      const QString path = folder + name;
      if (VantorSDKWrapper::instance()->profileDeviceClass(path) == kRouteDeviceLinkClass) {
        if (auto* link = routePage(this, FRAME_PAGE(linkProfileView), "onProfileDropped"))
          link->onProfileDropped(path);
        return;
      }
      if (const framesteps::StepDrop* drop = framesteps::profileDrop(kind, step))
        drop->deliver(*this, {path, name});
    }
    if (kind == WorkflowKind::PrinterTransmissiveProfile)
      routeTransmissiveAsset(name, step);
    else
      routeAssetFile(name, kind, step);
  } catch (const std::exception& error) {
    // Nothing may unwind into the view that reported the double click.
    logError(LOG_LOCATION, QStringLiteral("Routing %1 failed: %2").arg(name, QString::fromUtf8(error.what())));
  }
}

void MainFrame::routeTransmissiveAsset(const QString& name, Step step) {
  const framesteps::Deliver* page = routeFilmPage(step);
  if (!page)
    return;
  QString path;
  for (const RouteTransmissiveFolder& rule : routeTransmissiveFolders()) {
    const bool matches = std::any_of(rule.extensions.begin(), rule.extensions.end(), [&name](const char* extension) {
      return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
    });
    if (matches) {
      path = rule.folder(this, name, WorkflowModel::testChartColorSpace()) + name;
      break;
    }
  }
  (*page)(*this, {path, name});
}

void MainFrame::routeAssetFile(const QString& name, WorkflowKind kind, Step step) {
  for (const RouteAsset& route : routeAssetTable()) {
    if (!name.endsWith(QLatin1String(route.extension), Qt::CaseInsensitive))
      continue;
    const framesteps::StepDrop* drop = framesteps::assetDrop(route.extension, kind, step);
    if (!drop)
      return;
    const auto folder = std::find_if(route.folders.begin(), route.folders.end(), [kind](const RouteFolderChoice& f) {
      return f.kind == kind || f.kind == WorkflowKind::Unknown;
    });
    const QString path = folder->folder(name, toNumber(kind), WorkflowModel::testChartColorSpace()) + name;
    drop->deliver(*this, {path, name});
    return;
  }
}

// ---- A profile for the whole workflow

void MainFrame::offerProfileToWorkspace(const QString& profileName, WorkflowKind kind) {
  if (WorkspaceUtilities::copyFileToAssets(WorkspaceUtilities::colorSyncProfilesPath(0), profileName))
    emit sgRebuildAssetView(kind);
}

void MainFrame::onIccProfileDropped(const QString& profileName) {
  const WorkflowKind kind = WorkflowModel::workflowKind();
  try {
    const bool fits = VantorSDKWrapper::instance()->checkProfileForWorkflow(
        profileName, WorkflowModel::testChartColorSpace(), kind);
    // The check has shown its own warning. A device link takes its profiles
    // whatever the check says.
    if (!fits && kind != WorkflowKind::DeviceLinkProfile)
      return;
    // The profile's measurements take the place of the readings held: the
    // one question first.
    if (!MeasurementWidgetForm::confirmLeaving(MeasurementWidgetForm::ReadingsDoor::Replace))
      return;

    const bool displayKind = kind == WorkflowKind::DisplayProfile || kind == WorkflowKind::ProjectorProfile;
    // A missing receiver counts as not loaded.
    bool loaded = false;
    if (displayKind) {
      if (auto* model = routePage(this, FRAME_PAGE(displayMeasurementModel), "loadFromProfile"))
        loaded = model->loadFromProfile(profileName);
    } else if (kind == WorkflowKind::PrinterProfileREZ) {
      if (auto* model = routePage(this, FRAME_PAGE(rezParametersModel), "loadFromProfile"))
        loaded = model->loadFromProfile(profileName);
    } else if (kind == WorkflowKind::PrinterTransmissiveProfile ||
               kind == WorkflowKind::PrinterTarvoTransmissiveProfile) {
      if (auto* model =
              routePage(this, FRAME_PAGE(lightingParametersModel), "loadBacklightDataFromProfile"))
        loaded = model->loadBacklightDataFromProfile(profileName);
      if (kind == WorkflowKind::PrinterTarvoTransmissiveProfile) {
        if (auto* table =
                routePage(this, FRAME_PAGE(tarvo3TransmissiveWorkflow), "onUpdateGreenChecks"))
          table->onUpdateGreenChecks();
      }
    } else {
      if (auto* model = routePage(this, FRAME_PAGE(measurementModel), "loadFromProfile"))
        loaded = model->loadFromProfile(profileName);
    }
    if (!loaded) {
      logError(LOG_LOCATION, QStringLiteral("Failed to load measurements from Profile."));
      WorkFlow::showWarning(routeText("The measurements stored in the profile could not be loaded.\n\n%1")
                                .arg(profileName));
      return;
    }

    // Offered once its measurements were read: a profile that cannot be
    // used must not replace one of the same name in the workspace.
    offerProfileToWorkspace(profileName, kind);

    if (displayKind) {
      if (auto* profile = routePage(this, FRAME_PAGE(displayIccProfileModel), "loadProfile"))
        profile->loadProfile(profileName);
    } else {
      loadProfileSettingsFromProfile(profileName);
    }
  } catch (const Exception&) {
    // The program's own exceptions come after their own message.
    logError(LOG_LOCATION, QStringLiteral("CMD caught exception; command canceled."));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("CMD caught unexpected exception; command canceled."));
    WorkFlow::showWarning(routeText("The profile could not be loaded.\n\n%1").arg(profileName));
  }
}

void MainFrame::loadProfileSettingsFromProfile(const QString& profileName) {
  const bool transmissive = WorkflowModel::workflowKind() == WorkflowKind::PrinterTransmissiveProfile ||
                            WorkflowModel::workflowKind() == WorkflowKind::PrinterTarvoTransmissiveProfile;
  auto* lighting = routePage(this, FRAME_PAGE(lightingParametersModel), "loadFromProfile");
  if (!lighting || !lighting->loadFromProfile(profileName)) {
    logError(LOG_LOCATION, transmissive ? QStringLiteral("Failed to load transmissive lighting parameters from Profile.")
                                        : QStringLiteral("Failed to load lighting paramerter from Profile."));
    WorkFlow::showWarning(
        routeText("The lighting parameters stored in the profile could not be loaded.\n\n%1").arg(profileName));
    return;
  }
  auto* settings = transmissive ? routePage(this, FRAME_PAGE(transmissiveProfileSettingsModel), "loadFromProfile")
                                : routePage(this, FRAME_PAGE(printerProfileSettingsModel), "loadFromProfile");
  if (!settings || !settings->loadFromProfile(profileName)) {
    logError(LOG_LOCATION, transmissive ? QStringLiteral("Failed to load transmissive profile settings from Profile.")
                                        : QStringLiteral("Failed to load profile settings from Profile."));
    WorkFlow::showWarning(
        routeText("The profile settings stored in the profile could not be loaded.\n\n%1").arg(profileName));
    return;
  }
  PrinterIccProfileModel* profile =
      transmissive ? routePage(this, FRAME_PAGE(transmissiveIccProfileModel), "loadProfile")
                   : routePage(this, FRAME_PAGE(printerIccProfileModel), "loadProfile");
  if (profile)
    profile->loadProfile(profileName);
}

// ---- Workflow files of the status bar

void MainFrame::onLoadWorkFlowButtonClicked() {
  const WorkflowKind kind = WorkflowModel::workflowKind();
  const RouteWorkflowFileKind& entry = routeWorkflowFileKind(kind);
  const QString path = WorkflowFileDialog::getOpenFileName(
      this, tr("Load Workflow File"), entry.loadFolder(kind, WorkflowModel::testChartColorSpace()),
      routeText(entry.loadFilter).arg(QLatin1String(entry.extension)));
  if (!path.isEmpty())
    emit sgLoadWorkFlow(path);
}

void MainFrame::onSaveWorkFlowButtonClicked() {
  const WorkflowKind kind = WorkflowModel::workflowKind();
  const RouteWorkflowFileKind& entry = routeWorkflowFileKind(kind);
  QString path = WorkflowFileDialog::getSaveFileNameAsTyped(
      this, tr("Save Workflow File"), entry.saveFolder(kind, WorkflowModel::testChartColorSpace()),
      routeText(entry.saveFilter).arg(QLatin1String(entry.extension)));
  if (path.isEmpty())
    return;
  // The file dialog does not always add the filter's extension; without it
  // the saved workflow could not be opened again.
  if (!path.endsWith(QLatin1String(entry.extension), Qt::CaseInsensitive)) {
    path += QLatin1String(entry.extension);
    // The dialog asked about the name without it, if at all: a workflow of
    // that name is replaced only when the user says so.
    if (QFileInfo::exists(path) &&
        !MessagePresenter::askYesNo(this, tr("Save Workflow File"),
                                    tr("%1 already exists.\nDo you want to replace it?")
                                        .arg(QFileInfo(path).fileName())))
      return;
  }
  emit sgSaveWorkFlow(path);
  routeRebuildAssetView(this, kind);
}

void MainFrame::onWorkflowLoaded(Step step) {
  const WorkflowKind kind = WorkflowModel::workflowKind();
  try {
    if (kind == WorkflowKind::PrinterProfileREZ) {
      auto* rez = _pages.rezParametersModel.data();
      if (!rez)
        rez = gREZParametersModel;
      if (rez)
        rez->workflowLoaded();
    } else if (kind != WorkflowKind::DisplayProfile) {
      if (MeasurementModel* model = WorkFlow::getInstance()->measurementModel())
        model->notifyWorkflowLoaded();
    }
  } catch (const std::exception& error) {
    logError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  // The pane follows to the saved step, so that its marks and the
  // navigation buttons are that step's.
  if (_workflowFrame) _workflowFrame->markShownStep(step);
  onWorkflowButtonPressed(step);
  // A printer file opened in a new start was announced under no kind before
  // it was read, which leaves Home hidden: an opened workflow always offers
  // the way back to the landing page.
  if (_homeButton && kind != WorkflowKind::Unknown && step > Step::LandingsPage)
    _homeButton->show();
}

// ---- Side pages

void MainFrame::onShowPatchViewerDialog(int index) {
  static const WorkflowKind patchViewerKinds[] = {
      WorkflowKind::PrinterProfilePro,           WorkflowKind::PrinterProfileOptimization,
      WorkflowKind::PrinterProfileREZ,           WorkflowKind::PrinterProfileLinearization,
      WorkflowKind::PrinterQA,                   WorkflowKind::DataAnalysis,
      WorkflowKind::MeasureChart,                WorkflowKind::MeasureReferenceChart,
      WorkflowKind::PrinterTransmissiveProfile,  WorkflowKind::PrinterTarvoTransmissiveProfile};
  const WorkflowKind kind = WorkflowModel::workflowKind();
  if (std::find(std::begin(patchViewerKinds), std::end(patchViewerKinds), kind) == std::end(patchViewerKinds))
    return;
  QList<KvCT::Patch>* core = nullptr;
  try {
    MeasurementModel* model = WorkFlow::getInstance()->measurementModel();
    if (model && model->testChartInfo())
      core = &model->testChartInfo()->getPatches(QStringLiteral("Core"), WorkflowModel::session());
  } catch (const std::exception& error) {
    logError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  if (core && index >= 0 && index < core->size()) {
    KvCT::Patch* patch = &(*core)[index];
    if (auto* viewer = routePage(this, FRAME_PAGE(patchViewerWidget), "showPatch"))
      viewer->showPatch(patch);
    gPatchViewerShown = true;
    leftAssetStackWidget->slideInIdx(leftAssetStackWidget->indexOf(patchViewerPage), SlidingStackedWidget::Automatic);
    gHelpPaneShown = false;
    return;
  }
  gPatchViewerShown = false;
  leftAssetStackWidget->slideInIdx(leftAssetStackWidget->indexOf(gHelpPaneShown ? helpPage : assetsPage),
                                   SlidingStackedWidget::Automatic);
}

QObject* MainFrame::selectProfilesView(int which) const {
  if (which == 0)
    return _pages.sourceProfilesView;
  if (which == 1)
    return _pages.destinationProfilesView;
  return nullptr;
}

void MainFrame::onShowAdvancedEditor(bool& show) { DisplayAdvancedEditor->setVisible(show); }

void MainFrame::onSetAssetViewWidth(int maxwidth) {
  // The asset browser keeps its own width.
  Q_UNUSED(maxwidth);
}

void MainFrame::onTransmissiveDragnDropped(const QString& fileName, Step workflowStep) {
  if (workflowStep == Step::TransmissiveIccProfile) {
    onIccProfileDropped(fileName);
    return;
  }
  if (const framesteps::Deliver* page = routeFilmPage(workflowStep))
    (*page)(*this, {fileName, QFileInfo(fileName).fileName()});
}

void MainFrame::onUpdateTransmissiveCorePatches() {
  TestChartInfo* first = routeChartOf(this, FRAME_PAGE(transmissiveTestChartModel));
  TestChartInfo* second = routeChartOf(this, FRAME_PAGE(transmissiveTestChartModel2));
  if (!first || !second)
    return;
  second->setInkLimit(first->getInkLimit());
  if (auto* patchSet = routePage(this, FRAME_PAGE(transmissivePatchSetModel), "generatePatches"))
    patchSet->generatePatches();
}

void MainFrame::emitRebuildAssetView() {
  if (auto* frame = qobject_cast<MainFrame*>(gMainFrame))
    emit frame->sgRebuildAssetView(WorkflowModel::workflowKind());
}

// ---- Product information and service windows

QString MainFrame::productInformationText(QWidget* frame) {
  const QRect window = frame ? frame->geometry() : QRect();
  // The program version is read before the bundle version is refreshed.
  const ProductFacts facts = ProductFacts::gather(window);
  const QString newline = QStringLiteral("\n");
  QString text = QStringLiteral("\nOS: ") + facts.platform + newline;
  // The program by the product's name, and every version labelled.
  if (WorkspaceUtilities::bundleVersion())
    text += QStringLiteral("%1 version: ").arg(Customization::instance()->applicationName()) + facts.programVersion +
            newline;
  text += QStringLiteral("KvD version: ") + facts.deviceFrameworkVersion + newline;
  const QString engineVersion = gMainFrame ? facts.engineVersion : routeText("Not defined");
  text += QStringLiteral("Vantor version: ") + engineVersion + newline;
  text += QStringLiteral("Application Window coordinates: ") +
          QStringLiteral("L: %1, T: %2, R: %3, B: %4")
              .arg(window.left())
              .arg(window.top())
              .arg(window.right())
              .arg(window.bottom()) +
          newline;

  if (OndranaSettings::instance()->allowAnalytics()) {
    TrackerHolder* tracker = Tracker::instance();
    tracker->postAppVersion(facts.programVersion);
    tracker->postKvDVersion(facts.deviceFrameworkVersion);
    tracker->postVantorVersion(engineVersion);
  }

  text += routeText("Number of connected displays: %1").arg(facts.displayNames.size()) + newline;
  for (int i = 0; i < facts.displayNames.size(); ++i)
    text += QStringLiteral("#%1. ").arg(i + 1) + facts.displayNames[i] + newline;
  text += newline;
  // The maker's shared data folder, whatever the edition's own organisation.
  const QString makerFolder = FolderUtils::instance()->sharedApplicationSupportFolder() + QStringLiteral("Korvel/");
  text += QStringLiteral("Folder [%1] write permissions: %2\n")
              .arg(makerFolder, ProductInfo::isWritableFolder(makerFolder) ? QStringLiteral("TRUE")
                                                                           : QStringLiteral("FALSE")) +
          newline;
  return text;
}

void MainFrame::logProductInformation() {
  // Not shown yet (the first show sizes the left pane): written at that show.
  if (!_leftPaneSized) {
    _productInformationPending = true;
    return;
  }
  Logger::instance(Customization::instance()->applicationName() + QStringLiteral("ProductInfoLogger.txt"))
      ->info(productInformationText(this));
}

namespace {
// A service window: modeless over the frame, gone when closed so that
// repeated shortcuts do not pile up hidden windows.
void routeShowServiceWindow(QDialog* dialog) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(false);
  dialog->show();
}
} // namespace

void MainFrame::displayProductInfo() { routeShowServiceWindow(new ProductInfoDialog(this)); }

void MainFrame::openLogsDirectoryProductInfo() {
  FolderUtils* folders = FolderUtils::instance();
  folders->revealInFinder(folders->logFolder());
}

void MainFrame::displayConnectedDevices() { routeShowServiceWindow(new ConnectedDevicesDialog(this)); }

void MainFrame::showHiddenMsg() { routeShowServiceWindow(new ShowHiddenMsgDialog(this)); }
