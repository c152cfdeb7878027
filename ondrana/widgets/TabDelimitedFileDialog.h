#pragma once
// Tab-delimited measurement text: one line per "Core" patch holding its ink
// values, then optionally L*a*b* and the 380 to 730 nm spectrum. The dialog
// holds the chart and the options while a file is read; reading shows no
// window of its own.

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QTextStream;
class TestChartInfo;

// The options of the format.
class TabDelimitedInfo {
 public:
  // Ink colour space: 0 RGB, 1 CMYK, 2 to 5 five to eight colours; the line
  // starts with colorSpaceIndex + 3 ink values.
  int colorSpaceIndex = 1;
  bool writeInkColors = true;
  bool writeLab = false;
  bool writeSpectrum = false;

  // The save-dialog filters of the chart-image formats: 0 TIFF, 1 PDF, 2 EPS,
  // translated when first asked for and kept for the run.
  static QMap<int, QString> chartImageFilterMap();
  // Their file extensions, without dot.
  static const QMap<int, QString> chartImageExtensions;
  // The image filters a chart of that colour space may be saved with: RGB
  // and CMYK all three, CMYK with extra inks EPS and TIFF, others EPS.
  static QStringList getChartImageFilters(int testChartColorSpace);
  // The format of a chosen file: the first whose extension equals the
  // suffix exactly; any other suffix (another case too) is TIFF.
  static int chartImageFormatForFileName(const QString& fileName, Qt::CaseSensitivity cs = Qt::CaseSensitive);
  // The engine's image format code of a chart-image format and back; -1 for
  // none.
  static int toEngineImageFormat(int format);
  static int fromEngineImageFormat(int engineFormat);
};

class TabDelimitedFileDialog : public QDialog {
  Q_OBJECT
 public:
  // The chart is not owned; the options are copied.
  TabDelimitedFileDialog(TestChartInfo* chart, TabDelimitedInfo* options, QWidget* parent = nullptr);
  ~TabDelimitedFileDialog() override;

  // Reads the file into the chart: 0 read, 2 failure (a line of another
  // item count stops it; the patches read so far stay). With askCondition
  // the user names the measurement condition, else the readings are of the
  // one the chart shows. Items that are no numbers
  // read as 0.
  int readTabDelimitedData(const QString& path, TestChartInfo* chart, bool askCondition);

  // Writes the chart's "Core" patches with the fields they have; when ink
  // values and measurements are there the user picks the fields first
  // (Cancel writes nothing and is no failure). False when the file cannot
  // be written or a patch lacks what is written.
  bool writeTabDelimitedFile(const QString& path);
  // The user cancelled the fields of the last write: nothing was written.
  bool cancelled() const { return cancelled_; }
  // One line per patch; the lines before a failure stay in the stream.
  bool writeTabDelimitedData(QTextStream& stream);

  TestChartInfo* chart() const { return chart_; }
  const TabDelimitedInfo& options() const { return options_; }

  QCheckBox* _inkColorsCheckBox = nullptr;
  QCheckBox* _LabCheckBox = nullptr;
  QCheckBox* _spectrumCheckBox = nullptr;
  QComboBox* _inkColorSpaceComboBox = nullptr;
  QLabel* _LabLabel = nullptr;
  QLabel* _spectrumLabel = nullptr;
  QDialogButtonBox* _buttonBox = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void on__inkColorsCheckBox_stateChanged(int state);
  void on__LabCheckBox_stateChanged(int state);
  void on__spectrumCheckBox_stateChanged(int state);
  void on__inkColorSpaceComboBox_activated(int index);

 private:
  void setupForm();
  bool inkColorsAvailable() const;
  bool labAvailable() const;
  bool spectrumAvailable() const;

  TestChartInfo* chart_;
  TabDelimitedInfo options_;
  bool cancelled_ = false;
};
