#pragma once
// The one display-QA record of a run: the display under test, its active ICC
// profile, the reference patch set and the same patches as measured on the
// display. The program start makes it and keeps it until it quits; the
// display QA models and data analysis share it through pointers.

#include "core/KeptReadings.h"
#include "core/Patch.h"

#include <QList>
#include <QString>

class DisplayQAReferenceInfo {
 public:
  DisplayQAReferenceInfo();
  // The patch lists hold their own copies, so a copy owns patches of its own.
  DisplayQAReferenceInfo(const DisplayQAReferenceInfo& other) = default;
  DisplayQAReferenceInfo& operator=(const DisplayQAReferenceInfo& other) = default;
  virtual ~DisplayQAReferenceInfo();

  // Back to an empty record; the hardware identifier keeps its value.
  void reset();

  // The workflow setting "FastModeOn" the QA measurement page offers.
  static void setFastMode(bool on);
  static bool fastMode();

  // A check read whole: every patch of the check holds a reading. Only such
  // a check is judged, reported and trended.
  bool checkReadWhole() const;
  // The check as it stands is kept by a saved report or the trend.
  void keepCheckAsItStands() { kept_.keep(displayPatches); }
  // A check read whole that no saved report or trend keeps as it stands.
  bool holdsUnkeptCheck() const { return checkReadWhole() && !kept_.keeps(displayPatches); }
  // The check as it stands went into the display's trend, which holds a
  // check once: until a reading changes, it is not added again.
  void markCheckInTheTrend() {
    trended_.keep(displayPatches);
    trendedFor_ = hardwareId;
  }
  bool trendHoldsTheCheck() const { return trendedFor_ == hardwareId && trended_.keeps(displayPatches); }

  // The active profile passed the QA criteria.
  bool criteriaMet = false;
  QList<KvCT::Patch> referencePatches;
  QList<KvCT::Patch> displayPatches;
  int displayNumber = -1;
  QString displayName;
  QString hardwareId;
  QString serialNumber;
  QString manufacturerId;
  QString activeProfilePath;
  QString referenceName;
  QList<double> profileAdaptationMatrix;
  QList<double> profileWhite;

 private:
  KeptReadings kept_;
  KeptReadings trended_;
  QString trendedFor_;
};
