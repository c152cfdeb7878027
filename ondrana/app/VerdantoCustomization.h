#pragma once
// The suite's build of the profiling program: "Verdanto Display" by Korvel,
// without usage data or ambient-light monitoring.

#include "Customization.h"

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
  QString deviceStatusImagePath(int deviceIndex) const override;
  QString applicationName() const override;
  QString organizationName() const override;
  bool supportsAmbientMonitoring() const override;
  bool offersUsageData() const override;

 private:
  QStringList heldStartLines_;
};
