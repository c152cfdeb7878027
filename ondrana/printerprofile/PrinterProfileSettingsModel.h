#pragma once
// The model behind a printer profile settings page. It works on the settings
// record the model factory owns (the profile build reads the same record):
// it reads and writes ".sxf" settings files and the settings a built
// profile embeds, adapts the settings to the workflow and colour space,
// keeps the working copy of a custom black curve and turns its points into
// the smooth curve the page draws, corrects the paper white for optical
// brighteners and forwards the print preview to the colour engine.

#include "core/BlackCoordinate.h"
#include "core/Patch.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

class CxfWrapper;
class PlusNColor;
class PlusNColorInfo;
class ProfileSettingsInfo;
class REZInfo;
class TestChartInfo;

class PrinterProfileSettingsModel : public QObject {
  Q_OBJECT
 public:
  // None of the five is owned; they outlive the model.
  PrinterProfileSettingsModel(CxfWrapper* cxf, ProfileSettingsInfo* settings, TestChartInfo* chart, REZInfo* rez,
                              PlusNColorInfo* plusNColors);
  ~PrinterProfileSettingsModel() override;

  ProfileSettingsInfo* profileSettings() const { return settings_; }
  TestChartInfo* testChart() const { return chart_; }
  PlusNColorInfo* plusNColors() const { return plusNColors_; }

  // ---- settings files and profiles; each answers true on success and
  // leaves the settings as they were on failure.
  bool loadSettingsFile(const QString& path, bool withWhitePoint);
  bool saveSettingsFile(const QString& path);
  // The settings a profile built by this program embeds.
  Q_INVOKABLE bool loadFromProfile(const QString& profilePath);
  // The common tail of the loads: CxF3 text of printer-profile parameters.
  bool updateFromCxf(const QString& cxfText, bool withWhitePoint);

  // ---- adaptation
  Q_INVOKABLE void setWorkflowType(WorkflowKind workflowType, int colorSpace);
  // Resets the shared settings as a new workflow starts them.
  Q_INVOKABLE void setDefaults(bool clearWhitePoint);
  // The chart's measurement conditions; in the brightener workflow the one
  // condition the white point is taken under.
  void measurementConditions(QList<int>& conditions) const;

  // ---- black generation
  int blackCurveType() const;
  void setBlackCurveType(int type);
  int blackStart() const;
  void setBlackStart(int start);
  void setMaximumBlack(double maximumBlack);
  PlusNColor plusNColor(int channel) const;
  // Recomputes the drawn curve of channel 0 (black) or 1..4 (extra inks)
  // and emits it with sgUpdateCurve.
  void updateCurve(int channel);
  void changePoint(int index, int x, int y);
  void addPoint(int x, int y);
  void removePoint(int index);
  // Two new[] arrays of the working points' K and L values; the caller
  // frees both.
  void blackCurvePointArrays(double** first, double** second) const;
  QList<BlackCoordinate> curvePoints() const { return curvePoints_; }

  // ---- white point and preview
  // The paper white corrected for optical brighteners: the corrected
  // patches replace `corrected`.
  bool loadWhitePointFromCurrentMeasurement(QList<KvCT::Patch>& measured, QList<KvCT::Patch>& corrected);
  bool loadPreviewImage(const QString& fileName);
  void refreshPreviewImage(QImage& image, int channel);

  int whitePointCondition = -1;
  KvCT::Patch whitePointPatch;

 signals:
  void sgRefreshPreviewImage();
  void sgColorSpaceChanged();
  void sgTerminateProfilingThread();
  void sgRunProgressTimer(bool run);
  void sgUpdateProgressValue(int value);
  void sgUpdateMetaInfo(const QString& text);
  void sgProfileSettingsUpdated(const ProfileSettingsInfo& profileSettingsInfo);
  void sgUpdateCurve(QList<BlackCoordinate> curve);
  void sgSelectKLPoint(int index);
  void sgShowBlackgenerationControls(bool show);
  void sgAnimateUpdate(Step step);
  void sgWorkflowButtonPressed(Step step);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);

 public slots:
  void onColorSpaceChanged(int colorSpace);
  void onUpdateProfileSettings();
  void onTestChartInfoUpdated();

 private:
  void announceLoadedSettings();

  QList<BlackCoordinate> curvePoints_;
  TestChartInfo* chart_;
  CxfWrapper* cxf_;
  PlusNColorInfo* plusNColors_;
  ProfileSettingsInfo* settings_;
  REZInfo* rez_;
};
