// The exported functions: print objects behind handles, the page-set-up
// dialog and the print job.

#include "Pressel.h"

#include "PageImages.h"
#include "VirtualPress.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace pressel {

namespace {

struct PrintObject {
  QPageLayout::Orientation setupOrientation = QPageLayout::Portrait;
  int64_t paperSize = PRESSEL_PAPER_IMAGE;
  // The folder of the last print laid on the virtual press.
  QString pressFolder;
};

// The paper of a code; invalid for the image's own size and unknown codes.
QPageSize paperOf(int64_t code) {
  switch (code) {
    case PRESSEL_PAPER_A4: return QPageSize(QPageSize::A4);
    case PRESSEL_PAPER_A3: return QPageSize(QPageSize::A3);
    case PRESSEL_PAPER_US_LETTER: return QPageSize(QPageSize::Letter);
    case PRESSEL_PAPER_US_LEGAL: return QPageSize(QPageSize::Legal);
    case PRESSEL_PAPER_TABLOID: return QPageSize(QPageSize::Tabloid);
    default: return QPageSize();
  }
}

// Handles are never reused, so a deleted object stays invalid.
struct Objects {
  std::mutex lock;
  std::map<int64_t, std::unique_ptr<PrintObject>> live;
  int64_t next = 1;
};

Objects& objects() {
  static Objects o;
  return o;
}

bool isLive(int64_t handle) {
  Objects& o = objects();
  std::lock_guard<std::mutex> g(o.lock);
  return o.live.count(handle) != 0;
}

// The object's paper; invalid when it has none or is gone.
QPageSize paperOfObject(int64_t handle) {
  Objects& o = objects();
  std::lock_guard<std::mutex> g(o.lock);
  const auto it = o.live.find(handle);
  return it == o.live.end() ? QPageSize() : paperOf(it->second->paperSize);
}

QString outputFile() { return qEnvironmentVariable("VDT_PRESSEL_OUTPUT"); }

// The printer of a job: the PDF file asked for, else the default printer;
// null when there is neither.
std::unique_ptr<QPrinter> makePrinter(const QString& pdfPath) {
  if (!pdfPath.isEmpty()) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    return printer;
  }
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

// The sheet of a page: the paper asked for, else the image's physical size,
// in the orientation asked for; an image of the other shape is turned a
// quarter to lie on it.
QPageLayout sheetFor(const PageImage& page, QPageLayout::Orientation orientation, const QPageSize& paper) {
  if (paper.isValid()) return QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
  const double w = page.widthInches, h = page.heightInches;
  // The page size is given upright; the orientation turns it.
  const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Inch, QString(), QPageSize::ExactMatch);
  return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

bool turned(const PageImage& page, QPageLayout::Orientation orientation) {
  return orientation == QPageLayout::Landscape ? page.heightInches > page.widthInches
                                               : page.widthInches > page.heightInches;
}

// One sheet per page at the page's physical size. A printer that cannot
// change the sheet between pages gets each image at its size on the sheet
// it has, made smaller where it does not fit.
bool printPages(QPrinter& printer, const std::vector<PageImage>& pages, QPageLayout::Orientation orientation,
                const QPageSize& sheet, const QString& name) {
  printer.setDocName(name);
  printer.setFullPage(true);
  printer.setColorMode(QPrinter::Color);
  printer.setPageLayout(sheetFor(pages.front(), orientation, sheet));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (size_t i = 0; i < pages.size(); ++i) {
    const PageImage& page = pages[i];
    if (i > 0) {
      printer.setPageLayout(sheetFor(page, orientation, sheet));
      if (!printer.newPage()) return false;
    }
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const bool turn = turned(page, orientation);
    QSizeF size(page.widthInches * printer.logicalDpiX(), page.heightInches * printer.logicalDpiY());
    const QSizeF room = turn ? paper.size().transposed() : paper.size();
    if (size.width() > room.width() + 1 || size.height() > room.height() + 1)
      size.scale(room, Qt::KeepAspectRatio);
    painter.save();
    painter.translate(paper.center());
    if (turn) painter.rotate(90);
    painter.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), page.image);
    painter.restore();
  }
  return painter.end();
}

// Prints to a PDF beside the file asked for and puts it in place whole.
int64_t printToPdf(const QString& path, const std::vector<PageImage>& pages, QPageLayout::Orientation orientation,
                   const QPageSize& sheet, const QString& name) {
  QTemporaryFile partial(path + QStringLiteral(".XXXXXX"));
  if (!partial.open()) return PRESSEL_ERR_PRINT_FAILED;
  partial.close();
  const std::unique_ptr<QPrinter> printer = makePrinter(partial.fileName());
  if (!printPages(*printer, pages, orientation, sheet, name)) return PRESSEL_ERR_PRINT_FAILED;
  if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
    return PRESSEL_ERR_PRINT_FAILED;
  partial.setAutoRemove(false);
  return PRESSEL_OK;
}

} // namespace

} // namespace pressel

using namespace pressel;

extern "C" {

PRESSEL_EXPORT int64_t PIPresselCreate(void) {
  Objects& o = objects();
  std::lock_guard<std::mutex> g(o.lock);
  const int64_t handle = o.next++;
  o.live.emplace(handle, std::make_unique<PrintObject>());
  return handle;
}

PRESSEL_EXPORT int64_t PIPresselDelete(int64_t object) {
  Objects& o = objects();
  std::lock_guard<std::mutex> g(o.lock);
  return o.live.erase(object) ? PRESSEL_OK : PRESSEL_ERR_BAD_OBJECT;
}

PRESSEL_EXPORT int64_t PIPresselSetPaperSize(int64_t object, int64_t paperSize) {
  Objects& o = objects();
  std::lock_guard<std::mutex> g(o.lock);
  const auto it = o.live.find(object);
  if (it == o.live.end()) return PRESSEL_ERR_BAD_OBJECT;
  if (paperSize != PRESSEL_PAPER_IMAGE && !paperOf(paperSize).isValid()) return PRESSEL_ERR_BAD_ARGUMENT;
  it->second->paperSize = paperSize;
  return PRESSEL_OK;
}

PRESSEL_EXPORT int64_t PIPresselRunPageSetupDialog(int64_t object, int64_t colorSpace, int64_t orientation,
                                                   const char* name) {
  if (!isLive(object)) return PRESSEL_ERR_BAD_OBJECT;
  if (colorSpace != PRESSEL_COLOR_SPACE_FILE || (orientation != PRESSEL_PORTRAIT && orientation != PRESSEL_LANDSCAPE))
    return PRESSEL_ERR_BAD_ARGUMENT;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return PRESSEL_ERR_NO_APPLICATION;
  // Without a printer the dialog sets up the PDF output.
  std::unique_ptr<QPrinter> printer = makePrinter(outputFile());
  if (!printer) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
  }
  QPageLayout::Orientation start = orientation == PRESSEL_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
  {
    Objects& o = objects();
    std::lock_guard<std::mutex> g(o.lock);
    auto it = o.live.find(object);
    if (it == o.live.end()) return PRESSEL_ERR_BAD_OBJECT;
    if (it->second->setupOrientation != QPageLayout::Portrait) start = it->second->setupOrientation;
  }
  const QPageSize paper = paperOfObject(object);
  if (paper.isValid()) {
    // The dialog measures in the paper's own units: inches for US Letter,
    // millimetres for A4, whatever the desktop's language.
    QPageLayout layout = printer->pageLayout();
    layout.setUnits(paper.definitionUnits() == QPageSize::Inch ? QPageLayout::Inch : QPageLayout::Millimeter);
    layout.setPageSize(paper);
    printer->setPageLayout(layout);
  }
  printer->setPageOrientation(start);
  QPageSetupDialog dialog(printer.get());
  const QString title = QString::fromUtf8(name ? name : "");
  dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Page Setup") : title);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  Objects& o = objects();
  std::lock_guard<std::mutex> g(o.lock);
  auto it = o.live.find(object);  // the dialog's event loop may have run a Delete
  if (accepted && it != o.live.end()) it->second->setupOrientation = printer->pageLayout().orientation();
  return accepted ? 1 : 0;
}

PRESSEL_EXPORT int64_t PIPresselGetPressFolder(int64_t object, char* buffer, int64_t size) {
  QByteArray folder;
  {
    Objects& o = objects();
    std::lock_guard<std::mutex> g(o.lock);
    auto it = o.live.find(object);
    if (it == o.live.end()) return PRESSEL_ERR_BAD_OBJECT;
    folder = QFile::encodeName(it->second->pressFolder);
  }
  if (buffer && size > folder.size()) {
    std::copy(folder.constBegin(), folder.constEnd(), buffer);
    buffer[folder.size()] = '\0';
  }
  return folder.size();
}

PRESSEL_EXPORT int64_t PIPresselPrint(int64_t object, const char* const* paths, int32_t count, int64_t colorSpace,
                                      int64_t orientation, const char* name) {
  if (!isLive(object)) return PRESSEL_ERR_BAD_OBJECT;
  if (count < 0 || (count > 0 && !paths) || colorSpace != PRESSEL_COLOR_SPACE_FILE ||
      (orientation != PRESSEL_PORTRAIT && orientation != PRESSEL_LANDSCAPE))
    return PRESSEL_ERR_BAD_ARGUMENT;
  if (count == 0) return PRESSEL_ERR_NO_FILES;
  for (int32_t i = 0; i < count; ++i)
    if (!paths[i]) return PRESSEL_ERR_BAD_ARGUMENT;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return PRESSEL_ERR_NO_APPLICATION;

  // Every page is read before anything is printed: the caller deletes the
  // files when this returns, and a list with a bad page prints nothing.
  QStringList files;
  std::vector<PageImage> pages(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    files << QFile::decodeName(paths[i]);
    const int64_t read = readPage(files.back(), pages[static_cast<size_t>(i)]);
    if (read != PRESSEL_OK) {
      std::fprintf(stderr, "libPressel: the page file \"%s\" cannot be printed (%lld)\n", paths[i],
                   static_cast<long long>(read));
      return read;
    }
  }

  // The simulated instruments get the print whether or not a printer is
  // there: that is how a chart is measured without hardware.
  QString laid;
  if (!layOnPress(files, 10, Head{}, &laid))
    std::fprintf(stderr, "libPressel: the print could not be laid on the virtual press in \"%s\"\n",
                 QFile::encodeName(pressFolder()).constData());
  {
    Objects& o = objects();
    std::lock_guard<std::mutex> g(o.lock);
    auto it = o.live.find(object);
    if (it != o.live.end()) it->second->pressFolder = laid;
  }

  const QPageLayout::Orientation sheets =
      orientation == PRESSEL_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
  const QString jobName = QString::fromUtf8(name ? name : "");
  const QPageSize paper = paperOfObject(object);
  const QString pdf = outputFile();
  if (!pdf.isEmpty()) return printToPdf(pdf, pages, sheets, paper, jobName);
  const std::unique_ptr<QPrinter> printer = makePrinter(QString());
  if (!printer) return PRESSEL_ERR_NO_PRINTER;
  return printPages(*printer, pages, sheets, paper, jobName) ? PRESSEL_OK : PRESSEL_ERR_PRINT_FAILED;
}

} // extern "C"
