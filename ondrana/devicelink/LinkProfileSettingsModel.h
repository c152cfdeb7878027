#pragma once
// The model behind the device-link settings page: the black-generation
// curve of the current link workflow's settings, and the link's default
// name from its two profiles. Made and destroyed with the link workflow.

#include "core/BlackCoordinate.h"

#include <QList>
#include <QObject>

class LinkProfileSettingsModel : public QObject {
  Q_OBJECT
 public:
  LinkProfileSettingsModel() = default;

  // The preset curve of "BlackCurve" (0 medium, 1 light, 2 heavy) with
  // "BlackStart" and "MaxBlack", sampled at 200 points and announced.
  void updateCurve();
  // "<source>_<destination>" from the profiles' base names (29 characters
  // each at most); false when no link workflow is current or both sides
  // are the same file.
  bool updateLinkName();

 signals:
  void sgUpdateCurve(QList<BlackCoordinate> curveVals);
};
