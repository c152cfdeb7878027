#pragma once
// The small modal window that asks which profiles describe the CMYK, RGB and
// gray colours of an imported palette file: printer profiles for CMYK, any
// profile of the space for RGB and gray. Each pop-up remembers
// the row last confirmed with OK and preselects it the next time; Cancel
// leaves no profile chosen.

#include "KvProfileRef.h"
#include "ProfilePopup.h"
#include "kvPushButton.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>

class ProfileSelector : public QDialog {
  Q_OBJECT
 public:
  // One flag per colour space the file holds; each enables its pop-up and
  // label. The fourth (colours of other spaces) changes nothing here.
  ProfileSelector(bool hasCMYK, bool hasRGB, bool hasGray, bool hasOther, QWidget* parent = nullptr);
  ~ProfileSelector() override;

  KvProfileRefPtr selectedCMYKProfile;
  KvProfileRefPtr selectedRGBProfile;
  KvProfileRefPtr selectedGrayscaleProfile;

  void OKButton_Action();
  void CancelButton_Action();

  QFrame* Rectangle1;
  QLabel* ExplainText;
  QLabel* CMYKLabel;
  ProfilePopup* CMYKProfileSelection;
  QLabel* RGBLabel;
  ProfilePopup* RGBProfileSelection;
  QLabel* GrayscaleLabel;
  ProfilePopup* GrayscaleProfileSelection;
  kvPushButton* OKButton;
  kvPushButton* CancelButton;

 private:
  // deviceClass: an ICC device class ("prtr"), or empty for every class.
  void fillPopup(ProfilePopup* popup, qint32 colorSpace, const QString& deviceClass, const QString& key);
};
