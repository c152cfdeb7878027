// The settings page's files: ".sxf" settings files imported, dropped,
// loaded from the asset tree and saved, and the settings a printer profile
// made by this program carries.
#include "printerprofile/PrinterProfileSettingsView.h"
#include "widgets/WidgetHooks.h"

#include "core/Product.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/ProfileSettingsInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QFileInfo>

#include <cmath>

namespace printersettingsfiles {

// The import accepts this step only, while saving also accepts the transmissive one, which has a
// folder of its own.
constexpr Step kSettingsStep = Step::ProfileSettings;
constexpr Step kTableTransmissiveSettingsStep = Step::TarvoTransProfileSettings;

// A dropped path always starts at the root.
QString rootedPath(const QString& fileName) {
  // "Users/a/x.sxf" becomes "/Users/a/x.sxf"; a path that already has its slash is returned as it
  // is.
  return fileName.startsWith(QLatin1Char('/')) ? fileName : QLatin1Char('/') + fileName;
}

// Depends on the running workflow's chart colour space, so the folder is asked for at each use and
// not kept.
QString settingsFolder(Step step) {
  const int colorSpace = RunningWorkflow::testChartColorSpace();
  return step == kTableTransmissiveSettingsStep ? WorkspaceUtilities::tableTransmissiveProfileSettingsPath(colorSpace)
                                                : WorkspaceUtilities::profileSettingsPath(colorSpace);
}

// Whether the white point the file brought is one a profile can use.
bool usableWhitePoint(const KvCT::LabColorValue& white) {
  // The finite tests keep out NaN and infinity. The lower limits agree with those in
  // showWhitePointValues, so a white point that passes here is not reported as invalid there.
  return std::isfinite(white.L()) && std::isfinite(white.a()) && std::isfinite(white.b()) && white.L() >= 0 &&
         white.L() <= 100 && white.a() >= -120 && white.b() >= -120;
}

} // namespace printersettingsfiles

// The common end of loading a settings file and a profile. A failed load leaves the title and the
// default separations state as they were.
void PrinterProfileSettingsView::showLoadResult(bool ok, const QString& path) {
  if (!ok) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                              tr("Failed to load %1 Profile Settings file.").arg(path));
    return;
  }
  // Only the last suffix is dropped: "press.v2.sxf" gives "press.v2". The save dialog later
  // suggests this title as the file name.
  titleString = QFileInfo(path).completeBaseName();
  _printerProfileSettingsLabel->setText(titleString);
  // Loaded settings bring separations of their own, so the check box and its flag are both cleared
  // to stay in agreement.
  _defaultSeparationsCheckBox->setChecked(false);
  separationsAtDefaults = false;
}

// Chooses the loader by suffix, in any letter case. The check marks are updated in each case, also
// after a failed load or an unknown suffix.
void PrinterProfileSettingsView::onLoadInProfileSettingsPage(const QString& fullfilePath) {
  if (fullfilePath.endsWith(QLatin1String(".sxf"), Qt::CaseInsensitive))
    onProfileSettingsDropped(fullfilePath);
  else if (fullfilePath.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
           fullfilePath.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
    onIccProfileDropped(fullfilePath);
  emit sgUpdateGreenCheckMarks();
}

void PrinterProfileSettingsView::onProfileSettingsDropped(const QString& fileName) {
  const QString path = printersettingsfiles::rootedPath(fileName);
  // Asked before loading because the model needs the answer, and before the wait cursor so that
  // the question appears under a normal one. The answer stays in the member for later refreshes.
  whitePointFromSettings =
      MessagePresenter::askYesNo(MessagePresenter::ownerWindow(), tr("White Point"),
                                 tr("Would you like to use the white point settings from the file that you selected "
                                    "to load?"));
  ScopedWaitCursor wait;
  const bool ok = model->loadSettingsFile(path, whitePointFromSettings);
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (ok && WorkspaceUtilities::copyFileToAssets(
                printersettingsfiles::settingsFolder(printersettingsfiles::kSettingsStep), fileName))
    emit sgRebuildAssetView(RunningWorkflow::kind());
  ProfileSettingsInfo* settings = model->profileSettings();
  // With yes, the file's value is shown as it stands. With no, the value just stored in the patch
  // is converted for the viewing light and written back to the settings.
  if (ok && settings && printersettingsfiles::usableWhitePoint(settings->whitePoint)) {
    // The file's white point stands as the page's measured white.
    model->whitePointPatch.clearMeasurements();
    // Stored under M2, the same condition that is asked for in the next call; the two have to
    // match or the conversion finds no colour.
    model->whitePointPatch.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(settings->whitePoint));
    showWhitePointValues(whitePointFromSettings, eIlluminationM2);
  }
  showLoadResult(ok, path);
}

// A profile that doesn't suit the workflow is dropped here before the model is touched. Unlike a
// settings file, it brings no white point question and no copy to the assets.
void PrinterProfileSettingsView::onIccProfileDropped(const QString& fileName) {
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(fileName, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()))
    return;
  const QString path = printersettingsfiles::rootedPath(fileName);
  ScopedWaitCursor wait;
  showLoadResult(model->loadFromProfile(path), path);
}

// A chosen file takes the same way as a dropped one, including the white point question; a
// cancelled dialog gives an empty path and changes nothing.
void PrinterProfileSettingsView::onImportButtonPressed(Step step) {
  if (step != printersettingsfiles::kSettingsStep)
    return;
  const QString path =
      WorkflowFileDialog::getOpenFileName(this, tr("Select Profile Settings"),
                                          printersettingsfiles::settingsFolder(step), tr("Profile Settings (*.sxf )"));
  if (!path.isEmpty())
    onProfileSettingsDropped(path);
}

void PrinterProfileSettingsView::onSaveButtonPressed(Step step) {
  if (step != printersettingsfiles::kSettingsStep && step != printersettingsfiles::kTableTransmissiveSettingsStep)
    return;
  QString name = _printerProfileSettingsLabel->text();
  if (name.isEmpty())
    name = tr("My profile settings");
  name += QStringLiteral(".sxf");
  // Joined to the name without a separator in between, so the folder path has to end with one.
  const QString folder = printersettingsfiles::settingsFolder(step);
  const QString path =
      WorkflowFileDialog::getSaveFileName(this, tr("Save profile settings"), folder + name,
                                          tr("Profile setting files (*.sxf)"));
  // A cancelled dialog or a failed save leaves the title and the assets alone.
  if (path.isEmpty() || !model->saveSettingsFile(path))
    return;
  // The user may have changed the suggested name, so the title follows the file that was written.
  _printerProfileSettingsLabel->setText(QFileInfo(path).completeBaseName());
  WidgetHooks::assetsChanged();
}

void PrinterProfileSettingsView::on__importSettingsBtn_clicked() { onImportButtonPressed(printersettingsfiles::kSettingsStep); }

void PrinterProfileSettingsView::on__exportSettingsBtn_clicked() {
  onSaveButtonPressed(RunningWorkflow::kind() == WorkflowKind::PrinterTarvoTransmissiveProfile
                          ? printersettingsfiles::kTableTransmissiveSettingsStep
                          : printersettingsfiles::kSettingsStep);
}
