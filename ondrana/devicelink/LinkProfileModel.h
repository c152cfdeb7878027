#pragma once
// The device-link profile model: the output path of the link being built and
// the end of a build, reported to the link-profile page.

#include <QObject>
#include <QString>

class LinkProfileModel : public QObject {
  Q_OBJECT
 public:
  LinkProfileModel() = default;

  // Where the device link is written; empty until the page chose a path.
  QString profilePath() const { return profilePath_; }
  void setProfilePath(const QString& path) { profilePath_ = path; }

 signals:
  // A build ended: whether it succeeded, the link's path and the engine's code.
  void sgProfileCreationFinish(bool result, const QString& path, int errorCode);
  void sgProfileLoaded();

 private:
  QString profilePath_;
};

// The device-link settings model; made and destroyed with the link workflow.
class LinkProfileSettingsModel : public QObject {
  Q_OBJECT
 public:
  LinkProfileSettingsModel() = default;
};
