#pragma once
// Reading printed PDF files back with the poppler tools: page count and
// size, the text as laid out, word boxes, fonts, and pages as pictures.
// A tool that is missing or fails gives an empty answer, which the tests
// assert on.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

namespace pdftest {

inline QString runTool(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString info(const QString& pdf) { return runTool("pdfinfo", {pdf}); }

inline int pageCount(const QString& pdf) {
  const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(info(pdf));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// In points.
inline QSizeF pageSize(const QString& pdf) {
  const auto m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info(pdf));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// page 0: all pages.
inline QString text(const QString& pdf, int page = 0) {
  QStringList args{"-layout"};
  if (page > 0)
    args << "-f" << QString::number(page) << "-l" << QString::number(page);
  return runTool("pdftotext", args << pdf << "-");
}

struct Word {
  int page = 0;
  QString text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top left
};

inline QVector<Word> words(const QString& pdf) {
  const QString html = runTool("pdftotext", {"-bbox", pdf, "-"});
  QVector<Word> out;
  int page = 0;
  static const QRegularExpression tag(
      "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
  auto it = tag.globalMatch(html);
  while (it.hasNext()) {
    const auto m = it.next();
    if (m.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    Word w;
    w.page = page;
    w.xMin = m.captured(1).toDouble();
    w.yMin = m.captured(2).toDouble();
    w.xMax = m.captured(3).toDouble();
    w.yMax = m.captured(4).toDouble();
    w.text = m.captured(5).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
    out.push_back(w);
  }
  return out;
}

inline QVector<Word> wordsNamed(const QVector<Word>& all, const QString& text) {
  QVector<Word> out;
  for (const Word& w : all)
    if (w.text == text)
      out.push_back(w);
  return out;
}

inline QString fonts(const QString& pdf) { return runTool("pdffonts", {pdf}); }

// One page rendered at dpi dots per inch; a null image when it fails.
inline QImage render(const QString& pdf, int page, int dpi) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath("page");
  runTool("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                       QString::number(page), "-singlefile", pdf, prefix});
  const QImage image(prefix + ".png");
  return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}

// The pixel at a point given in inches from the page's top left.
inline QRgb pixelAt(const QImage& page, int dpi, double xInches, double yInches) {
  return page.pixel(int(xInches * dpi), int(yInches * dpi)) & 0xFFFFFF;
}

} // namespace pdftest
