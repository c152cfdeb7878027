#pragma once
// CGATS text files of measurement data. CGATSFile holds what every dialect
// shares: opening a file and recognising its dialect, reading the header and
// the body, laying the patches out on chart pages and copying files whose
// lines end in carriage returns alone. A dialect supplies the reading of one
// data line and of a sample-location text. An object serves one load and
// belongs to its caller.

#include "formats/cgats/CGATSHeaderInfo.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "core/Patch.h"
#include "core/WorkflowSession.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

class QFile;
class QIODevice;
class QTextStream;
class TestChartInfo;

class CGATSFile : public QObject {
 public:
  ~CGATSFile() override;

  // Load results: 0 loaded, 1 stopped, 2 not readable or no patch, 3 the
  // patch count does not fit the chart layout, 4 the lines end in carriage
  // returns alone (copy the file with copyWithUnixLineEnds and load the
  // copy).
  // The measurement condition (0 M0 .. 3 M3) of a file that holds colours
  // but names none, as the caller has the user choose it.
  using ConditionQuestion = std::function<int()>;
  // Reads the file into the chart; a given header record receives the
  // header values. The chart is left as it was unless the result is 0. The
  // session is the caller's workflow: its kind decides the layout of a
  // print-QA file and the measurement state the chart takes. Without a
  // question the condition of such a file stays -1.
  virtual int loadChart(const QString& path, TestChartInfo& chart, WorkflowSession session,
                        const ConditionQuestion& askCondition, CGATSHeaderInfo* header = nullptr);
  int load(const QString& path, TestChartInfo& chart, CGATSHeaderInfo& header, WorkflowSession session,
           const ConditionQuestion& askCondition) {
    return loadChart(path, chart, session, askCondition, &header);
  }
  // Header and body into a plain list, without chart or layout.
  virtual int loadPatches(const QString& path, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches,
                          const ConditionQuestion& askCondition);

  // A reference target's patches, each with its L*a*b* as a measurement of
  // no condition: 0 read, 2 failed (logged), 4 as for loadChart.
  virtual int loadReference(const QString& path, QList<KvCT::Patch>& patches);

  // The kind of data the dialect holds: 0 this program's own CGATS, 1 the
  // earlier product's, 4 to 17 a reference target (IT8.7 and HCT), -1 none.
  virtual int targetKind() const { return -1; }
  // A reference target's production date as the file gives it.
  virtual QString productionDate() const { return QString(); }
  int formatKind() const { return targetKind(); }
  // After a reference file of a target type this program does not know: the
  // type as the file names it (else empty). The IT8.7 reader then reads the
  // sheet as a plain table; the HCT reader refuses it.
  QString unknownTargetType() const { return m_unknownTargetType; }
  // Why the file was refused where the reason is the user's to know (a sheet
  // that holds no patch measurements); empty otherwise. A sentence.
  QString refusal() const { return m_refusal; }

  // Writers. save writes the chart's targets at exactly the path;
  // saveForCondition writes the measurements of one condition beside it
  // (outputPath). Both write atomically: a failed save leaves no file and
  // any earlier file of that name as it was. The reference dialects are
  // read-only and answer false.
  virtual bool save(const QString& path, TestChartInfo& chart);
  // The workflow and page a save writes for, given by the caller before it
  // saves: the print-QA strips are written in the order of the chart's
  // "Core" list for it. None by default.
  void setSession(WorkflowSession session) { m_session = session; }
  // A load for the targets alone (a patch set): a sheet whose readings
  // cannot be read still gives its targets, where a load of readings
  // refuses it.
  void setTargetsOnly(bool targetsOnly) { m_targetsOnly = targetsOnly; }
  virtual bool saveForCondition(const QString& path, TestChartInfo& chart, int condition);
  // The writer of the options' dialect once the file that its condition
  // will be written to (outputPath) is known to be writable; null, logged,
  // otherwise. Nothing on disk changes. The caller deletes it.
  static CGATSFile* saveFile(const QString& path, CGATSOptionsInfo& options);
  // Condition 0 to 3 to "_M0" to "_M3".
  static const QMap<int, QString>& fileNameSuffixes();
  // The file a condition is written to: the path's base name, the
  // condition's suffix (none for any other condition) and the path's
  // suffix, ".txt" when it has none. saveFile probes this same file.
  static QString outputPath(const QString& path, int condition);
  static void writeNumberText(QTextStream& stream, QString text, bool usePeriod);
  // The KEYWORD and DEVCALSTD lines; false, nothing written, for a standard
  // without a short name.
  static bool writeCalibrationStandard(QTextStream& stream, int standard);

  // Opens the file, detects its dialect into the options and returns the
  // reader of that dialect; null when the file cannot be opened.
  static CGATSFile* openFile(const QString& path, CGATSOptionsInfo& options);
  // -1 none, 0 own, 3 Gravenor5, 5 IT8.7, 6 HCT.
  static int detectDialect(QIODevice& device);
  // Whether the file reads as CGATS text of any dialect (a known dialect or
  // a data block, in whatever line ends); false when it cannot be opened.
  // Nothing is shown: callers that accept other text kinds ask first.
  static bool isCgatsText(const QString& path);
  // The reader of the options' dialect; -1 is taken as 2. Null, with a log
  // line, for codes outside 0 to 7.
  static CGATSFile* createForDialect(CGATSOptionsInfo& options);

  // A first line that holds several header keywords: the file's lines end
  // in carriage returns alone.
  static bool hasForeignLineEnds(const QString& firstLine);
  // A copy of the same name, in this process's private temporary folder,
  // whose line ends are line feeds (a carriage return that ends the file or
  // precedes another or a line feed is dropped); empty when it cannot be
  // made. The caller removes the copy once it has been read.
  static QString copyWithUnixLineEnds(const QString& path);

  // Keyword lookups on header lines that start with the keyword.
  static int keywordIntValue(const QStringList& headerLines, const QString& keyword);
  static QString keywordValue(const QStringList& headerLines, const QString& keyword);
  static QString keywordRemainder(const QStringList& headerLines, const QString& keyword);
  static int readInstrument(const QStringList& headerLines);
  // The last header line as a whole number (quotes removed); 0 otherwise.
  static int readSerialNumber(QStringList& headerLines);
  static int readMeasurementCondition(const QStringList& headerLines);
  // A refused data format's reason for the user goes to *refusal. A sheet
  // of readings none of which can be read is refused unless targetsOnly.
  static bool parseDataFormat(const QStringList& headerLines, CGATSHeaderInfo& header, QString* refusal = nullptr,
                              bool targetsOnly = false);
  virtual int readCalibrationStandard(const QStringList& headerLines);

  virtual bool readHeader(QTextStream& stream, CGATSHeaderInfo& header);
  // The lines up to the first BEGIN_DATA into the header lines; false when
  // the first line holds the whole file.
  bool readHeaderLines(QTextStream& stream);
  virtual bool readBody(QTextStream& stream, const CGATSHeaderInfo& header, QList<KvCT::Patch>& patches);
  virtual int expectedFieldCount(const CGATSHeaderInfo& header);
  // The number of device-value fields a data line holds.
  static int deviceFieldCount(const CGATSHeaderInfo& header);
  virtual bool parseSampleLocation(int sampleId, const QString& text, KvCT::PatchLocation& location) = 0;
  virtual bool readPatch(const QString& line, const CGATSHeaderInfo& header, KvCT::Patch& patch) = 0;

  // Brings the spectra of the patches from the file's standard to the
  // target: equal standards need nothing; otherwise the user declares the
  // file's standard and the one to convert to (both may change). False when
  // the list is empty, the question is cancelled or a measured value has no
  // spectrum to convert.
  static bool convertCalibrationStandard(int& fileStandard, int& targetStandard, QList<KvCT::Patch>& patches,
                                         WorkflowKind workflowType);

  // Page, row and column of every patch and the chart's counts.
  static void clearPatchLocations(QList<KvCT::Patch>& patches);
  static void orderBySampleId(QList<KvCT::Patch>& patches);
  int paginateByRowLength(const CGATSHeaderInfo& header, TestChartInfo& chart, QList<KvCT::Patch>& patches);
  int paginateByLocations(const CGATSHeaderInfo& header, TestChartInfo& chart, QList<KvCT::Patch>& patches);
  // 3 when the chart reader's block gives no rows or no columns.
  int paginateByStrips(const CGATSHeaderInfo& header, TestChartInfo& chart, QList<KvCT::Patch>& patches);

  const QStringList& headerLines() const { return m_headerLines; }

 protected:
  QString m_unknownTargetType;
  QString m_refusal;
  bool m_targetsOnly = false;
  WorkflowSession m_session;
  CGATSFile() = default;
  // Opens the file as text in its codec: 0, 2 when it cannot be opened
  // (logged), 4 when its first line holds the whole file.
  static int openForReading(QFile& file, QTextStream& stream);
  // The data line reader both dialects share, in the column order sample
  // id, sample name, device values, XYZ, xyY, L*a*b* / LCh, spectrum,
  // densities. Numbers that cannot be read become 0.
  bool readPatchColumns(const QString& line, const CGATSHeaderInfo& header, KvCT::Patch& patch);
  // The field index of each value readPatchColumns reads, in its order;
  // readByName tells whether the format named them all (else the fixed
  // order is given).
  static QVector<int> patchColumns(const CGATSHeaderInfo& header, bool* readByName = nullptr);
  // The field the location is read from: a SAMPLE_LOC field beside the name
  // field, else the name field itself.
  static int locationField(const CGATSHeaderInfo& header, int nameField);
  // patchColumns of the header, worked out once for the lines of a body:
  // matching the format's names is most of the reading otherwise.
  const QVector<int>& columnsOf(const CGATSHeaderInfo& header);
  // A location code of a row letter (AA after Z) and the column counted
  // from 1, "A1" starting a new page; raises the page frame.
  bool parseRowLetterLocation(int sampleId, const QString& text, KvCT::PatchLocation& location);
  // The location's place and sample id set, the page frame raised to hold it.
  void placeAt(KvCT::PatchLocation& location, int page, int row, int column, int sampleId);
  // Whether the locations read from the sample names lay the patches out;
  // otherwise the patches take the file's order.
  virtual bool locationsFormLayout(const QList<KvCT::Patch>& patches) const {
    (void)patches;
    return true;
  }
  // Row-letter locations lay out one grid: no place taken twice on a page,
  // every row and every column up to the last holding a patch.
  static bool formRowGrid(const QList<KvCT::Patch>& patches);
  // The page frame of the location and strip layouts: R, C, P, A and B.
  // Reads from the start to past the first line that passes; at the start
  // and false when none does.
  static bool skipPastLine(QTextStream& stream, const std::function<bool(const QString&)>& isLine);
  // The body's announced sets appended to the list; the list is untouched
  // when a line cannot be read.
  bool readBodyLines(QTextStream& stream, const CGATSHeaderInfo& header, QList<KvCT::Patch>& patches);
  void pageFrame(const CGATSHeaderInfo& header, TestChartInfo& chart, int count, int& rows, int& columns, int& pages,
                 double& a, double& b);

  int m_pageCount = 0;
  int m_rowsPerPage = 0;
  int m_columnsPerPage = 0;
  QStringList m_headerLines;
  bool m_hasLocations = false;
  // What columnsOf last worked out, and from what of the header.
  struct ColumnsKey {
    QStringList fieldNames;
    int deviceColorSpace = -1;
    std::array<bool, 9> has{};
    bool operator==(const ColumnsKey& o) const {
      return has == o.has && deviceColorSpace == o.deviceColorSpace && fieldNames == o.fieldNames;
    }
  };
  std::optional<ColumnsKey> m_columnsKey;
  QVector<int> m_columns;
  bool m_columnsByName = false;
  int m_locationColumn = -1;
  bool m_xyzInPercent = false;
  // The XYZ scale the body is read with (the value of a perfect white's Y);
  // 0 while it is guessed from the values.
  double m_xyzNorm = 0;
  bool m_spectralInPercent = false;
  // The spectral scale the body is read with (the value of a reflectance of
  // 1); 0 while it is guessed from the values.
  double m_spectralNorm = 0;
  // RGB and grey of a sheet whose type says percent, found above 100: the
  // sheet is on 0 to 255 and read as written.
  bool m_deviceAsWritten = false;
};

// This program's own dialect (codes 0, 1, 2 and 7): sample names are
// location codes, a row letter followed by the column counted from 1; "A1"
// starts a new page. The variants below differ in their code and the
// columns they force.
class CGATSOndranaFile : public CGATSFile {
 public:
  int targetKind() const override { return 0; }
  // The chart's targets: sample id, name and device values only.
  bool save(const QString& path, TestChartInfo& chart) override;
  bool saveForCondition(const QString& path, TestChartInfo& chart, int condition) override;
  bool parseSampleLocation(int sampleId, const QString& text, KvCT::PatchLocation& location) override;
  bool readPatch(const QString& line, const CGATSHeaderInfo& header, KvCT::Patch& patch) override;
  // The engine illuminant's name; empty for a code without one.
  virtual QString illuminantName(int illuminant) const;
  const CGATSOptionsInfo& options() const { return m_options; }

  bool writeCGATSHeader(QTextStream& stream, const QString& descriptor, const TestChartInfo& chart, int condition);
  bool writeCGATSFieldHeader(QTextStream& stream, TestChartInfo& chart, const CGATSOptionsInfo& options);
  bool writeCGATSFieldData(QTextStream& stream, TestChartInfo& chart, const CGATSOptionsInfo& options,
                           int condition);

 protected:
  explicit CGATSOndranaFile(int dialect);
  bool locationsFormLayout(const QList<KvCT::Patch>& patches) const override;
  // The common steps of a condition's save with the record as it stands.
  bool writeConditionFile(const QString& path, TestChartInfo& chart, int condition);
  // The chart written at exactly the path with the columns of m_options,
  // their readings those of the condition (-1: none).
  bool writeChart(const QString& path, const QString& descriptor, TestChartInfo& chart, int condition);

  CGATSOptionsInfo m_options;
};

class CGATSOndranaSpectralFile : public CGATSOndranaFile {
 public:
  CGATSOndranaSpectralFile() : CGATSOndranaFile(0) {}
};

// Codes 1 and 7: L*a*b*, XYZ too unless Japan Color, and no spectrum.
class CGATSOndranaCIELabFile : public CGATSOndranaFile {
 public:
  CGATSOndranaCIELabFile() : CGATSOndranaFile(1) {}
  bool saveForCondition(const QString& path, TestChartInfo& chart, int condition) override;

 protected:
  explicit CGATSOndranaCIELabFile(int dialect) : CGATSOndranaFile(dialect) {}
};

class CGATSOndranaJapanColorCIELabFile : public CGATSOndranaCIELabFile {
 public:
  CGATSOndranaJapanColorCIELabFile() : CGATSOndranaCIELabFile(7) {}
};

// Code 2: writes with a copy of the caller's options.
class CGATSOndranaCustomFile : public CGATSOndranaFile {
 public:
  explicit CGATSOndranaCustomFile(const CGATSOptionsInfo& options);
  // The chart with the measurement columns of its options.
  bool save(const QString& path, TestChartInfo& chart) override;
};

// Reference files of IT8.7 targets (code 5): the target kind comes from the
// DESCRIPTOR, or from the maker named by ORIGINATOR or MANUFACTURER with the
// file's IT8.7/1 or IT8.7/2 identifier; only sample id, name and L*a*b* are
// read. A sheet of a target no rule names (kind -1, unknownTargetType set)
// is read as a plain table, by its fields and its sample names, as this
// program's own files are. Read-only.
class CGATSIT8CIELabFile : public CGATSFile {
 public:
  int targetKind() const override { return m_targetKind; }
  QString productionDate() const override { return m_productionDate; }
  bool readHeader(QTextStream& stream, CGATSHeaderInfo& header) override;
  // Kinds 4 to 8 keep their data after a "#ID" line instead of BEGIN_DATA.
  bool readBody(QTextStream& stream, const CGATSHeaderInfo& header, QList<KvCT::Patch>& patches) override;
  int expectedFieldCount(const CGATSHeaderInfo& header) override;
  bool parseSampleLocation(int sampleId, const QString& text, KvCT::PatchLocation& location) override;
  bool readPatch(const QString& line, const CGATSHeaderInfo& header, KvCT::Patch& patch) override;

 protected:
  bool locationsFormLayout(const QList<KvCT::Patch>& patches) const override;
  // The line split at blanks, leading empty parts dropped; empty when it has
  // fewer parts than the header's field count.
  static QStringList dataTokens(const QString& line, const CGATSHeaderInfo& header);
  // The next three tokens as the patch's reference L*a*b*.
  static bool readReferenceLab(const QStringList& tokens, int at, KvCT::Patch& patch);

  int m_targetKind = -1;
  QString m_productionDate;
};

// Reference files of the HCT target (code 6): its own header keywords (rows,
// active patches, media type and size, the date's day, month and year) and a
// location code, row letter and column, in the sample id. Read-only.
class CGATSHCTCIELabFile : public CGATSIT8CIELabFile {
 public:
  int loadReference(const QString& path, QList<KvCT::Patch>& patches) override;
  bool readHeader(QTextStream& stream, CGATSHeaderInfo& header) override;
  bool parseSampleLocation(int sampleId, const QString& text, KvCT::PatchLocation& location) override;
  bool readPatch(const QString& line, const CGATSHeaderInfo& header, KvCT::Patch& patch) override;
};

// The earlier profiling product's dialect (codes 3 and 4): sample names are
// an optional page of 26 columns, a column letter and the row ("2B5").
class CGATSGravenor5File : public CGATSFile {
 public:
  // After a read: 2 for a reference whose ORIGINATOR is "Tabula24", 3 for
  // "TabulaSG", else 1 (the dialect's own code).
  int targetKind() const override { return m_targetKind; }
  bool readHeader(QTextStream& stream, CGATSHeaderInfo& header) override;
  bool parseSampleLocation(int sampleId, const QString& text, KvCT::PatchLocation& location) override;
  bool readPatch(const QString& line, const CGATSHeaderInfo& header, KvCT::Patch& patch) override;
  // The chart's targets; needs a current workflow, whose measurement model
  // tells whether the patches carry locations.
  bool save(const QString& path, TestChartInfo& chart) override;
  bool saveForCondition(const QString& path, TestChartInfo& chart, int condition) override;

  bool writeCGATSHeader(QTextStream& stream, const TestChartInfo& chart, int condition);
  bool writeCGATSFieldHeader(QTextStream& stream, const TestChartInfo& chart, const CGATSOptionsInfo& options);
  bool writeCGATSFieldData(QTextStream& stream, const TestChartInfo& chart, const CGATSOptionsInfo& options,
                           int condition);

 protected:
  // The options of a condition's file.
  virtual CGATSOptionsInfo conditionOptions() const;
  bool writeSections(const QString& path, const TestChartInfo& chart, const CGATSOptionsInfo& options,
                     int condition);

 private:
  int m_targetKind = 1;
};

// Code 3: the spectrum of each patch.
class CGATSGravenor5SpectralFile : public CGATSGravenor5File {};

// Code 4: L*a*b* instead of the spectrum.
class CGATSGravenor5CIELabFile : public CGATSGravenor5File {
 protected:
  CGATSOptionsInfo conditionOptions() const override;
};
