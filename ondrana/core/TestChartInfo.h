#pragma once
// The test-chart record: title, instrument and scan mode, page and patch
// layout, chart type, colour space and ink limit, printer and paper, the
// extra inks of CMYK+N charts, the calibration standards of its data and its
// patches by kind. Lengths are kept in millimetres whatever unit is shown.
// Chart models, measurement models, files and profile builders read and
// change it directly; three signals tell of patch, grey-chart and ink-limit
// changes.

#include "core/MeasurementDevice.h"
#include "core/Patch.h"
#include "core/PatchCollection.h"
#include "core/PlusNColor.h"
#include "core/PlusNColorInfo.h"
#include "core/WorkflowSession.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

struct _KvColor;

// The grey-chart layout of the optical-brightener chart that belongs to an
// instrument: 0 or 1.
using REZGrayChartType = int;

// Standard chart types 0-18 to the engine's chart codes and back.
int chartTypeToEngineChart(int chartType);
int engineChartToChartType(int engineChart);
// The chart-type names by "TestChartType" code (untranslated).
const QMap<int, QString>& testChartTypeNames();

class TestChartInfo : public QObject {
  Q_OBJECT
 public:
  TestChartInfo();
  TestChartInfo(const TestChartInfo& other);
  TestChartInfo& operator=(const TestChartInfo& other);
  ~TestChartInfo() override;

  // Every field back to its default; patches cleared; no signal.
  virtual void reset();

  // Titles: getTitle falls back to the file base name, getFileBaseName to
  // the title.
  QString getTitle() const;
  void setTitle(const QString& title) { title_ = title; }
  QString getFileBaseName() const;
  void setFileBaseName(const QString& name) { fileBaseName_ = name; }
  // The two titles as stored, without the fallbacks.
  QString customTitle() const { return title_; }
  QString defaultTitle() const { return fileBaseName_; }
  // The file title is the file base name.
  void setFileTitle(const QString& name) { setFileBaseName(name); }
  // The default name is the file base name; getName falls back to the
  // custom title when it is empty.
  void setDefaultName(const QString& name) { setFileBaseName(name); }
  QString getName() const { return getFileBaseName(); }

  // Instrument and scanning.
  MeasurementDevice getMeasurementDevice() const { return MeasurementDevice(measurementDevice_); }
  // Stores the code and announces its grey-chart type.
  void setMeasurementDevice(int device);
  int measurementDeviceCode() const { return measurementDevice_; }
  // The instrument of the measurement or profile the chart is made for
  // (optimisation) or the one the user picked; -1 none. Not stored in files.
  int profileDevice() const { return profileDevice_; }
  void setProfileDevice(int device) { profileDevice_ = device; }
  // The instrument kind stored in the record: its instrument code.
  int instrumentKind() const { return measurementDevice_; }
  // The instrument's name in the chart-instrument table; empty when none.
  QString getMeasurementDeviceName() const;
  static REZGrayChartType grayChartTypeForDevice(int device);
  int getMeasurementDeviceSerialNumber() const { return serialNumber_; }
  void setMeasurementDeviceSerialNumber(int serial) { serialNumber_ = serial; }
  int getMeasurementMode() const { return measurementMode_; }
  void setMeasurementMode(int mode) { measurementMode_ = mode; }
  // A number, or a scan-mode name; 0 or an unknown name stores 1.
  void setMeasurementModeFromText(const QString& text);
  bool getUseLegacyTestChart() const { return legacyChart_; }
  void setUseLegacyTestChart(bool legacy) { legacyChart_ = legacy; }
  int getMeasurementPerPatch() const { return measurementsPerPatch_; }
  void setMeasurementPerPatch(int count) { measurementsPerPatch_ = count; }
  bool getLowTestChartResolution() const { return lowResolution_; }
  void setLowTestChartResolution(bool low) { lowResolution_ = low; }

  // Chart kind, colour space, inks.
  int getControlWedgeType() const { return controlWedgeType_; }
  void setControlWedgeType(int type) { controlWedgeType_ = type; }
  // Only while no wedge is set: takes the wedge the title names.
  void updateControlWedgeTypeFromTitle();
  int getTestChartType() const { return testChartType_; }
  void setTestChartType(int type) { testChartType_ = type; }
  int getInkLimit() const { return inkLimit_; }
  // Below 120 stores 120; signals unless an attribute map is being read.
  void setInkLimit(int percent);
  // The largest ink limit a chart of the colour space (0 RGB, 1 CMYK, 2 to 5
  // CMYK with extra inks) offers.
  static int getMaxInkLimit(int chartColorSpace) { return 100 * chartColorSpace + 300; }
  int getDarkLightRatio() const { return darkLightRatio_; }
  void setDarkLightRatio(int ratio) { darkLightRatio_ = ratio; }
  // The light-box template the chart was laid for (its paper, -1 none) and
  // whether the chart uses one (the scanning table lays its own).
  int getLightTemplate() const { return lightTemplate_; }
  void setLightTemplate(int value) { lightTemplate_ = value; }
  bool getUsesLightTemplate() const { return usesLightTemplate_; }
  void setUsesLightTemplate(bool uses) { usesLightTemplate_ = uses; }
  int getColorCorrectionPatchCount() const { return colorCorrectionPatchCount_; }
  // 0 "None", 1 "5 Patches", 2 "17 Patches", 3 "25 Patches"; the "Spot"
  // patches are made again.
  void setColorCorrectionPatchCount(int mode);
  QString getOptimizeProfile() const { return optimizeProfile_; }
  void setOptimizeProfile(const QString& path) { optimizeProfile_ = path; }
  QString getImagePath() const { return imagePath_; }
  void setImagePath(const QString& path) { imagePath_ = path; }
  // The device colour space ("ColorSpace"): 0 RGB, 1 CMYK, 2 to 5 CMYK with
  // one to four extra inks; -1 while none is chosen. Read and written
  // directly.
  int colorSpace = -1;

  // Extra inks: channels 1 to 4 of the record's set.
  PlusNColor getPlusNColor(int channel) const;
  // The extra-ink colour's text form ("name|L|a|b|flag|range|two values|
  // channel") and back; a text of another shape gives a fresh colour.
  QString getPlusNColorText(const PlusNColor& color) const { return PlusNColorInfo::toString(color); }
  PlusNColor plusNColorFromText(const QString& text) const { return PlusNColorInfo::fromString(text); }
  void setPlusNColor(int channel, const PlusNColor& color);
  // Channel 1 to 4 back to its default ink.
  void resetPlusNColor(int channel) { plusNColorInfo_->resetColor(channel); }
  // The set rereads its four defaults from the settings store.
  void loadPlusNColorDefaults() { plusNColorInfo_->loadDefaults(); }
  PlusNColorInfo* getPlusNColorInfo() const { return plusNColorInfo_; }
  bool ownsPlusNColorInfo() const { return ownsPlusNColorInfo_; }
  // A null set is ignored; an owned set is deleted when replaced.
  void setPlusNColorInfo(PlusNColorInfo* set, bool owned);

  // Printer and paper.
  int getPrinterType() const { return printerType_; }
  void setPrinterType(int type) { printerType_ = type; }
  QString getPrinterName() const { return printerName_; }
  void setPrinterName(const QString& name) { printerName_ = name; }
  int getPaperType() const { return paperType_; }
  void setPaperType(int type) { paperType_ = type; }
  QString getPaper() const { return paper_; }
  void setPaper(const QString& paper) { paper_ = paper; }
  int getMediaType() const { return mediaType_; }
  void setMediaType(int type) { mediaType_ = type; }
  // The code of the name in the media-type table; 0 when none.
  void setMediaTypeByName(const QString& name);

  // Page layout. Plain millimetre values; the unit views follow.
  int getPaperFormat() const { return paperFormat_; }
  void setPaperFormat(int format) { paperFormat_ = format; }
  int getPaperOrientation() const { return paperOrientation_; }
  void setPaperOrientation(int orientation) { paperOrientation_ = orientation; }
  bool getUsePaperFormat() const { return usePaperFormat_; }
  void setUsePaperFormat(bool use) { usePaperFormat_ = use; }
  int getDimensionUnit() const { return dimensionUnit_; }
  void setDimensionUnit(int unit) { dimensionUnit_ = unit; }
  // "in" 0, "mm" 2 (translated); 0 for any other text.
  void setDimensionUnitByName(const QString& name);
  double getPrintMarginTop() const { return toUnit(marginTop_); }
  double getPrintMarginBottom() const { return toUnit(marginBottom_); }
  double getPrintMarginLeft() const { return toUnit(marginLeft_); }
  double getPrintMarginRight() const { return toUnit(marginRight_); }
  void setPrintMarginTop(double value) { marginTop_ = fromUnit(value); }
  void setPrintMarginBottom(double value) { marginBottom_ = fromUnit(value); }
  void setPrintMarginLeft(double value) { marginLeft_ = fromUnit(value); }
  void setPrintMarginRight(double value) { marginRight_ = fromUnit(value); }
  double getPrintMarginTopCm() const { return marginTop_ / 10; }
  double getPrintMarginBottomCm() const { return marginBottom_ / 10; }
  double getPrintMarginLeftCm() const { return marginLeft_ / 10; }
  double getPrintMarginRightCm() const { return marginRight_ / 10; }
  int getHeaderEdgeSizePercent() const { return headerEdgeSizePercent_; }
  void setHeaderEdgeSizePercent(int percent) { headerEdgeSizePercent_ = percent; }
  double getPatchSizeWidthPercent() const { return patchWidthPercent_; }
  void setPatchSizeWidthPercent(double percent) { patchWidthPercent_ = percent; }
  double getPatchSizeHeightPercent() const { return patchHeightPercent_; }
  void setPatchSizeHeightPercent(double percent) { patchHeightPercent_ = percent; }
  // Absolute patch size: millimetres, no unit view.
  double getPatchSizeWidthValue() const { return patchWidth_; }
  double getPatchSizeHeightValue() const { return patchHeight_; }
  double getPatchSizeWidthValueCm() const { return patchWidth_ / 10; }
  void setPatchSizeWidthValue(double value) { patchWidth_ = fromUnit(value); }
  void setPatchSizeHeightValue(double value) { patchHeight_ = fromUnit(value); }
  void setPatchSizeWidthValueCm(double cm) { patchWidth_ = cm * 10; }
  void setPatchSizeHeightValueCm(double cm) { patchHeight_ = cm * 10; }
  double getPageWidth() const { return toUnit(pageWidth_); }
  double getPageHeight() const { return toUnit(pageHeight_); }
  void setPageWidth(double value) { pageWidth_ = fromUnit(value); }
  void setPageHeight(double value) { pageHeight_ = fromUnit(value); }
  double getPageWidthCm() const { return pageWidth_ / 10; }
  double getPageHeightCm() const { return pageHeight_ / 10; }
  void setPageWidthCm(double cm) { pageWidth_ = cm * 10; }
  void setPageHeightCm(double cm) { pageHeight_ = cm * 10; }
  // The largest geometry a chart record takes: rows and columns per page,
  // and pages. Larger counts from files or users are refused rather than
  // allocated.
  static constexpr int kMaxPatchRows = 200;
  static constexpr int kMaxPatchColumns = 200;
  static constexpr int kMaxPatchPages = 1000;
  // Rows and columns from 0 up to the limits.
  static bool geometryWithinLimits(int rows, int columns) {
    return rows >= 0 && rows <= kMaxPatchRows && columns >= 0 && columns <= kMaxPatchColumns;
  }
  // Why a file's chart attributes cannot be read: a layout count that is
  // given ("NumberPatchPages", "NumberPatchRows", "NumberPatchColumns") must
  // be a whole number from 0 up to its limit ("NaN" read as 0 would be a
  // chart of no pages), and a "ColorSpace" given must name one of the
  // charts' colour spaces (any other read as RGB, and the workflow could not
  // be saved again). Empty when they can.
  // The patch counts of the kinds ("numberCorePatches", ...) must be whole
  // numbers too: one that is none would read as 0 patches.
  static QString attributeDamage(const QMap<QString, QString>& attributes);
  // A count as a file gives it: decimal digits only (spaces around them
  // allowed), from 0 up to `most`; none for any other text.
  static std::optional<int> wholeNumber(const QString& text, int most);
  // Why a layout count of a file cannot be read, in the words of
  // attributeDamage; empty when it can.
  static QString layoutCountDamage(const QString& key, const QString& text);
  int getNumberPatchPages() const { return numberPatchPages_; }
  void setNumberPatchPages(int pages) { numberPatchPages_ = pages; }
  int getNumberPatchRows() const { return numberPatchRows_; }
  void setNumberPatchRows(int rows) { numberPatchRows_ = rows; }
  int getNumberPatchColumns() const { return numberPatchColumns_; }
  void setNumberPatchColumns(int columns) { numberPatchColumns_ = columns; }
  bool getLockWriteProtection() const { return lockWriteProtection_; }
  void setLockWriteProtection(bool lock) { lockWriteProtection_ = lock; }
  bool getWriteProtected() const { return writeProtected_; }
  void setWriteProtected(bool on) { writeProtected_ = on; }
  bool getBarCodeEnabled() const { return barCode_; }
  void setBarCodeEnabled(bool on) { barCode_ = on; }
  bool getTightMarginsEnabled() const { return tightMargins_; }
  void setTightMarginsEnabled(bool on) { tightMargins_ = on; }
  bool getScramblePatches() const { return scramblePatches_; }
  void setScramblePatches(bool on) { scramblePatches_ = on; }
  bool getUsePatchSettingDefaults() const { return usePatchSettingDefaults_; }
  void setUsePatchSettingDefaults(bool use) { usePatchSettingDefaults_ = use; }
  int getNumLinearSteps() const { return numLinearSteps_; }
  void setNumLinearSteps(int steps) { numLinearSteps_ = steps; }
  QString getLinearMeasurements() const { return linearMeasurements_; }
  void setLinearMeasurements(const QString& text) { linearMeasurements_ = text; }
  int getNumberOfSecondaryPatchesToGenerate() const { return secondaryPatches_; }
  void setNumberOfSecondaryPatchesToGenerate(int count) { secondaryPatches_ = count; }
  bool getViewingLightboxMeasurementsUsed() const { return viewingLightboxUsed_; }
  void setViewingLightboxMeasurementsUsed(bool used) { viewingLightboxUsed_ = used; }
  bool controlWedgeSelected = false;

  // Measurement condition and calibration standards.
  int getSelectedMeasurementCondition() const { return selectedCondition_; }
  void setSelectedMeasurementCondition(int condition) { selectedCondition_ = condition; }
  int getCalibrationStandard() const { return measurementCalibration_; }
  // Stores the standard of the measured colours; outside optimisation, print
  // QA and data analysis also as the target (anchor) standard.
  void setMeasurementState(int standard, WorkflowKind workflow);
  void setCalibrationStandard(int standard, WorkflowKind workflow) { setMeasurementState(standard, workflow); }
  int getTargetCalibration() const { return targetCalibration_; }
  void setTargetCalibration(int standard) { targetCalibration_ = standard; }
  // The second state field alone: the target standard.
  void setSecondMeasurementState(int standard) { targetCalibration_ = standard; }
  // The standard in which the chart holds its reference data: the target
  // standard.
  int getAnchorCalibration() const { return targetCalibration_; }
  void setAnchorCalibration(int standard) { targetCalibration_ = standard; }

  // Import checks; the importer presents their texts. A colour space
  // outside the printer kinds is refused, its text in *error; a patch size
  // below 0.01 mm gives a notice in *notice (the import goes on with default
  // sizes either way, so it answers true).
  bool isColorSpaceSupported(QString* error = nullptr) const;
  bool checkPatchSize(QString* notice = nullptr) const;

  // Attribute map: written in full; read for a workflow type and step.
  QMap<QString, QString> getAttributes() const;
  void setAttributes(const QMap<QString, QString>& map, WorkflowKind workflow, Step step);

  // Page layout queries.
  int getNumberOfPages() const;
  int getNumberOfRowsOnPage(int page) const;
  int getNumberOfColumnsOnPage(int page) const;
  QList<int> layoutValues() const { return rowsPerPage_; }
  void setLayoutValues(const QList<int>& rows) { rowsPerPage_ = rows; }

  // Patches. The full list follows the combined list (or the second chart
  // after that kind is set).
  QList<KvCT::Patch> getAllPatches() const { return allPatches_; }
  // Rebuilds the combined list and returns the full list itself.
  QList<KvCT::Patch>& allPatches();
  // The full list holds copies of the kinds' patches: taken again after
  // readings were stored into the kinds, so the grid and the measured-state
  // queries see them.
  void refreshFullList();
  QList<KvCT::Patch>& getCollectionPatches(const QString& kind);
  // "Core" gives the full list, "All" the combined list, any other kind its
  // own list. In the transmissive workflows the answer is the list of the
  // page the session shows, whatever kind is asked for: chart and
  // measurement pages "Core", the light-source pages "LightTable", the
  // second measurement "SecondChart", other pages the full list.
  QList<KvCT::Patch>& getPatches(const QString& kind, WorkflowSession session);
  QList<KvCT::Patch>& getCorePatches() { return collection_.getPatches(KvCT::kPatchKindCore); }
  QList<KvCT::Patch>& getImagePatches() { return collection_.getPatches(KvCT::kPatchKindImage); }
  QList<KvCT::Patch>& getSpotPatches() { return collection_.getPatches(KvCT::kPatchKindSpot); }
  QList<KvCT::Patch>& getLightTablePatches() { return collection_.getPatches(KvCT::kPatchKindLightTable); }
  QList<KvCT::Patch>& getEmissiveSpotPatches() { return collection_.getPatches(KvCT::kPatchKindEmissiveSpot); }
  QList<KvCT::Patch>& getReflectiveSpotPatches() { return collection_.getPatches(KvCT::kPatchKindReflectiveSpot); }
  QList<KvCT::Patch>& getReflectiveBackspotPatches() {
    return collection_.getPatches(KvCT::kPatchKindReflectiveBackspot);
  }
  QList<KvCT::Patch>& getSecondChartPatches() { return collection_.getPatches(KvCT::kPatchKindSecondChart); }
  QList<KvCT::Patch>& getViewingReflectiveSpotPatches() {
    return collection_.getPatches(KvCT::kPatchKindViewingReflectiveSpot);
  }
  QList<KvCT::Patch>& getViewingEmissiveSpotPatches() {
    return collection_.getPatches(KvCT::kPatchKindViewingEmissiveSpot);
  }
  QList<KvCT::Patch>& getAllKindsPatches();
  int getNumberOfPatches() const { return allPatches_.size(); }
  // The attribute keys of the counted kinds ("numberCorePatches", ...), in
  // the order the chart's full list holds them.
  static const QStringList& countAttributeKeys();
  int getNumberCorePatches() const { return collection_.getPatchCount(KvCT::kPatchKindCore); }
  int getNumberImagePatches() const { return collection_.getPatchCount(KvCT::kPatchKindImage); }
  int getNumberSpotPatches() const { return collection_.getPatchCount(KvCT::kPatchKindSpot); }
  int getNumberLightTablePatches() const { return collection_.getPatchCount(KvCT::kPatchKindLightTable); }
  int getNumberReflectiveSpotPatches() const { return collection_.getPatchCount(KvCT::kPatchKindReflectiveSpot); }
  int getNumberEmissiveSpotPatches() const { return collection_.getPatchCount(KvCT::kPatchKindEmissiveSpot); }
  int getNumberReflectiveBackspotPatches() const {
    return collection_.getPatchCount(KvCT::kPatchKindReflectiveBackspot);
  }
  int getNumberSecondChartPatches() const { return collection_.getPatchCount(KvCT::kPatchKindSecondChart); }
  int getNumberViewingReflectiveSpotPatches() const {
    return collection_.getPatchCount(KvCT::kPatchKindViewingReflectiveSpot);
  }
  int getNumberViewingEmissiveSpotPatches() const {
    return collection_.getPatchCount(KvCT::kPatchKindViewingEmissiveSpot);
  }
  const KvCT::PatchCollection& collection() const { return collection_; }

  // "All" splits the list by the expected counts; then the full list is
  // rebuilt, the selected condition checked and sgTestChartUpdated sent.
  void setPatches(const QList<KvCT::Patch>& patches, const QString& kind);
  void setCorePatches(const QList<KvCT::Patch>& patches) { setPatches(patches, KvCT::kPatchKindCore); }
  void setLightTablePatches(const QList<KvCT::Patch>& patches) { setPatches(patches, KvCT::kPatchKindLightTable); }
  void setSecondChartPatches(const QList<KvCT::Patch>& patches) { setPatches(patches, KvCT::kPatchKindSecondChart); }
  void setEmissiveSpotPatches(const QList<KvCT::Patch>& patches) { setPatches(patches, KvCT::kPatchKindEmissiveSpot); }
  void setReflectiveSpotPatches(const QList<KvCT::Patch>& patches) {
    setPatches(patches, KvCT::kPatchKindReflectiveSpot);
  }
  void setReflectiveBackspotPatches(const QList<KvCT::Patch>& patches) {
    setPatches(patches, KvCT::kPatchKindReflectiveBackspot);
  }
  void setViewingReflectiveSpotPatches(const QList<KvCT::Patch>& patches) {
    setPatches(patches, KvCT::kPatchKindViewingReflectiveSpot);
  }
  void setViewingEmissiveSpotPatches(const QList<KvCT::Patch>& patches) {
    setPatches(patches, KvCT::kPatchKindViewingEmissiveSpot);
  }
  void clearCorePatches() { setPatches({}, KvCT::kPatchKindCore); }
  void setImagePatches(const QList<KvCT::Patch>& patches);
  void clearImagePatches() { setImagePatches({}); }
  QList<KvCT::Patch>& insertPatch(int index, const KvCT::Patch& patch, const QString& kind);
  // An index outside the kind's list changes nothing.
  void removePatch(int index, const QString& kind);
  void updateAllPatches();
  void clearPatches();

  // Measurement queries.
  bool hasMeasuredColor() const;
  bool hasMeasuredColors(const QList<KvCT::Patch>& patches) const;
  // Whether the full list is the second chart's (set last), not the
  // chart's own kinds combined.
  bool fullListIsSecondChart() const { return fullListIsSecondChart_; }
  bool hasIncompleteMeasurements() const;
  // These four read the "Core" answer of getPatches for the session.
  bool hasMeasuredCorePatches(WorkflowSession session);
  // Every chart patch measured under the condition.
  bool hasMeasuredCorePatchesForCondition(int condition, WorkflowSession session);
  // At least one patch of the list measured (print spaces).
  bool hasAnyMeasuredColor(const QList<KvCT::Patch>& patches) const;
  // Some patch of the full list holds M0 readings.
  bool hasM0Measurements() const;
  QList<int> getMeasurementConditions(WorkflowSession session);
  // A patch change keeps the selected condition up for the session of the
  // chart's owner (setSessionSource).
  int updateSelectedMeasurementCondition(WorkflowSession session);
  // Where the chart asks for the workflow and page it serves when its
  // patches change: its owner's session, at that moment. A copy follows the
  // same source; an assignment keeps the chart's own. Without one the chart
  // serves no workflow.
  void setSessionSource(std::function<WorkflowSession()> source) { sessionSource_ = std::move(source); }
  // Files a reading on the first patch at that place, in the record's own
  // list and in the list the session measures (the same one but in the
  // transmissive workflows), as every instrument's page files it: a workflow
  // file, a profile and the page all read the one or the other. The patch of
  // the record's list, or null when no patch lies there or it refused the
  // reading (which `refused` then says).
  KvCT::Patch* fileReading(int page, int row, int column, const KvCT::MeasuredColor& measured,
                           WorkflowSession session, bool* refused = nullptr);
  void clearChartMeasurements();
  void clearMeasurements(const QStringList& kinds);

  // ---- Spot-colour sources
  // The user's spot colours that the chart's "Spot" patches are made from.
  QList<KvCT::Patch> getSpotColors() const { return spotSources_.getCollections().value(KvCT::kPatchKindSpot); }
  // Replace, extend or drop the sources; each then makes the "Spot" patches
  // from the sources again and rebuilds the full list.
  void setSpotColors(const QList<KvCT::Patch>& patches);
  void addSpotColors(const QList<KvCT::Patch>& patches);
  void clearSpotColors();
  // Sources from engine colours, their device values through the chart
  // profile; false (logged) when either step fails.
  bool addSpotColorRefs(const std::vector<_KvColor*>& colors);
  // The sources' device values again through the chart profile.
  void updateSpotColorsWithProfile();
  // The "Spot" patches: copies of the sources, or with a correction mode the
  // engine's clusters around them; then the full list.
  void updateSpotPatches();
  void generateSpotCorrectionPatches();
  // The engine's correction clusters around the sources through the
  // profile; output replaced only on success.
  static bool generateSpotColorCorrection(const QString& profilePath, int mode, const QList<KvCT::Patch>& sources,
                                          QList<KvCT::Patch>& output);

 signals:
  void sgTestChartUpdated(const QString& kind);
  void sgGrayChartTypeUpdated(REZGrayChartType type);
  void sgInkLimitUpdated(int inkLimit);

 private:
  double toUnit(double mm) const { return dimensionUnit_ == 2 ? mm : mm / 25.4; }
  double fromUnit(double value) const { return dimensionUnit_ == 2 ? value : value * 25.4; }
  void readMeasurementDevice(const QString& value, WorkflowKind workflow);
  WorkflowSession ownerSession() const { return sessionSource_ ? sessionSource_() : WorkflowSession{}; }
  bool readAttribute(const QString& key, const QString& value, int group, WorkflowKind workflow,
                     const QMap<QString, QString>& map);

  QString title_;
  QString fileBaseName_;
  int controlWedgeType_ = -1;
  int paperFormat_ = 16;
  int paperOrientation_ = 1;
  int measurementDevice_ = 0;
  int serialNumber_ = 0;
  int testChartType_ = -1;
  int dimensionUnit_ = 2;
  int mediaType_ = 1;
  PlusNColorInfo* plusNColorInfo_ = nullptr;
  bool ownsPlusNColorInfo_ = false;
  QString optimizeProfile_;
  int inkLimit_ = 300;
  int colorCorrectionPatchCount_ = 0;
  double marginTop_ = 0;
  double marginBottom_ = 0;
  double marginLeft_ = 0;
  double marginRight_ = 0;
  int headerEdgeSizePercent_ = 0;
  double patchWidthPercent_ = 0;
  double patchHeightPercent_ = 0;
  double patchWidth_ = 0;
  double patchHeight_ = 0;
  double pageWidth_ = 50.0;
  double pageHeight_ = 50.0;
  int numberPatchPages_ = 0;
  int numberPatchRows_ = 0;
  int numberPatchColumns_ = 0;
  QList<int> rowsPerPage_;
  bool lockWriteProtection_ = false;
  bool writeProtected_ = false;
  bool barCode_ = false;
  bool tightMargins_ = false;
  bool usePaperFormat_ = true;
  bool scramblePatches_ = false;
  int numLinearSteps_ = 28;
  QString linearMeasurements_;
  int selectedCondition_ = -1;
  QList<KvCT::Patch> allPatches_;
  // The full list follows "SecondChart" since that kind was set last.
  bool fullListIsSecondChart_ = false;
  int measurementCalibration_ = -1;
  int targetCalibration_ = -1;
  int secondaryPatches_ = 100;
  KvCT::PatchCollection collection_;
  KvCT::PatchCollection spotSources_;
  bool loadingAttributes_ = false;
  bool viewingLightboxUsed_ = false;
  bool legacyChart_ = false;
  int measurementMode_ = 1;
  int profileDevice_ = -1;
  int darkLightRatio_ = 50;
  int lightTemplate_ = -1;
  bool usesLightTemplate_ = false;
  bool lowResolution_ = false;
  int measurementsPerPatch_ = 0;
  int printerType_ = 0;
  QString printerName_;
  int paperType_ = 0;
  QString paper_;
  bool usePatchSettingDefaults_ = true;
  QString imagePath_;
  std::function<WorkflowSession()> sessionSource_;
};
