#include "widgets/NativeChartPrinter.h"

#include "widgets/ChartPrintDialogs.h"
#include "core/Logger.h"
#include "PageImages.h"
#include "widgets/PostScriptQueue.h"
#include "Pressel.h"
#include "TiffPostScript.h"
#include "VirtualPress.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

NativeChartPrinter::NativeChartPrinter()
    : NativeChartPrinter(ChartPrintDialogs::current(), PostScriptQueue::current()) {}

NativeChartPrinter::NativeChartPrinter(std::shared_ptr<ChartPrintDialogs> dialogs,
                                       std::shared_ptr<PostScriptQueue> queue)
    : dialogs_(std::move(dialogs)), queue_(std::move(queue)) {
  // Chart pages are placed on the whole sheet: no margins.
  printer_.setFullPage(true);
  printer_.setColorMode(QPrinter::Color);
}

NativeChartPrinter::~NativeChartPrinter() = default;

void NativeChartPrinter::setOrientation(bool landscape) {
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool NativeChartPrinter::selectPrinter(const std::string& name) {
  if (name.empty()) return true;
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
  if (info.isNull()) return false;
  printer_.setPrinterName(info.printerName());
  return true;
}

bool NativeChartPrinter::runPageLayout(const std::string& name) {
  selectPrinter(name);
  return dialogs_->runPageSetup(printer_);
}

bool NativeChartPrinter::runPrintPanel() { return dialogs_->runPrint(printer_); }

bool NativeChartPrinter::failWith(const QString& told) {
  failure_ = told;
  return true;
}

bool NativeChartPrinter::print(const std::vector<std::string>& pages, const std::string& printerName, bool cmyk) {
  failure_.clear();
  cancelled_ = false;
  if (pages.empty()) {
    logError(LOG_LOCATION, QStringLiteral("No chart pages to print."));
    return failWith(tr("The chart has no pages to print."));
  }
  selectPrinter(printerName);
  printer_.setPrintRange(QPrinter::AllPages);
  printer_.setFromTo(1, static_cast<int>(pages.size()));
  colorTarget_.setApplicationColorMatching(printer_);
  takePaperOf(pages.front());
  if (!runPrintPanel()) {
    cancelled_ = true;
    return false;
  }
  return printPages(pages, cmyk);
}

void NativeChartPrinter::takePaperOf(const std::string& page) {
  // Pages are centred and never scaled: on another paper a chart loses its
  // edges (a Letter page on A4 8.5 pt at each side). A page of a named paper
  // is printed on that paper unless the user picks another in the panel.
  pressel::PageImage image;
  if (pressel::readPage(QString::fromStdString(page), image) != PRESSEL_OK) return;  // told when printing
  const double shortSide = std::min(image.widthInches, image.heightInches);
  const double longSide = std::max(image.widthInches, image.heightInches);
  if (shortSide <= 0) return;
  const QPageSize paper(QSizeF(shortSide, longSide), QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
  if (paper.id() == QPageSize::Custom || printer_.pageLayout().pageSize().isEquivalentTo(paper)) return;
  printer_.setPageSize(paper);
}

bool NativeChartPrinter::printPages(const std::vector<std::string>& pages, bool cmyk) {
  const int count = static_cast<int>(pages.size());
  int first = 1, last = count;
  if (printer_.printRange() == QPrinter::PageRange) {
    first = std::max(1, printer_.fromPage());
    // The last page asked for holds; none (0) means up to the end.
    if (printer_.toPage() > 0) last = std::min(count, printer_.toPage());
  }
  if (first > last) {
    logError(LOG_LOCATION, QStringLiteral("The pages %1 to %2 asked for are not among the chart's %3 pages.")
                               .arg(printer_.fromPage())
                               .arg(printer_.toPage())
                               .arg(count));
    return failWith(tr("The pages %1 to %2 asked for are not among the chart's %3 pages.")
                        .arg(printer_.fromPage())
                        .arg(printer_.toPage())
                        .arg(count));
  }
  const std::vector<std::string> chosen(pages.begin() + (first - 1), pages.begin() + last);

  // Every page is read before anything is printed: a list with a bad page
  // prints nothing.
  QStringList files;
  std::vector<pressel::PageImage> images(chosen.size());
  for (size_t i = 0; i < chosen.size(); ++i) {
    files << QString::fromStdString(chosen[i]);
    const int64_t read = pressel::readPage(files.back(), images[i]);
    if (read != PRESSEL_OK) {
      logError(LOG_LOCATION, QStringLiteral("The chart page %1 cannot be printed (%2).").arg(files.back()).arg(read));
      return failWith(tr("The chart page %1 cannot be read, so no page was printed.")
                          .arg(QDir::toNativeSeparators(files.back())));
    }
  }
  // The simulated instruments get the print whether or not a printer takes
  // it: that is how a chart is measured without hardware.
  if (!pressel::layOnPress(files))
    logError(LOG_LOCATION, QStringLiteral("The print could not be laid on the virtual press in %1.")
                               .arg(pressel::pressFolder()));

  const QString queue = cmyk ? queue_->queueFor(printer_) : QString();
  if (queue.isEmpty()) return drawPages(images, cmyk);

  if (!queue_->acceptsPostScript(queue)) {
    logError(LOG_LOCATION, QStringLiteral("The printer %1 takes no PostScript: the CMYK chart is not printed.").arg(queue));
    return failWith(tr("The printer %1 takes no PostScript, which a CMYK chart is printed as, so no page was "
                       "printed. Choose a PostScript printer, or print into a PDF file.")
                        .arg(queue));
  }
  // The PostScript pages live in a folder only this user can read, for the
  // time of the print.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/Ondrana.XXXXXX"));
  if (!folder.isValid()) {
    logError(LOG_LOCATION, QStringLiteral("No temporary folder for the PostScript pages: %1").arg(folder.errorString()));
    return failWith(tr("No temporary folder could be made for the PostScript pages (%1), so no page was printed.")
                        .arg(folder.errorString()));
  }
  // A page that fails does not keep the others from the printer; the user
  // is told of each one that did not go.
  QStringList problems;
  for (size_t i = 0; i < chosen.size(); ++i) {
    const QString problem = printCmykPage(chosen[i], queue, folder.path(), first + static_cast<int>(i));
    if (!problem.isEmpty()) problems << problem;
  }
  if (problems.isEmpty()) return false;
  return failWith(problems.join(QLatin1Char('\n')));
}

bool NativeChartPrinter::drawPages(const std::vector<pressel::PageImage>& images, bool cmyk) {
  QPainter painter;
  // The printer or the file the print goes to, as the user is told it.
  QString output = printer_.outputFileName().isEmpty() ? printer_.printerName()
                                                       : QDir::toNativeSeparators(printer_.outputFileName());
  if (output.isEmpty()) output = tr("(no printer chosen)");
  if (!painter.begin(&printer_)) {
    logError(LOG_LOCATION, QStringLiteral("The printer %1 cannot begin the print.").arg(output));
    return failWith(tr("The printer %1 could not start the print, so no page was printed.").arg(output));
  }
  for (size_t i = 0; i < images.size(); ++i) {
    if (i > 0 && !printer_.newPage()) {
      painter.end();
      logError(LOG_LOCATION, QStringLiteral("The printer cannot begin page %1.").arg(i + 1));
      return failWith(tr("The printer %1 could not begin page %2 of the chart.").arg(output).arg(i + 1));
    }
    drawImage(painter, images[i], cmyk);
  }
  if (!painter.end() || printer_.printerState() == QPrinter::Error) {
    logError(LOG_LOCATION, QStringLiteral("The print could not be finished."));
    return failWith(tr("The printer %1 could not finish the print.").arg(output));
  }
  return false;
}

// The placement of every drawn chart page: one unit a device dot, the image
// at its physical size, centred on the paper, cut off where it is larger.
void NativeChartPrinter::drawImage(QPainter& painter, const pressel::PageImage& page, bool cmyk) {
  // CMYK pages carry their separation as RGB; no output intent applies.
  const QImage image = cmyk ? page.image : colorTarget_.imageForPrinting(page.image, printer_);
  const int dpiX = printer_.logicalDpiX() > 0 ? printer_.logicalDpiX() : 72;
  const int dpiY = printer_.logicalDpiY() > 0 ? printer_.logicalDpiY() : 72;
  // Pixels x device dots per inch / image pixels per inch, whole dots.
  const int width = static_cast<int>(page.widthInches * dpiX + 1e-6);
  const int height = static_cast<int>(page.heightInches * dpiY + 1e-6);
  const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
  const QRectF target((paper.width() - width) / 2, (paper.height() - height) / 2, width, height);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, image);
  painter.restore();
}

QString NativeChartPrinter::printCmykPage(const std::string& page, const QString& queue, const QString& folder,
                                          int number) {
  const QString path = QString::fromStdString(page);
  const QString output = folder + QStringLiteral("/page-%1.ps").arg(number, 3, 10, QLatin1Char('0'));
  // The paper as the page lies: the layout turns it for landscape.
  const QSizeF paper = printer_.pageLayout().fullRect(QPageLayout::Point).size();
  const int converted = pressel::tiffToPostScript(path, output, paper.width(), paper.height());
  if (converted != pressel::kTiffPostScriptWritten) {
    logError(LOG_LOCATION, QStringLiteral("The chart page %1 could not be made PostScript (%2).").arg(path).arg(converted));
    return tr("Page %1 of the chart could not be made PostScript and was not printed.").arg(number);
  }
  // Calibration mode: the queue applies no colour management of its own.
  const PostScriptQueue::Options options{{QByteArrayLiteral("cm-calibration"), QByteArrayLiteral("true")}};
  if (!queue_->submit(queue, output, QFileInfo(path).fileName(), options)) {
    logError(LOG_LOCATION, QStringLiteral("The printer %1 did not take page %2 of the chart.").arg(queue).arg(number));
    QFile::remove(output);
    return tr("The printer %1 did not take page %2 of the chart.").arg(queue).arg(number);
  }
  QFile::remove(output);
  return QString();
}
