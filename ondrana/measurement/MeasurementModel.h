#pragma once
// The model of the printer workflows' measurement page. It owns no data of
// its own beyond the chart-reader geometry: it works on a test-chart record
// that it does not own (the record outlives it).

#include "core/ChartReaderGeometry.h"
#include "core/Patch.h"
#include "core/PatchList.h"
#include "core/PatchStrips.h"
#include "core/Step.h"
#include "formats/cxf3/MeasurementDocumentModel.h"

#include <QColor>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class CGATSOptionsInfo;
class Cxf3MeasurementFile;
class TestChartInfo;
class TestChartWrapper;


class MeasurementModel : public QObject, public MeasurementDocumentModel {
  Q_OBJECT
 public:
  explicit MeasurementModel(QObject* parent = nullptr);
  // Over the chart generator (null when there is none) and the chart record.
  MeasurementModel(TestChartWrapper* chartWrapper, TestChartInfo* chart);
  ~MeasurementModel() override;

  TestChartInfo* testChartInfo() const override { return chart_; }
  // The record's change signal is relayed from the record set here.
  void setTestChartInfo(TestChartInfo* chart);

  // ---- Entering a workflow kind
  // Set once a workflow kind was entered; the measurement pages read it
  // after a workflow change.
  bool workflowEntered() const { return workflowEntered_; }
 public slots:
  void markWorkflowEntered() { workflowEntered_ = true; }
  // With true the chart record's measurement calibration becomes none (-1)
  // and sgSetMeasurementCalibration(-1) is emitted; false changes nothing.
  void resetMeasurementCalibration(bool reset);
 signals:
  // The chart record's measurement calibration standard changed.
  void sgSetMeasurementCalibration(int standard);

 public:
  // The chart's "Core" patches.
  virtual QList<KvCT::Patch>& patches();
  // True when the first core patch holds at least one device value: a full
  // chart rather than measurements only; false without patches.
  virtual bool hasDeviceValues();
  // Whether the chart grid shows only the measured colours of the patches:
  // never for a chart the program generated.
  virtual bool measuredOnlyDisplay() const { return false; }

  // ---- Finishing a measurement, after its last patch was read: the
  // readings converted to the target calibration standard, the selected
  // condition checked, the patches numbered, L*a*b* added beside spectra
  // without it and, in print QA, the wedge announced. False (logged, the
  // chart as it was, no signal) when the conversion fails, so that the
  // views do not report a finished measurement. In print QA a wedge whose
  // readings are plainly of another print (their mean ΔE*ab from the
  // wedge's colours above the wrong-chart limit), or whose readings cannot
  // all be compared with them, is refused as well, before anything of it is
  // committed: its readings are cleared, nothing is announced and refusal()
  // says why.
  virtual bool finalizeMeasurement();
  // Why the last finalizeMeasurement() refused what was read; empty when it
  // did not.
  const QString& refusal() const { return refusal_; }
  // The user, asked by the page while measuring, said the chart measured is
  // the one laid out though its colours differ from it: the next
  // finalizeMeasurement() does not refuse it for them.
  void confirmChartColours();

  // ---- Calibration standard at the start of measuring: unless the chart
  // is already measured in KvGA (1), its readings are cleared and it is
  // (sgSetMeasurementCalibration(1)).
  void startMeasurement();
  // With true: no target and no measurement standard (-1), announced.
  void resetCalibration(bool reset);

  // Optical brighteners in the paper: the ΔE*ab between the paper patch's
  // M0 and M2 readings above 1.0. The paper patch has the highest target
  // sum on an RGB chart, the lowest (from 1020) on CMYK-family charts; the
  // first of equal sums wins.
  bool isOpticalBrightenerPresent();

  // The conditions of the chart's first core patch; the single Custom (4)
  // for REZ printer profiling (8).
  void measurementConditions(QList<int>& conditions);
  bool hasMeasuredColor() const;
  virtual bool hasIncompleteMeasurements();
  virtual int numberOfPages();
  virtual bool defaultFalseHook() { return false; }

  // The chart reader identifies the chart by its barcode.
  virtual bool useBarcode() { return useBarcode_; }
  virtual void setUseBarcode(bool use) { useBarcode_ = use; }
  // Set when the program enters a workflow whose measurement page starts
  // over; the page reads and clears it when shown next.
  void requestPageReset() { pageResetPending_ = true; }
  bool pageResetPending() const { return pageResetPending_; }
  void clearPageReset() { pageResetPending_ = false; }
  // Basic printer profiling (5) and its two kin (22, 23).
  static bool isBasicWorkflow();

  // ---- Saved printer and paper names ("PrinterNames" without empty
  // names, "PaperNames" as stored) and the chart's own.
  QStringList printerNames() const;
  QString printerName() const;
  void setPrinterName(const QString& name);
  void addPrinter(const QString& name);
  void removePrinter(const QString& name);
  void setPrinterType(const QString& typeName);
  QString printerTypeName() const;
  QStringList paperNames() const;
  QString paperName() const;
  void setPaperName(const QString& name);
  void addPaper(const QString& name);
  void removePaper(const QString& name);
  void setPaperType(const QString& typeName);
  QString paperTypeName() const;

  // ---- Strip measuring order: 0 forward, 1 reversed, 2 forward after one
  // extra reading, 3 reversed after one, 4 no order fits.
  // Every core patch's reading under the condition against its target.
  virtual int verifyMeasurementOrder(eIlluminationMode condition);
  // Two colour lists against the tolerance of the current chart colour
  // space ("MeasurementRGBTolerance" for RGB, else "MeasurementTolerance").
  virtual int checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured);

  // ---- Patch layout: page (from 1), row and column of every "Core" patch
  // in the order of the layout the chart is printed with (handheld layouts
  // in strips of the chart's columns, scanning-table layouts in strips of
  // whole rows, reader layouts column by column per sheet, code 16
  // column-wise pages).
  void arrangePatches(int pages, int rows, int columns);
  // The core patches stored strip-interleaved: patch k belongs to strip
  // k mod strips at position k div strips; strip s is row s mod rows per
  // page of page 1 + s div rows per page.
  static void arrangePatchesInStrips(TestChartInfo& chart, int pages, int strips, int perStrip) {
    PatchStrips::arrange(chart, pages, strips, perStrip);
  }
  // Per sheet the patches are stored column by column; the last sheet keeps
  // only the columns its patches fill.
  void arrangeChartReaderPatches(int pages, int rows, int columns);

  // ---- Chart-reader geometry
  // For chart readers (device codes 11 to 14) with patches of at least
  // 6 × 6 mm: the geometry derived from the chart. The stored geometry is
  // not changed.
  virtual bool computeChartReaderGeometry(ChartReaderGeometry& geometry);
  // The geometry of the current chart: the stored one in print QA (13) and
  // for reference charts (19), else derived from the chart and stored. True
  // when the stored geometry has rows and columns.
  virtual bool chartGeometry(ChartReaderGeometry& geometry);
  // The chart generator's geometry of the chart it laid out; false when it
  // has none.
  bool generatedChartGeometry(ChartReaderGeometry& geometry);
  void setChartReaderGeometry(const ChartReaderGeometry& geometry) override { geometry_ = geometry; }
  const ChartReaderGeometry& storedChartGeometry() const { return geometry_; }
  // Adds the geometry keys for chart-reader charts (nothing, and true, for
  // any other instrument); false when the chart has no geometry.
  bool addChartGeometryAttributes(QMap<QString, QString>& attributes) override;
  // Takes the geometry keys from a file's attributes; keys that are absent
  // read as zero.
  void setChartGeometry(const QMap<QString, QString>& attributes) override;
  // The print-QA model's paper patches when its wedge is the 1,679-patch
  // proof chart (type 15); none otherwise.
  QList<int> printQAPaperPatchPositions() const override;

  // ---- Measurement grid: per page (from 1), rows × columns of the index of
  // the "Core" patch placed there, -1 for an empty cell.
  // Unless not forced while the workflow type is 13 (print QA keeps its
  // wedge layout), lays the patches out again (updatePatchLayout) and
  // rebuilds the grid from the places they got; then emits sgUpdateView.
  // A geometry beyond the chart record's limits gives an empty grid and an
  // error line.
  virtual bool updateView(bool force);
  // The measurement mode made valid for the chart's instrument, then every
  // core patch placed for the chart's pages, rows and columns.
  virtual void updatePatchLayout();
  // The chart generator lays the chart out again and the record takes its
  // page, column and row counts; nothing in print QA (13) and for reference
  // charts (19); transmissive charts (29) keep their page count.
  virtual void regenerateTestChart();
  // The chart's measurement mode corrected for its instrument (scanning
  // tables read only some modes).
  void adjustMeasurementMode();

  // ---- Charts named by a chart reader's barcode
  // The workflow's chart folder for the current chart colour space:
  // optimisation (7), linearisation (9) and wedge layouts (13) have their own.
  static QString testChartFolder();
  // The ".txf" file of the workflow's chart folder whose name, in barcode
  // form (letters uppercase, anything but letters, digits, blank, "*", "-"
  // and "." as "*"), equals the barcode (".txf" added unless it has one),
  // ignoring case; an empty file info when none does.
  QFileInfo findTestChartByBarcode(const QString& barcode);
  // True when the text is the chart's title, ignoring case.
  bool isTestChartTitle(const QString& text) const;
  // The chart file read into the record; false (logged) when it does not
  // open or does not read.
  bool loadTestChartFile(const QFileInfo& file);
  // The chart text read into the record, named after the file up to
  // ".txf", laid out again; the record stays as it was when the text does
  // not read.
  bool loadTestChartText(const QString& text, const QString& fileName);
  const QList<QVector<QVector<int>>>& measurementGrid() const { return grid_; }

  // ---- Measurement files
  // The open document read into the chart for the current workflow, the
  // chart checked against the workflow's colour setup and the page
  // refreshed (updateFromTestChart). In print QA the chart must form a
  // supported control wedge: errorText tells otherwise; the 1,674-patch
  // proof chart gains its five paper patches. A file of an instrument no
  // longer supported is announced (and the chart's device becomes 0).
  // False leaves the chart as it was.
  virtual bool deSerializeAndUpdate(Cxf3MeasurementFile& document, QString& errorText);
  // The page follows the chart after a load: laid out again, the
  // workflow's conditions taken from the first patch; when optimising a
  // profile, the L*a*b* targets converted into the profile's device space.
  bool updateFromTestChart();
  // The measurement condition shown: the chart's and the workflow's
  // data set 0; in print QA the analysis and the wedge follow.
  void setSelectedMeasurementCondition(int condition);
  // The chart as a version 1.1 measurement document: with the device
  // values, or the measurements only when the chart has none.
  virtual bool saveMeasurementFile(const QString& path);
  // Why the last saveMeasurementFile wrote nothing, naming the file and the
  // reason; empty when it wrote, or when no reason is known.
  const QString& saveFailure() const { return saveFailure_; }
  // The integration time (seconds, as text) the film pages set before an
  // emission scan; empty until set.
  const QString& integrationTime() const { return integrationTime_; }
  void setIntegrationTime(const QString& seconds) { integrationTime_ = seconds; }

  // ---- Averaging and CGATS exchange
  // The mean of the measurement files of one chart becomes the chart's
  // measurement ("MultipleFilesAveraged"). The files must have as many
  // patches, targets equal within 0.1 in the same order and one
  // calibration standard (the first non-zero one is the reference). False
  // with the reason in errorText; the chart changes only once every file
  // has been read, compared and summed.
  bool averageMeasurementFiles(const QStringList& paths, QString& errorText);
  // A CGATS file read into the chart: 0 loaded, 1 cancelled (declaring the
  // measurements, or the change to the file's colour setup), 2 and 3 not
  // read, 5 no reader for it. Files whose lines end in carriage returns
  // alone are read through a private copy. The chart keeps what it held
  // unless the result is 0.
  int loadCgatsFile(const QString& path);
  // Why the last loadCgatsFile did not read the file, where its reader says
  // (a sheet without patch measurements); empty otherwise.
  QString cgatsRefusal() const { return cgatsRefusal_; }
  // The OK/Cancel question whether to change to the workflow of a file of
  // another colour setup; true for OK.
  bool confirmWorkflowChange(const QString& baseName);
  // One CGATS file per measurement condition of the first patch (the file
  // name gets the condition's suffix, "_M0", "_M2"), only M0 with the
  // options' M0-only flag; false at the first that fails, or when nothing
  // was written.
  virtual bool exportCgatsFiles(const QString& path, CGATSOptionsInfo& options);

  // After a workflow file was opened: emits sgTestChartInfoUpdated, then
  // sgWorkflowLoaded, so that the pages show the loaded chart.
  virtual void notifyWorkflowLoaded();

 public slots:
  // The chart record changed elsewhere: a view update, then
  // sgTestChartInfoUpdated.
  void onTestChartInfoUpdated();
  void onUpdateViewAndControls();
  // Relays the chart record's own change signal.
  void onTestChartUpdated(const QString& groupID);
  // The measurement data a profile carries read into the chart; false
  // (logged) when it has none of a known version or it does not load.
  bool loadFromProfile(QString profilePath);

 signals:
  // The chart record changed.
  void sgTestChartInfoUpdated();
  void sgTestChartUpdated(const QString& groupID);
  // Raised by the loading and finishing of measurements: the colour groups
  // of a chart to optimise, a workflow step marked done, the chart step's
  // animation, a print-QA control wedge read, a file from an instrument no
  // longer supported, the patch views made anew for another colour setup,
  // a measurement file read into the chart.
  void sgUpdateColorGroupsView(bool showSpotColors, bool showImageColors);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgAnimateUpdate(Step step);
  void sgControlWedgeMeasurementDropped(int type, KvCT::PatchList_t& patches);
  void sgDisplayDiscontinuedWarning(QString warningText);
  void sgInitializePatches(bool);
  void sgMeasurementFileLoaded();
  void sgUpdatePrinterComboBox();
  void sgUpdatePaperComboBox();
  // The measurement views redraw from the model.
  void sgUpdateView();
  // A workflow file was opened and its chart is in the record.
  void sgWorkflowLoaded();

 protected:
  void rebuildMeasurementGrid();

 private:
  // Print QA: the chart's control wedge; false with the user's text for a
  // wedge not recognised (-1) or no longer supported (17).
  bool recognisePrintQAWedge(QString& errorText, int& wedge);
  // The five paper patches the 1,674-patch proof chart lacks.
  void insertPaperPatches();
  // The profile to optimise read and the targets converted through it;
  // false when the profile does not load.
  bool loadOptimisationTargets();
  // shownPath is the user's file when path is its private copy.
  int loadCgatsFile(const QString& path, const QString& shownPath);
  static void arrangeColumnWisePages(TestChartInfo& chart, int pages, int rows, int columns);
  static void placeChartReaderPatches(TestChartInfo& chart, int pages, int rows, int columns);

  TestChartWrapper* chartWrapper_ = nullptr;
  TestChartInfo* chart_ = nullptr;
  QString cgatsRefusal_;
  ChartReaderGeometry geometry_;
  bool workflowEntered_ = false;
  QString integrationTime_;
  QString saveFailure_;
  QString refusal_;
  bool coloursConfirmed_ = false;
  bool useBarcode_ = false;
  bool pageResetPending_ = false;
  QList<QVector<QVector<int>>> grid_;
};

// The process-wide printer measurement model that the main frame made; null
// until then. The workflow base keeps it, as its default measurement model.
extern MeasurementModel* gMeasurementModel;

// The chart of that model; null while there is no model.
TestChartInfo* printerMeasurementChart();

// Lays the running workflow's measurement chart out for its instrument and
// hands its patches to `use`; false, without calling it, while no workflow
// has a measurement model with a chart.
bool layOutWorkflowMeasurements(const std::function<void(const QList<KvCT::Patch>& patches)>& use);

// What a printer build started now is handed of the running program
// (build/PrinterProfileBuild.h): the running workflow and step, and the
// chart of that model. Read on the user-interface thread at the start.
struct PrinterBuildRunning;
PrinterBuildRunning runningPrinterBuild();
