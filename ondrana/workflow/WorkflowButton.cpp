/*
 * Turns files dropped on a workflow step button into signals, chosen by file extension, the
 * running workflow's kind and the button's own step. A drop is first reduced to a path and offered
 * as a whole workflow file, which is loaded through a signal and, if it was read, copied to the
 * assets. Whatever that stage does not consume goes on to the rules of the button's step. The
 * first dropped URL decides the route, and further ones matter only where a step takes several
 * measurements. Apart from the asset copy, the work on a file is left to the slots connected to
 * the signals.
 */
#include "workflow/WorkflowButton.h"

#include "core/AssetFileNames.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"
#include "core/Step.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <exception>
#include <functional>
#include <initializer_list>

namespace {

// The file path of a dropped URL. A local file URL is decoded as a whole,
// so names with blanks, '%', '#' or non-ASCII letters come back as the file
// system spells them; anything else stays the URL's text with the percent
// form of a backslash turned back into one.
QString workflowButtonDropPath(const QUrl& url, bool* localFile) {
  *localFile = url.isLocalFile() && url.host().isEmpty();
  // A file URL that names a host does not count as local here, so it keeps its URL text and is
  // never offered for the assets.
  if (*localFile)
    return url.toLocalFile();
  QString text = url.toString();
  text.replace(QLatin1String("%5C"), QLatin1String("\\"), Qt::CaseInsensitive);
  return text;
}

// The dot is part of each extension, so a longer extension does not match a shorter one: "a.cmxf"
// ends in "cmxf", not ".mxf". Lists that take both must name both.
bool workflowButtonEndsWith(const QString& path, std::initializer_list<const char*> extensions) {
  for (const char* extension : extensions)
    if (path.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
      return true;
  return false;
}

}  // namespace

WorkflowButton::WorkflowButton(QWidget* parent) : KvGlossyButton(parent) {
  setObjectName(QStringLiteral("_workflowButton"));
  // Qt delivers no drag or drop events to a widget that has not opted in.
  setAcceptDrops(true);
}

// x() is relative to the parent widget, so the answer is meaningful only for buttons that share a
// parent. A null button gives false.
bool WorkflowButton::isLeftOf(const WorkflowButton* other) const { return other && x() < other->x(); }

// Every drag is accepted whatever it carries; the sorting happens in dropEvent.
void WorkflowButton::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void WorkflowButton::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!data)
    return;
  const QList<QUrl> urls = data->urls();
  if (urls.isEmpty() || urls.first().isEmpty())
    return;
  bool localFile = false;
  const QString path = workflowButtonDropPath(urls.first(), &localFile);
  if (path.isEmpty())
    return;
  event->acceptProposedAction();
  // True means the drop is used up. False covers both a file that is no workflow file of the
  // current kind and a drop of several files whose first one was already sent for loading; both go
  // on to the step rules.
  if (takeWorkflowFile(path, localFile && urls.size() == 1))
    return;

  QStringList allPaths;
  for (const QUrl& url : urls) {
    bool local = false;
    allPaths << (url.isLocalFile() ? workflowButtonDropPath(url, &local) : url.path(QUrl::FullyDecoded));
  }
  applyStepRules(path, allPaths);
}

// Only the extension of the running kind counts: with a display profile workflow current, "a.dwxf"
// is taken here, while "a.pjxf" returns false and falls through to the step rules.
bool WorkflowButton::takeWorkflowFile(const QString& path, bool singleLocalFile) {
  const WorkflowKind kind = WorkflowModel::workflowKind();
  // Read before the load is triggered and captured by value below, so the target folder follows
  // the workflow that was current at the time of the drop.
  const int colorSpace = WorkflowModel::testChartColorSpace();
  const char* extension = nullptr;
  Step animatedStep = Step::Unknown;
  // Made only when a copy is offered: the folder functions make the folder.
  std::function<QString()> folder;
  switch (kind) {
    case WorkflowKind::DisplayProfile:
      extension = ".dwxf";
      animatedStep = Step::IccDisplayProfile;
      folder = [] { return WorkspaceUtilities::displayWorkflowsPath(); };
      break;
    case WorkflowKind::ProjectorProfile:
      extension = ".pjxf";
      animatedStep = Step::IccProjectorProfile;
      folder = [] { return WorkspaceUtilities::projectorWorkflowsPath(); };
      break;
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileOptimization:
    case WorkflowKind::PrinterProfileREZ:
    case WorkflowKind::PrinterProfileLinearization:
    case WorkflowKind::PrinterQA:
      extension = ".pwxf";
      animatedStep = Step::IccProfile;
      folder = [kind, colorSpace] { return WorkspaceUtilities::workflowsPath(kind, colorSpace); };
      break;
    case WorkflowKind::MeasureChart:
      extension = ".cwxf";
      animatedStep = Step::IccProfile;
      folder = [colorSpace] { return WorkspaceUtilities::measureChartWorkflowsPath(colorSpace); };
      break;
    case WorkflowKind::MeasureReferenceChart:
      extension = ".rwxf";
      animatedStep = Step::IccProfile;
      folder = [colorSpace] { return WorkspaceUtilities::measureReferenceWorkflowsPath(colorSpace); };
      break;
    default:
      return false;
  }
  if (!path.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
    return false;
  emit sgAnimateUpdate(animatedStep);
  // The workflow model reads the file at once and tells whether it could;
  // only a file that was read is offered for the assets, so a broken one
  // cannot replace a workflow of the same name there.
  bool read = false;
  // The connection must be direct and the slots of sgWorkflowDropped must run within the emit: the
  // result is looked at right afterwards, and a later answer would leave read false. The lambda
  // refers to a local variable, so it is disconnected before the function can return. Without a
  // model the handle stays empty and disconnecting it does nothing.
  QMetaObject::Connection told;
  if (WorkflowModel* model = WorkflowModel::instance())
    told = connect(model, &WorkflowModel::sgWorkflowLoaded, this, [&read](bool success) { read = success; },
                   Qt::DirectConnection);
  emit sgWorkflowDropped(path);
  disconnect(told);
  if (!singleLocalFile)
    return false;
  // A workflow file that could not be read still counts as used up, so the step rules never see
  // it.
  if (!read)
    return true;
  bool copied = false;
  try {
    // folder() is called inside the try because finding or making the folder may throw as well as
    // the copying.
    copied = WorkspaceUtilities::copyFileToAssets(folder(), path);
  } catch (const std::exception&) {
    // Without a current workflow nothing is copied; a drop reports nothing.
    copied = false;
  }
  // The kind is asked for again instead of reusing the local one, since loading the file may have
  // changed it.
  if (copied)
    emit sgRebuildAssetView(WorkflowModel::workflowKind());
  return true;
}

// An ICC profile is recognised by its name and tested first in most steps. Some steps, such as the
// patch set and test chart ones, animate after any drop; others animate only when they took the
// file.
void WorkflowButton::applyStepRules(const QString& path, const QStringList& allPaths) {
  const bool icc = isIccProfileFileName(path);
  const WorkflowKind kind = WorkflowModel::workflowKind();
  // Copied before anything is emitted, so a slot that changes the button's step cannot alter which
  // step is animated.
  const Step ownStep = step;
  auto animate = [this, ownStep] { emit sgAnimateUpdate(ownStep); };
  switch (ownStep) {
    case Step::Tabula:
      if (icc)
        emit sgIccProfileDropped(path);
      animate();
      break;
    case Step::PatchSet:
    case Step::PatchSetEditor:
      if (icc)
        emit sgIccProfileDropped(path);
      else if (workflowButtonEndsWith(path, {".pxf", ".txt", ".txf", ".mxf"}))
        emit sgPatchSetDropped(path);
      animate();
      break;
    case Step::TestChart:
      if (icc)
        emit sgIccProfileDropped(path);
      else if (workflowButtonEndsWith(path, {".txf", ".cmxf", ".rmxf", ".mxf"}))
        emit sgTestChartDropped(path);
      animate();
      break;
    // Text files count as measurements only for two printer kinds. Just the first path's extension
    // is checked: three files starting with an ".mxf" are all passed on in one list, so the
    // receiver must cope with other types among them.
    case Step::Measurement:
      if (icc) {
        emit sgIccProfileDropped(path);
        animate();
      } else if (workflowButtonEndsWith(path, {".mxf", ".cmxf", ".rmxf", ".rxf", ".cxf"}) ||
                 (workflowButtonEndsWith(path, {".txt"}) &&
                  (kind == WorkflowKind::PrinterProfilePro || kind == WorkflowKind::PrinterProfileLinearization))) {
        if (allPaths.size() == 1)
          emit sgMeasurementDropped(path);
        else
          emit sgMeasurementsDropped(allPaths);
        animate();
      }
      break;
    // An ICC profile is not forwarded here, though the button still animates.
    case Step::PrinterQAReference:
    case Step::DisplayQAReference:
    case Step::ProjectorQAReference:
      if (!icc && workflowButtonEndsWith(path, {".mxf"}))
        emit sgMeasurementDropped(path);
      animate();
      break;
    case Step::Linearization:
      if (workflowButtonEndsWith(path, {".rxf"})) {
        emit sgLinearizationResultsDropped(path);
        animate();
      }
      break;
    case Step::REZ:
      if (icc) {
        emit sgIccProfileDropped(path);
        animate();
      } else if (workflowButtonEndsWith(path, {".oxf"})) {
        // This step's own file type travels on the measurement signal, so its receiver has to tell
        // it from other measurement files.
        emit sgMeasurementDropped(path);
        animate();
      }
      break;
    case Step::LightingParameters:
      if (icc) {
        emit sgIccProfileDropped(path);
        animate();
      } else if (workflowButtonEndsWith(path, {".lxf"})) {
        emit sgLightingParametersDropped(path);
        animate();
      }
      break;
    case Step::ProfileSettings:
      if (icc) {
        emit sgIccProfileDropped(path);
        animate();
      } else if (workflowButtonEndsWith(path, {".sxf"})) {
        emit sgProfileSettingsDropped(path);
        animate();
      }
      break;
    case Step::IccProfile:
    case Step::IccDisplayProfile:
    case Step::DeviceLinkProfile:
      if (icc) {
        emit sgIccProfileDropped(path);
        animate();
      }
      break;
    case Step::DisplayProfileOptions:
      if (icc) {
        emit sgIccProfileDropped(path);
        animate();
      } else if (workflowButtonEndsWith(path, {".dpxf", ".ppxf"})) {
        emit sgDisplayProfileOptionsDropped(path);
        animate();
      }
      break;
    case Step::DisplayProfileSettings:
      if (icc) {
        emit sgIccProfileDropped(path);
        animate();
      } else if (workflowButtonEndsWith(path, {".dpsf", ".ppsf"})) {
        emit sgDisplayProfileSettingsDropped(path);
        animate();
      }
      break;
    case Step::MonitorPatchSet:
      if (icc) {
        emit sgIccProfileDropped(path);
        animate();
      } else if (workflowButtonEndsWith(path, {".dptf"})) {
        emit sgPatchSetDropped(path);
        animate();
      }
      break;
    case Step::DisplayMeasurement:
      if (icc) {
        emit sgIccProfileDropped(path);
        // The settings and options steps are animated before the button's own; a measurement file
        // below animates only the options step besides its own.
        emit sgAnimateUpdate(Step::DisplayProfileSettings);
        emit sgAnimateUpdate(Step::DisplayProfileOptions);
        animate();
      } else if (workflowButtonEndsWith(path, {".dmxf", ".pmxf"})) {
        emit sgDisplayMeasurementsDropped(path);
        emit sgAnimateUpdate(Step::DisplayProfileOptions);
        animate();
      }
      break;
    case Step::DataSetA:
    case Step::DataSetB:
      // Profiles and measurements share one signal per data set, which leaves telling them apart
      // to the receiver.
      if (icc || workflowButtonEndsWith(path, {".mxf", ".txt", ".cmxf", ".rmxf"})) {
        if (ownStep == Step::DataSetA)
          emit sgDataSetADropped(path);
        else
          emit sgDataSetBDropped(path);
        animate();
      }
      break;
    case Step::DeviceLinkProfileSettings:
      if (!icc && workflowButtonEndsWith(path, {".lsxf"})) {
        emit sgDeviceLinkProfileSettingsDropped(path);
        animate();
      }
      break;
    case Step::SelectDestinationProfile:
      if (icc) {
        emit sgDestinationProfileDropped(path);
        animate();
      }
      break;
    case Step::SelectSourceProfile:
      if (icc) {
        emit sgSourceProfileDropped(path);
        animate();
      }
      break;
    case Step::DefineChart:
      if (!icc && workflowButtonEndsWith(path, {".cmxf", ".rmxf"}))
        emit sgDefineChartDropped(path);
      animate();
      break;
    // The two ranges compare enum values, both ends included, so they depend on the order in which
    // Step declares its members: a step inserted between the ends joins that route. No extension
    // is checked; the step goes along with the path so that the receiver can decide. Any other
    // step ignores the drop without animating.
    default:
      // Both film routes read the file dropped where it lies, by its path.
      if (ownStep >= Step::TransmissiveTestChart1 && ownStep <= Step::TransmissiveIccProfile) {
        emit sgTransmissiveDragNdropped(path, ownStep);
        animate();
      } else if (ownStep >= Step::TarvoTransPatchSet && ownStep <= Step::TarvoTransIccProfile) {
        emit sgTarvo3TransmissiveDropped(path, ownStep);
        animate();
      }
      break;
  }
}
