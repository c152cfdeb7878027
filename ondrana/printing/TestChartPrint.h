#pragma once
// The chart printer of the test chart pages: runs the page set-up dialog for
// a chart and prints a chart the caller has saved as page images (TIFF
// files, one a page, in page order) through the native print session, which
// also lays every print on the virtual press the simulated instruments read.
// Only RGB and CMYK charts are printed.
//
// The print session lives as long as this object, so that the paper, scale
// and printer chosen in its page set-up hold for the later prints.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class NativeChartPrinter;

class TestChartPrint : public QObject {
  Q_OBJECT
 public:
  TestChartPrint();
  ~TestChartPrint() override;

  // colorSpace is the test chart colour space (0 RGB, 1 CMYK, 2 to 5 with
  // extra inks); orientation 0 portrait, any other value landscape.
  virtual void printTestChart(const QStringList& files, int colorSpace, int orientation, const QString& printerName);
  virtual void pageSetup(int colorSpace, int orientation, const QString& printerName);

  NativeChartPrinter& nativePrinter() { return *printer_; }

 protected:
  // The common step of RGB and CMYK charts.
  void printChartImages(const QStringList& files, int orientation, const QString& printerName, bool cmyk);

 private:
  std::unique_ptr<NativeChartPrinter> printer_;
};
