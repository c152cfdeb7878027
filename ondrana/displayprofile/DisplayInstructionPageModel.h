#pragma once
// The instruction page's model: what the page needs to put the display back
// as it was when the user leaves the run from the instruction page.

#include <QObject>
#include <QString>

class DisplayInstructionPageModel : public QObject {
  Q_OBJECT
 public:
  explicit DisplayInstructionPageModel(QObject* parent = nullptr);

  // The profile the display showed before measuring, and the display.
  void setPreviousProfile(const QString& profilePath, int displayIndex);
  QString previousProfilePath() const { return previousProfilePath_; }
  int displayIndex() const { return displayIndex_; }

  // Set by the page chain: the run measures for a profile, not for
  // uniformity.
  void setNotUniformityRun(bool on) { notUniformityRun_ = on; }
  bool isNotUniformityRun() const { return notUniformityRun_; }

  // For the display and projector runs (workflow kinds 1 to 4), installs and
  // activates the profile that was active before measuring; a failure is
  // logged with its reason. False when nothing was installed.
  bool restoreDisplayProfile();

 private:
  QString previousProfilePath_;
  int displayIndex_ = 0;
  bool notUniformityRun_ = true;
};
