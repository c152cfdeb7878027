#pragma once
// The suite's build of the profiling program, "Verdanto Display": display
// work only, without usage tracking or profile reminders.

#include "app/Customization.h"

class VerdantoCustomization : public Customization {
 public:
  VerdantoCustomization();
  // Removes the start marker.
  ~VerdantoCustomization() override;

  // The empty file outside observers watch to see that the program runs:
  // "com.korvel.Verdanto.trigger" in the user's runtime folder.
  static QString markerFilePath();
  // Writes the lines construction held back because the process-wide
  // object, which names the log, was still being made.
  void logStartLines();

  // No page of its own for choosing the display.
  bool hasHelpTopic(const QString& topic) const override;
  // In the order of this edition's instrument list: "ZaDav 3 SA",
  // "QeDisplay", "QeDisplay PLUS", "ZaDav 2".
  bool isSoftwareOnlyDisplay(const QString& displayName) const override;
  bool showLandingHelpRow() const override;
  bool allowsUsageTracking() const override;
  bool supportsProfileReminder() const override;
  int ddcProgressSteps() const override;
  using Customization::showContrastControls;
  using Customization::showFlareControls;
  using Customization::showWhitePointControls;
  bool showWhitePointControls(WorkflowKind kind) const override;
  bool showContrastControls(WorkflowKind kind) const override;
  bool showFlareControls(WorkflowKind kind) const override;
  // The contrast ratio is a target in every display workflow; no ambient-light
  // control row.
  using Customization::showsAmbientControlRow;
  using Customization::showsContrastRatioRow;
  bool showsContrastRatioRow(WorkflowKind kind) const override;
  bool showsAmbientControlRow(WorkflowKind kind) const override;
  // Display work only: no projector, printer, scanner or tools sections.
  bool showProjectorSection() const override;
  bool isProjectorSectionExpanded() const override;
  bool showProjectorProfilingButton() const override;
  bool showPrinterSection() const override;
  bool showPrinterProfilingButton() const override;
  bool showScannerSection() const override;
  bool showScannerProfilingButton() const override;
  bool showToolsSection() const override;
  bool showLoadCalibration() const override;
  bool showRgbPrinterWorkflows() const override;
  bool showCmykPrinterWorkflows() const override;
  bool showPrinterQualityWorkflows() const override;
  bool showDeviceLinkWorkflows() const override;
  QString styleResourcePrefix() const override;
  QString landingPageResourcePrefix() const override;
  QString supportPageUrl() const override;
  bool showProfilePreviewControls() const override;
  QString translationFilePrefix() const override;
  bool offersDefaultQaReference() const override;
  bool showProModeButton() const override;

 private:
  QStringList heldStartLines_;
};
