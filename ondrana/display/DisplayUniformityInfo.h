#pragma once
// The settings of a screen-uniformity measurement and its patch plan: the
// grid (3 x 3 or 5 x 5), the display measured, and per grid cell (row by
// row) the grey patches shown there, keyed by grey level.

#include "core/KeptReadings.h"
#include "core/Patch.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class DisplayUniformityInfo : public QObject {
 public:
  DisplayUniformityInfo();
  ~DisplayUniformityInfo() override;

  void reset();
  // 1: 5 x 5; anything else 3 x 3. The plan is not rebuilt.
  void setGridKind(int kind);
  // The names the uniformity pages use.
  void setCorrectionGrid(int kind) { setGridKind(kind); }
  void setGridType(int kind) { setGridKind(kind); }
  int gridKind() const { return gridKind_; }
  // Mode 0: one white patch per cell; mode 1: white, gray and dark gray;
  // any other mode fails and leaves the plan empty.
  bool createUniformityPatches(int mode);
  // Every patch has an emissive measurement holding XYZ.
  bool hasAllMeasurements() const;
  // The uniformity workflow's plan (mode 1, a cell per area of the grid)
  // with a reading in some cell.
  bool holdsMeasuredGrid() const;

  // 0 "White(255, 255, 255)", 1 "Gray(127, 127, 127)", 2 "Dark Gray(63, 63, 63)".
  static QMap<int, QString> grayLevels();
  // 0 "Luminance", 6 "∆E (2000)" (CIEDE2000), 8 "∆Eab" (the a*b* distance, lightness left out).
  static QMap<int, QString> deltaKinds();
  static QMap<int, QString> resultTypes() { return deltaKinds(); }
  // The workflow settings' "FastModeOn".
  static void setAcceleratedMode(bool on);
  static bool acceleratedMode();

  // Read and written directly by the pages.
  QList<QMap<int, KvCT::Patch>> measurements;
  int displayIndex = 0;
  QString displayProfilePath;
  QString measuredDisplayName;
  QString displayName;
  int gridSize = 3;
  bool uniformityCorrection = false;
  // The grid as it stands is kept by its file (saved to one or read from
  // one).
  void keepGridAsItStands();
  // The grid as it stands is kept when a file read back (its cells, as
  // `measurements` holds them, in cell and level order) holds every reading
  // by value and place; false, the mark as it was, when it does not.
  bool keepGridIfHeldBy(const QList<QMap<int, KvCT::Patch>>& readBack);
  // A measured grid (above) that no file keeps as it stands (its file could
  // not be saved, or a reading changed since): the mark leaving and every
  // other door ask over.
  bool holdsUnkeptGrid() const;

 private:
  // The reading of every patch of the grid, cell by cell and level by level.
  QList<KvCT::Patch> gridPatches() const { return gridPatchesOf(measurements); }
  static QList<KvCT::Patch> gridPatchesOf(const QList<QMap<int, KvCT::Patch>>& cells);

  int gridKind_ = -1;
  KeptReadings kept_;
};
