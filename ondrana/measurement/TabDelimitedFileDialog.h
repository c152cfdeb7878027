#pragma once
// Tab-delimited measurement text: one line per "Core" patch holding its ink
// values, then optionally L*a*b* and the 380 to 730 nm spectrum. The dialog
// holds the chart and the options while a file is read; reading shows no
// window of its own.

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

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

  // The save-dialog filters of the chart-image formats: 0 TIFF, 1 PDF, 2 EPS
  // (translated).
  static QMap<int, QString> chartImageFilters();
  // The image filters a chart of that colour space may be saved with: RGB
  // and CMYK all three, CMYK with extra inks EPS and TIFF, others EPS.
  static QStringList getChartImageFilters(int testChartColorSpace);
  // The engine's image file type of a chart-image format; -1 for none.
  static int engineImageFileType(int format);
};

class TabDelimitedFileDialog : public QDialog {
  Q_OBJECT
 public:
  // The chart is not owned; the options are copied.
  TabDelimitedFileDialog(TestChartInfo* chart, TabDelimitedInfo* options, QWidget* parent = nullptr);
  ~TabDelimitedFileDialog() override;

  // Reads the file into the chart: 0 read, 2 failure (a line of another
  // item count stops it; the patches read so far stay). With askCondition
  // the user names the measurement condition. Items that are no numbers
  // read as 0.
  int readTabDelimitedData(const QString& path, TestChartInfo* chart, bool askCondition);

  TestChartInfo* chart() const { return chart_; }
  const TabDelimitedInfo& options() const { return options_; }

 private:
  TestChartInfo* chart_;
  TabDelimitedInfo options_;
};
