#pragma once
// The model of the profile settings step of the display and projector
// profiling workflows: how the display profile is built (chromatic
// adaptation, ICC version, matrix or table), kept in the options record and
// remembered per workflow family, and the profile settings files (".dpsf",
// ".ppsf").

#include "core/Step.h"

#include <QObject>
#include <QString>
#include <QVariant>

class DisplayProfileOptionsInfo;

class DisplayProfileSettingsModel : public QObject {
  Q_OBJECT
 public:
  // The options are not owned.
  explicit DisplayProfileSettingsModel(DisplayProfileOptionsInfo* options);

  DisplayProfileOptionsInfo* options() const { return options_; }

  void setUseDefaults(bool useDefaults);
  bool useDefaults() const;
  // Names as the page's lists show them; a name not in its table gives 0.
  void setChromaticAdaptation(const QString& name);
  int chromaticAdaptation() const;
  void setProfileVersion(const QString& name);
  int profileVersion() const;
  int embeddedProfileVersion() const;
  void setProfileType(const QString& name);
  int profileType() const;
  // Bradford, version 4, matrix based, no embedded version; writes them for
  // both workflow families and refreshes the pages.
  void restoreDefaults();
  bool ambientLightControl() const;

  bool saveProfileSettings(const QString& path);
  bool loadProfileSettings(const QString& path);
  bool loadProfileSettingsFromProfile(const QString& path);

 signals:
  void sgAnimateUpdate(Step step);
  void sgUpdateView();

 private:
  // Writes for workflow type 1 (display) or 2 (projector) only.
  void write(const QString& displayKey, const QString& projectorKey, const QVariant& value) const;

  const QString displayProfileTypeKey_ = QStringLiteral("DisplayProfileType");
  const QString projectorProfileTypeKey_ = QStringLiteral("ProjectorProfileType");
  DisplayProfileOptionsInfo* options_;
};
