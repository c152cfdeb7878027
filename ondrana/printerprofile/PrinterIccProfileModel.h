#pragma once
// The printer profile page's model, so far what the patch-set page asks of
// it: a new patch count makes the profile named for the old set stale.

#include <QObject>

class ProfileSettingsInfo;

class PrinterIccProfileModel : public QObject {
  Q_OBJECT
 public:
  // The settings record is not owned; it may be null.
  explicit PrinterIccProfileModel(ProfileSettingsInfo* settings, QObject* parent = nullptr);

  // Empties the record's "ProfileFilename".
  virtual void clearProfileName();

  ProfileSettingsInfo* profileSettings() const { return settings_; }

 private:
  ProfileSettingsInfo* settings_ = nullptr;
};
