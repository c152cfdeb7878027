#pragma once
// The modal window in which the user types one colour for a collection: as
// Lab, or as CMYK or RGB read through a chosen profile, with an optional
// name. The sample follows every edit; OK leaves the colour (always Lab) and
// the name for the opener, Cancel leaves no colour.

#include "KvColorRef.h"
#include "KvProfileRef.h"
#include "ProfilePopup.h"
#include "SampleColour.h"
#include "SelfValidating.h"
#include "kvLabel.h"
#include "kvPushButton.h"

#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QStackedWidget>

class AddColour : public QDialog {
  Q_OBJECT
 public:
  explicit AddColour(QWidget* parent = nullptr);
  ~AddColour() override;

  // The name field's text while the collection is to name the colour.
  static QString automaticName();

  // The result: no colour after Cancel or when nothing could be converted;
  // an empty name asks the collection to name the colour itself.
  KvColorRefPtr colourRef;
  QString colourName;
  // The profile of the pop-up's row; none for "None".
  KvProfileRefPtr selectedProfile;

  QFrame* Rectangle1;
  ProfilePopup* ProfileSelection;
  kvPushButton* OKButton;
  kvPushButton* CancelButton;
  kvLabel* ProfileLabel;
  QStackedWidget* ColourPanel;
  kvLabel* LabLLabel;
  kvLabel* CMYKCLabel;
  kvLabel* LabALabel;
  kvLabel* LabBLabel;
  kvLabel* CMYKMLabel;
  kvLabel* CMYKYLabel;
  kvLabel* CMYKKLabel;
  SelfValidating* CMYKC;
  SelfValidating* CMYKM;
  SelfValidating* CMYKY;
  SelfValidating* CMYKK;
  SelfValidating* LABL;
  SelfValidating* LABA;
  SelfValidating* LABB;
  kvLabel* RGBGLabel;
  kvLabel* RGBBLabel;
  SelfValidating* RGBR;
  SelfValidating* RGBG;
  SelfValidating* RGBB;
  kvLabel* RGBRLabel;
  kvLabel* ColourNameLabel;
  QLineEdit* ColName;
  SampleColour* ColourSample;

  void ProfileSelection_Open();
  void ProfileSelection_ProfileSelected();
  void OKButton_Action();
  void CancelButton_Action();
  // Converts the values of the shown page to Lab and shows them in the sample.
  void UpdateColour();

 private:
  void Layout();
  void CreateControls();
  // The values of the shown page as Lab, read the same way for the sample
  // and for OK; none when the source profile or the engine gives none.
  KvColorRefPtr enteredColour(const KvProfileRefPtr& source) const;
};
