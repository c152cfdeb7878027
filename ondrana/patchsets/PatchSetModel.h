#pragma once
// The printer patch set: the target colours of the chart the printer
// workflows print, kept as the "Core" patches of the process-wide chart
// record. Every option of the set (count aside) lives in that record, so the
// patch-set and workflow files carry them. The set is made by the chart
// generator, or for an optimisation from the profile to optimise; spot and
// image colours sit beside it in their own collections. The model talks to
// its page by signals only.

#include "core/Patch.h"
#include "core/PlusNColor.h"
#include "core/Step.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

class CxfFile;
class CxfWrapper;
class TestChartInfo;
class TestChartWrapper;
class UniStringHolder;

class PatchSetModel : public QObject {
  Q_OBJECT
  // The frame holds the patch views back under this name while easy mode
  // sets up.
  Q_PROPERTY(bool colorPatchUpdateHold MEMBER easyModeSetupPending)
 public:
  // None is owned; all three outlive the model.
  PatchSetModel(TestChartWrapper* chartGenerator, CxfWrapper* cxfWrapper, TestChartInfo* chart,
                QObject* parent = nullptr);
  ~PatchSetModel() override;

  // The process-wide model the frame made; null until then. The model
  // leaves that place when it is destroyed.
  static PatchSetModel* instance();
  static void setInstance(PatchSetModel* model);

  TestChartInfo* testChartInfo() const { return chart; }

  // While set (easy mode before its printer page is shown) option changes
  // regenerate silently and Basic Printer Profiling does not generate on
  // initialising.
  bool easyModeSetupPending = false;

  // ---- Plain accessors of the record; no signal, no regeneration.
  Q_INVOKABLE bool isWriteProtectionLocked() const;
  bool isWriteProtected() const;
  int getDarkLightRatio() const;
  int getInkLimit() const;
  bool getScramblePatches() const;
  int getTestChartType() const;
  int getColorCorrectionPatchCount() const;
  QString getLinearMeasurements() const;
  QString getOptimizeProfile() const;
  QString getImagePath() const;
  int getNumLinearSteps() const;
  void setTestChartType(int type);
  void setNumLinearSteps(int steps);
  void setImagePath(const QString& path);
  int getNumberOfSpotPatches() const;
  int getNumberOfImagePatches() const;
  // Steps per channel in the linearisation workflow, else the "Core" count.
  int getNumberOfCorePatches() const;
  // Steps x 8 - 7 in the linearisation workflow, else the "Core" count.
  int getNumberOfPatches() const;
  // The "Image" count, or 20 (the image control's default) without any.
  int getNumberOfImageColors() const;
  bool optimizeProfileExists() const;
  bool imageExists() const;
  QList<KvCT::Patch>& getPatches(const QString& collection);
  PlusNColor getPlusNColor(int channel) const;
  void setPlusNColor(int channel, const PlusNColor& color);
  void resetPlusNColor(int channel);
  bool isDefaultPlusNColor(int channel) const;
  static int colorSpaceForTestChartType(int type);
  // The count the user asked for (not used in the linearisation workflow).
  int requestedNumberOfPatches() const { return numberOfPatches; }

  // ---- Options with effects.
  Q_INVOKABLE void setWriteProtected(bool protect);
  void setDarkLightRatio(int ratio);
  void setInkLimit(int inkLimit);
  void setScramblePatches(bool scramble);
  void setColorCorrectionPatchCount(int count);
  bool setSpotColors(const QList<KvCT::Patch>& patches);
  bool addSpotColors(const QList<KvCT::Patch>& patches);
  // Dropped engine colours (the drop area's KvColorVec_t) as spot sources,
  // converted through the profile to optimise; no signal.
  bool setSpotColorsFromColors(const QVector<int64_t>& colors);
  void clearSpotColors();
  void clearImageColors();
  void clearCorePatches();
  void resetTestChartInfo();
  void setChartTitle(int count);
  void refreshPatchColors(bool notify);
  bool extraInkColorsFromProfile(const QString& profilePath, QList<PlusNColor>& out);

  // ---- Files and imports.
  bool importCxfPatches(const QString& path);
  // The profile's anchor data give the record its calibration standard,
  // colour space and profile to optimise. Only once they are read is the
  // current workflow replaced, so a refused profile keeps what the workflow
  // recorded.
  bool loadFromProfile(const QString& profilePath, bool convertSpotColors = false);
  bool setOptimizeProfile(const QString& profilePath);
  static bool isDiscontinuedDevice(const QString& instrumentName);
  // A linearisation result's path (".rxf" in any case) names the file the
  // set is made with; any other path changes nothing.
  Q_INVOKABLE void setLinearizationFilePath(const QString& path);
  void selectLinearizationFile(const QString& name);
  bool setImage(const QString& imagePath, int numberOfColors, bool notify);
  void setNumberOfImageColors(int numberOfColors);
  bool addSpotColorsFromFile(const QString& path, bool notify);

 public slots:
  // ---- The virtual operations the subclasses override.
  virtual void updateWorkflowType(bool reset);
  virtual void resetToDefaults();
  virtual void resetWithPatchCount(int count);
  virtual int getMinimumNumberOfPatches();
  virtual int generatePatches();
  virtual void applyColorSpaceDefaults();
  virtual void initializePatchSet(int count);
  virtual bool savePatchSet(const QString& path, const QString& selectedFilter);
  virtual void setNumberOfPatches(int count);
  virtual int getNumberOfPages();
  virtual bool hasMeasuredColor();
  virtual bool loadPatchSet(const QString& path);
  virtual bool loadPatchSetFromProfile(const QString& profilePath);
  virtual int generateTargetPatches(int darkLightRatio, int count);
  virtual int generateLinearizationPatches(int steps);
  virtual void scramblePatches();
  virtual QString createThumbnail(const QString& imagePath);
  virtual bool extractColorsFromImage(const QString& imagePath, int numberOfColors);
  virtual bool loadFromCxf(const UniStringHolder& cxfText, const QString& name);
  virtual bool setLinearizationFile(const QString& name);
  virtual KvCT::Patch getPlusNPatch(int channel);
  virtual bool isValidLinearizationFile(const QString& name);
  virtual QString createPlusNProfile();
  virtual void clearDisplayTransforms();
  virtual bool isPlusNColorSpace();

 signals:
  void sgUpdateView();
  void sgUpdateWriteProtection(bool lockWriteProtection, bool writeProtected);
  void sgUpdateColorPatchesView();
  void sgUpdateColorGroupsView(bool showSpotColors, bool showImageColors);
  void sgUpdateSpotColorView();
  void sgWorkFlowTypeChanged();
  void sgGenerateTestChartPixmap();
  void sgAnimateUpdate(Step step);
  void sgDisplayDiscontinuedWarning(QString warningText);

 public slots:
  void onTestChartInfoUpdated();
  void onWorkflowLoaded();
  void onInitializePatches(bool initialize);

 public:
  // Whether the next chart load lays out fresh patches (onInitializePatches).
  bool initializesPatches() const { return initializePatches; }
  // Whether the last savePatchSet gave false because the user cancelled its
  // export options: nothing was written and nothing went wrong.
  bool saveCancelled() const { return saveCancelled_; }

 protected:
  // The chart generator that lays the record out, for models that make
  // their patches another way.
  TestChartWrapper* chartWrapper() const { return chartGenerator; }

 private:
  enum class CgatsLoad { Failed, Loaded, LoadedProtected, HandedOn };
  CgatsLoad loadCgatsPatchSet(const QString& path, bool& handedOnResult);
  void layOutChart();

  TestChartWrapper* chartGenerator;
  CxfWrapper* cxfWrapper;
  TestChartInfo* chart;
  bool initializePatches = true;
  bool saveCancelled_ = false;
  std::unique_ptr<CxfFile> cxfFile;
  int numberOfPatches = 0;
};
