#pragma once
// The chart printer of the test chart pages: prints the page images (TIFF
// files, one sheet each) through the chart-printing library, which also lays
// every print on the virtual press the simulated instruments read, and runs
// its page set-up dialog. Only RGB and CMYK charts are printed; the printer
// tells the user itself what it refuses.
//
// The library object is made on first use and kept, so that the page set-up
// chosen in its dialog holds for the later prints of the page.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class PIPrint;
class QWidget;

class TestChartPrint : public QObject {
  Q_OBJECT
 public:
  TestChartPrint();
  ~TestChartPrint() override;

  // colorSpace is the test chart colour space (0 RGB, 1 CMYK, 2 to 5 with
  // extra inks); orientation 0 portrait, 1 landscape.
  virtual void printTestChart(const QStringList& files, int colorSpace, int orientation, const QString& printerName);
  virtual void pageSetup(int colorSpace, int orientation, const QString& printerName, QWidget* parent);

 private:
  // False, after telling the user, for charts of other colour spaces.
  bool printable(int colorSpace, QWidget* parent) const;
  PIPrint& printer();

  std::unique_ptr<PIPrint> printer_;
};
