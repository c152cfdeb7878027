#pragma once
// The chart printer of the test chart pages: runs the page set-up dialog for
// a chart and prints a chart the caller has saved as page images (TIFF
// files, one a page, in page order) through the native print session, which
// also lays every print on the virtual press the simulated instruments read.
// Only RGB and CMYK charts are printed. A print that fails is told to the
// user with what went wrong; the caller's chart and its page images are left
// as they were, so it can be printed again.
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
  // What became of a print. Every refusal and failure has been logged and
  // told to the user by the time it is answered.
  enum class Result { Printed, Cancelled, Failed };

  TestChartPrint();
  ~TestChartPrint() override;

  // colorSpace is the test chart colour space (0 RGB, 1 CMYK, 2 to 5 with
  // extra inks); orientation 0 portrait, any other value landscape.
  virtual Result printTestChart(const QStringList& files, int colorSpace, int orientation, const QString& printerName);
  virtual void pageSetup(int colorSpace, int orientation, const QString& printerName);

  NativeChartPrinter& nativePrinter() { return *printer_; }

 protected:
  // The common step of RGB and CMYK charts.
  Result printChartImages(const QStringList& files, int orientation, const QString& printerName, bool cmyk);

 private:
  std::unique_ptr<NativeChartPrinter> printer_;
};
