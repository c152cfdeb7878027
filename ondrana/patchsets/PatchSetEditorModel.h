#pragma once
// The patch set the user builds by hand in the patch set editor: a chart
// record whose "Core" list the editor's table edits in place. The model
// loads that record from patch-set, CxF3, CGATS, tab-delimited and Tessvane
// XML files and from a profile's embedded patch set, and writes it back.
// For CMYK with extra inks it keeps the display profile of those inks up to
// date so device values show as screen colours.

#include "core/Patch.h"
#include "core/PlusNColor.h"
#include "core/Step.h"
#include "core/TestChartInfo.h"

#include <QObject>
#include <QString>

class CxfWrapper;
class UniStringHolder;

class PatchSetEditorModel : public QObject {
  Q_OBJECT
 public:
  // The converter is not owned and outlives the model.
  explicit PatchSetEditorModel(CxfWrapper* cxfWrapper);
  ~PatchSetEditorModel() override;

  TestChartInfo& testChartInfo() { return chart; }
  QList<KvCT::Patch>& corePatches() { return chart.getCorePatches(); }

  bool loadPatchSet(const QString& path, const QString& selectedFilter);
  bool loadPatchSetFromProfile(const QString& profilePath);
  bool loadFromCxf(const UniStringHolder& cxfText, const QString& title);
  bool importCxfPatches(const QString& path);
  // Read off the interface thread: a chart that takes a moment to read shows
  // a progress box with Cancel (BackgroundTask).
  bool importTessvaneXml(const QString& path);
  // Whether the last load ended because the user cancelled it: no failure
  // to report.
  bool lastLoadCancelled() const { return lastLoadCancelled_; }
  // Why the last load did not read its file, where its reader says (a
  // Tessvane chart's); empty otherwise.
  QString lastLoadReason() const { return lastLoadReason_; }
  bool savePatchSet(const QString& path, const QString& selectedFilter);
  // Whether the last savePatchSet gave false because the user cancelled its
  // export options: nothing was written and nothing went wrong.
  bool saveCancelled() const { return saveCancelled_; }

  QString getTitle() const;
  PlusNColor getPlusNColor(int channel) const;
  void setPlusNColor(int channel, const PlusNColor& color);
  void resetPlusNColor(int channel);
  bool isDefaultPlusNColor(int channel) const;
  KvCT::Patch getPlusNPatch(int channel) const;
  static bool isPlusNColorSpace();
  QString createPlusNProfile();
  static void clearDisplayTransforms();
  void refreshPatchColors();

 signals:
  void sgAnimateUpdate(Step step);
  void sgColorSpaceChanged(int colorSpace);
  void sgUpdateView();

 private:
  bool importCgats(const QString& path, const QString& selectedFilter);
  bool importTabDelimited(const QString& path);
  // Takes a chart read elsewhere, announcing another colour space first so
  // the view empties its table before the chart is replaced.
  void replaceChart(const TestChartInfo& read);

  TestChartInfo chart;
  CxfWrapper* cxfWrapper;
  bool lastLoadCancelled_ = false;
  QString lastLoadReason_;
  bool saveCancelled_ = false;
};
