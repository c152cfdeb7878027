/*
 * Answers the edition questions for Verdanto Display, mostly with fixed values that ignore the
 * workflow, and keeps a marker file in place for the object's lifetime. The constructor sets the
 * names and the update address, then creates the marker; the destructor removes it. A failure to
 * create it becomes a held line, logged at once if the process-wide object already exists and
 * otherwise when logStartLines is called.
 */
#include "app/VerdantoCustomization.h"

#include "Folders.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QFile>

VerdantoCustomization::VerdantoCustomization() {
  setApplicationName(QStringLiteral("Verdanto Display"));
  setOrganizationName(QStringLiteral("Verdanto"));
  setUpdateUrl("https://downloads.korvel.example/downloads/AutoUpdate/Verdanto/Verdanto_win_appcast_mac_appcast.xml");
  // The name is translated once, here: a translator installed later does not change the stored
  // text, and without a matching translation it is the source text "QeDisplay".
  defaultDeviceTypeNames_.insert(QStringLiteral("QeDisplay"), QCoreApplication::translate("", "QeDisplay"));
  // A private runtime folder rather than the shared temporary one: no other
  // user can plant or remove the marker.
  QFile marker(markerFilePath());
  // Opening creates the file, or cuts one left by a run that ended without the destructor to zero
  // bytes. Nothing is written, and a failure does not stop construction.
  if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
    marker.close();
  else
    heldStartLines_ << QStringLiteral("Could not create daemon trigger file at %1").arg(markerFilePath());
  if (hasInstance())
    logStartLines();
}

void VerdantoCustomization::logStartLines() {
  for (const QString& line : qAsConst(heldStartLines_))
    logDisplayInfo(line);
  // Emptied after writing, so that a second call does not log the same lines again.
  heldStartLines_.clear();
}

// The result of the removal is dropped, so a marker that is already gone is no error.
VerdantoCustomization::~VerdantoCustomization() { QFile::remove(markerFilePath()); }

QString VerdantoCustomization::markerFilePath() {
  return vdt::desktop::runtimeFolder() + QLatin1String("/com.korvel.Verdanto.trigger");
}

// The match is exact and case-sensitive: every string but this one, an empty one included, gets
// true.
bool VerdantoCustomization::hasHelpTopic(const QString& topic) const {
  return topic != QLatin1String("selectyourdisplay");
}

bool VerdantoCustomization::isSoftwareOnlyDisplay(const QString& displayName) const {
  return !Product::supportsHardwareCalibration(displayName);
}
bool VerdantoCustomization::showLandingHelpRow() const { return false; }
bool VerdantoCustomization::allowsUsageTracking() const { return false; }
bool VerdantoCustomization::supportsProfileReminder() const { return false; }
int VerdantoCustomization::ddcProgressSteps() const { return 12; }
// The kind is ignored, so the answer is the same in every workflow and turns only on the monitor
// maker edition.
bool VerdantoCustomization::showWhitePointControls(WorkflowKind) const { return !isMonitorMakerEdition(); }
bool VerdantoCustomization::showContrastControls(WorkflowKind) const { return false; }
bool VerdantoCustomization::showFlareControls(WorkflowKind) const { return false; }
bool VerdantoCustomization::showsContrastRatioRow(WorkflowKind) const { return true; }
bool VerdantoCustomization::showsAmbientControlRow(WorkflowKind) const { return false; }
bool VerdantoCustomization::showProjectorSection() const { return false; }
bool VerdantoCustomization::isProjectorSectionExpanded() const { return false; }
bool VerdantoCustomization::showProjectorProfilingButton() const { return false; }
bool VerdantoCustomization::showPrinterSection() const { return false; }
bool VerdantoCustomization::showPrinterProfilingButton() const { return false; }
bool VerdantoCustomization::showScannerSection() const { return false; }
bool VerdantoCustomization::showScannerProfilingButton() const { return false; }
bool VerdantoCustomization::showToolsSection() const { return false; }
bool VerdantoCustomization::showLoadCalibration() const { return true; }
bool VerdantoCustomization::showRgbPrinterWorkflows() const { return false; }
bool VerdantoCustomization::showCmykPrinterWorkflows() const { return false; }
bool VerdantoCustomization::showPrinterQualityWorkflows() const { return false; }
bool VerdantoCustomization::showDeviceLinkWorkflows() const { return false; }
QString VerdantoCustomization::styleResourcePrefix() const { return QStringLiteral(":/Verdanto/"); }
QString VerdantoCustomization::landingPageResourcePrefix() const { return QStringLiteral(":/Verdanto/"); }
QString VerdantoCustomization::supportPageUrl() const {
  return QStringLiteral("https://www.verdanto.example/colour/");
}
bool VerdantoCustomization::showProfilePreviewControls() const { return false; }
QString VerdantoCustomization::translationFilePrefix() const { return QStringLiteral("Verdanto_"); }
bool VerdantoCustomization::offersDefaultQaReference() const { return true; }
bool VerdantoCustomization::showProModeButton() const { return false; }
