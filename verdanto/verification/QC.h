#pragma once
// One tolerance set of a print standard: sixteen numbered tests with one
// tolerance per level, the ΔE method and rounding rule of its tests, and the
// five patch groups they run on. Built against a measured chart it shares
// the chart's Deltas objects (never copies).

#include "Dataset.h"
#include "Deltas.h"
#include "Vantor.h"
#include "kvMeasuredPatch.h"

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>

class QC : public Reports::Dataset {
 public:
  // Test numbers, the one numbering of the tests.
  enum Test {
    MaxDeltaETest = 0,
    AverageDeltaETest = 1,
    PaperDeltaETest = 2,
    PrimaryDeltaETest = 3,
    PrimaryDeltaHTest = 4,
    ComposedGreyDeltaHTest = 5,
    ComposedGreyDeltaETest = 6,
    ComposedGreyMaxDeltaChTest = 7,
    ComposedGreyAveDeltaChTest = 8,
    AllPatchesQuantileTest = 9,
    BlackPointDiffTest = 10,
    WhitePointDiffTest = 11,
    InGamutPatchesQuantileTest = 12,
    InGamutAverageDeltaETest = 13,
    AverageDeltaChTest = 14,
    MaxDeltaChTest = 15
  };
  static constexpr int kTestCount = 16;
  // Result codes of GetTestResult.
  static constexpr int kNotApplicable = -1;
  static constexpr int kFailed = 0;
  static constexpr int kPassed = 2;

  QC() = default;
  // From a single-set file; every failure leaves what was read so far.
  QC(const QString& file, const QVector<kvMeasuredPatchPtr>& patches, Vantor::KvInstrumentLayoutTypes layoutType);
  // For writing only: the groups hold name-only Deltas, values stays empty.
  // toleranceTexts shorter than testNumbers raises OutOfRangeException.
  QC(const QString& displayName, const QString& chartFormat, const QVector<int64_t>& testNumbers,
     const QStringList& toleranceTexts, int64_t deltaEMethod, bool rounded, const QStringList& paperIDs,
     const QStringList& primaryIDs, const QStringList& composedGreyIDs, const QStringList& blackPointIDs,
     const QStringList& inGamutIDs, const QStringList& setNames);
  // From a "QCDescription" element against the chart's patches; fileName and
  // fileChartFormat (of the enclosing file) replace the element's own when
  // not empty. Errors of the patches pass to the caller.
  QC(const QDomElement& element, const QVector<kvMeasuredPatchPtr>& patches,
     Vantor::KvInstrumentLayoutTypes layoutType, const QString& fileName, const QString& fileChartFormat);
  ~QC() override = default;

  QC(const QC&) = delete;
  QC& operator=(const QC&) = delete;

  // ---- The element and its file ----
  void getXML(QDomElement element) const;
  // Writes the set as a single-set file; an empty path does nothing. Write
  // failures raise SaveFailedException.
  void saveToFile(const QString& file) const;

  // An ID that names no patch of the chart keeps its place by its ID.
  QStringList GetPapersByID() const { return idsOf(papers, paperIDs); }
  QStringList GetPrimariesByID() const { return idsOf(Primaries, primaryIDs); }
  QStringList GetComposedGreyByID() const { return idsOf(ComposedGreys, composedGreyIDs); }
  QStringList GetBlackPointsByID() const { return idsOf(BlackPoints, blackPointIDs); }
  QStringList GetInGamutByID() const { return idsOf(InGamut, inGamutIDs); }

  QString getChartFormat() const { return chartFormat; }
  int64_t getDeltaEmethod() const { return deltaEMethod; }
  bool getRoundingDeltaE() const { return deltaErounded; }
  QString name() const { return displayName; }
  QString getGroupName() const { return groupName; }
  Vantor::KvInstrumentLayoutTypes getDeviceFormat() const { return DeviceFormat; }
  QStringList getSetNames() const { return SetNames; }
  // First patch whose trimmed name equals the trimmed ID, letter case ignored.
  DeltasPtr getPatchWithName(const QString& patchID) const;

  // ---- Tests ----
  // -1 not applicable (also when the group holds no evaluable patch or the
  // ΔE method is unknown), 0 failed, 2 passed. Out-arguments are written
  // only when the result is not -1.
  int GetTestResult(int64_t test, double& actual, double& tolerance, bool& rounded, int64_t level) const;

  // One test judged over the levels. result is kPassed at the first level it
  // passes, kFailed when it fails every level at which it can be judged, and
  // kNotApplicable when no level judges it. A level that does not judge the
  // test (-1) neither passes nor fails it: a test that fails level 0 and has
  // no tolerance at level 1 has failed.
  struct TestVerdict {
    int result = kNotApplicable;
    // The level that decided: the one passed, else the last one failed.
    int64_t level = -1;
    // Of the deciding level; the actual value is the same at every level.
    double actual = 0;
    bool rounded = false;
    // GetTestResult of every level up to the one passed (all levels when none
    // passes).
    QVector<int> levels;
  };
  TestVerdict testVerdict(int64_t test) const;

  // The verdict of the whole set. A level passes when it judges at least one
  // test and fails none; a set that no level can judge (every test -1, as
  // with an unknown ΔE method or groups whose IDs name no patch) is not
  // evaluated, never a success.
  enum class Verdict { NotEvaluated, Failed, Passed };
  // Writes the passed level's name to SetPassed.
  Verdict verdict();
  // True when some level passes; that level's name goes to SetPassed.
  bool Passed() { return verdict() == Verdict::Passed; }
  // The texts of the verdicts, as the canvas, label, report and CSV show them.
  static QString notEvaluatedText();
  static QString verdictText(Verdict verdict, const QString& passedLevel);
  // The same Deltas objects as values, in chart order.
  QVector<DeltasPtr> getValues() const { return values; }
  // The tolerance list of a test; empty for a number outside 0 to 15.
  QVector<double> toleranceList(int64_t test) const;
  // Levels: the names in SetNames, one unnamed level when there are none.
  int64_t levelCount() const { return SetNames.isEmpty() ? 1 : SetNames.size(); }
  // Tests that apply at some level, ascending.
  QVector<int64_t> getTestsInUse() const { return TestsInUse; }
  QString getSetPassed() const { return SetPassed; }
  // Rebuilds TestsInUse (the report data source runs it for a label).
  void CollectTestsInUse();
  // Whether the test applies at some level: custom standards write every
  // unticked test as "0", which is no tolerance.
  bool testInUse(int64_t test) const;

  // ---- Patch types, row order and texts ----
  // The words of the groups that hold this very object ("Paper Primary *");
  // "" for a null patch or one in no group.
  QString getPatchTypeDisplayName(const DeltasPtr& patch) const;
  // A new array of the same objects in row order: row letters, then the
  // column number padded to three digits (stable for equal keys).
  static QVector<DeltasPtr> SortToRow(const QVector<DeltasPtr>& patches);
  // The row key of one name ("A1" gives "A001").
  static QString rowKey(const QString& name);
  // The test's tolerances joined with ",", as in the element's attribute.
  QString getToleranceString(int64_t test) const;
  // The chart format, with true followed by " for " and the layout's name.
  QString getFormattingString(bool withLayout) const;
  // The label row texts of a test; empty outside 0 to 15.
  QString GetLabelTitle(int64_t test) const;
  QString GetLabelDeltaType(int64_t test) const;
  // A percentage of a fraction, without the noise of binary fractions
  // (0.57 gives "57", not "56.99999999999999").
  static QString percentText(double fraction);

  // ---- Report data source ----
  // Report mode: one record per patch in row order; label mode: one record.
  bool Eof() override;
  QVariant Field(int index) override;
  QVariant Field(const QString& name) override;
  bool NextRecord() override;
  void Run() override;
  int Type(const QString& name) override;
  // Stores the three texts trimmed.
  void SetCustomFields(const QString& customer, const QString& printer, const QString& serialNumber);
  void setIsLabel(bool label) { isLabel = label; }
  void GenerateLabelData() {}

  // ---- Fields ----
  QString displayName;
  QString chartFormat;
  QString groupName;
  Vantor::KvInstrumentLayoutTypes DeviceFormat = 0;
  int64_t deltaEMethod = 0;
  bool deltaErounded = false;
  QStringList SetNames;

  QVector<double> ToleranceMaxDeltaE;
  QVector<double> ToleranceAverageDeltaE;
  QVector<double> TolerancePaperDeltaE;
  QVector<double> TolerancePrimaryDeltaE;
  QVector<double> TolerancePrimaryDeltaH;
  QVector<double> ToleranceComposedGreyDeltaH;
  QVector<double> ToleranceComposedGreyDeltaE;
  QVector<double> ToleranceComposedGreyMaxDeltaCh;
  QVector<double> ToleranceComposedGreyAveDeltaCh;
  QVector<double> ToleranceAllPatchesQuantile;
  QVector<double> ToleranceBlackPointDiff;
  QVector<double> ToleranceWhitePointDiff;
  QVector<double> ToleranceInGamutPatchesQuantile;
  QVector<double> ToleranceInGamutAverageDeltaE;
  QVector<double> ToleranceAverageDeltaCh;
  QVector<double> ToleranceMaxDeltaCh;

  QVector<DeltasPtr> values;
  // A null entry stands for an ID that names no patch; its ID is kept in the
  // parallel list so it is written back unchanged.
  QVector<DeltasPtr> papers, Primaries, ComposedGreys, BlackPoints, InGamut;
  QStringList paperIDs, primaryIDs, composedGreyIDs, blackPointIDs, inGamutIDs;

  QVector<DeltasPtr> valuesSorted;
  QVector<int64_t> TestsInUse;
  QString SetPassed;
  QString CustomerName, PrinterName, PrinterSerialNumber;
  bool isLabel = false;
  int64_t ReportCurrentRecord = 0;

  // The tolerance folder: true the configuration's "tolerances" (raises
  // MissingObjectException without a configuration), false the user's,
  // made when missing; empty when the support folder cannot be had.
  static QString GetQCFolder(bool useConfiguration);
  // name + ".qet" in the chosen folder, else in the other; empty when neither
  // holds it or the name would lead outside the folder. A folder that cannot
  // be had raises MissingObjectException.
  static QString GetQCFileByName(const QString& name, bool useConfiguration);

  // The attributes getXML sets, in the order it sets them.
  static const QStringList& attributeOrder();
  // The XML attribute of each test, by test number.
  static const std::array<const char*, kTestCount>& testAttributes();

 private:
  QVector<double>& listOf(int64_t test);
  const QVector<double>& listOf(int64_t test) const;
  static QStringList idsOf(const QVector<DeltasPtr>& group, const QStringList& ids);
  void readElement(const QDomElement& element, const QVector<kvMeasuredPatchPtr>& patches,
                   Vantor::KvInstrumentLayoutTypes layoutType, const QString& fileName,
                   const QString& fileChartFormat);
  void fillGroup(const QString& idText, QVector<DeltasPtr>& group, QStringList& ids) const;
  // The statistic of a test over the evaluable entries of its group; false
  // when there is nothing to evaluate.
  bool statistic(int64_t test, double& value) const;
  // The report fields of the tables, after the header and label rows.
  QVariant headerField(const QString& name, bool& found);
  QVariant tableField(const QString& name);
  QString statusText(int64_t test);
  QString actualText(int64_t test);
  QVariant GetLabelTolerance(int64_t test);
  QVariant GetLabelActual(int64_t test);
  DeltasPtr currentPatch() const;
};
using QCPtr = std::shared_ptr<QC>;
