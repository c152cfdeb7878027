// press-chart: lays chart pages on the simulated instruments' virtual press as
// a print of the chart printer does, without a printer, for a chart the
// program does not print itself (a page saved with a chart page's Save, a
// ready-made chart, a page of another program that names its patch grid).
//
//   press-chart FILE... [--patch [PAGE:]PATCH]
//
// Each FILE is a chart page: a TIFF whose description names its patch grid
// ("patch-grid/1 rows=... columns=..."). With --patch the simulated
// handheld's head rests on that patch when the print is laid, so its next
// spot reading reads it (then the patch after it): a row letter and a column
// number as the page labels them ("B7"), on the first page unless a page
// number comes first ("2:B7").

#include "VirtualPress.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <tiffio.h>

#include <cstdio>
#include <optional>

namespace {

struct Grid {
  int rows = 0, columns = 0;
};

// The patch grid a page names, or none for a file that is no chart page.
std::optional<Grid> gridOf(const QString& path) {
  TIFFSetWarningHandler(nullptr);
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
  if (!tif)
    return std::nullopt;
  const char* description = nullptr;
  std::optional<Grid> grid;
  if (TIFFGetField(tif, TIFFTAG_IMAGEDESCRIPTION, &description) && description) {
    static const QRegularExpression pattern(QStringLiteral("^patch-grid/1 rows=(\\d+) columns=(\\d+) "));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(description));
    if (match.hasMatch() && match.captured(1).toInt() > 0 && match.captured(2).toInt() > 0)
      grid = Grid{match.captured(1).toInt(), match.captured(2).toInt()};
  }
  TIFFClose(tif);
  return grid;
}

// "B7" or "2:B7": rows A..Z, AA, AB, ... as the pages label them.
std::optional<pressel::Head> parsePatch(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^(?:(\\d+):)?([A-Za-z]+)(\\d+)$"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch())
    return std::nullopt;
  pressel::Head head;
  head.page = match.captured(1).isEmpty() ? 1 : match.captured(1).toInt();
  for (const QChar c : match.captured(2).toUpper())
    head.row = head.row * 26 + (c.unicode() - 'A' + 1);
  head.column = match.captured(3).toInt();
  return head;
}

int usage() {
  std::fprintf(stderr, "usage: press-chart FILE... [--patch [PAGE:]PATCH]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList files;
  std::optional<pressel::Head> head;
  const QStringList args = app.arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--patch")) {
      if (i + 1 >= args.size() || !(head = parsePatch(args.at(++i)))) {
        std::fprintf(stderr, "press-chart: a patch is a row letter and a column number, as \"B7\" or \"2:B7\"\n");
        return usage();
      }
    } else {
      files << args.at(i);
    }
  }
  if (files.isEmpty())
    return usage();
  QVector<Grid> grids;
  for (const QString& file : files) {
    const std::optional<Grid> grid = gridOf(file);
    if (!grid) {
      std::fprintf(stderr, "press-chart: \"%s\" is no chart page (a TIFF that names its patch grid)\n",
                   qPrintable(file));
      return 2;
    }
    grids << *grid;
  }
  if (head && (head->page < 1 || head->page > grids.size() || head->row < 1 ||
               head->row > grids.at(head->page - 1).rows || head->column < 1 ||
               head->column > grids.at(head->page - 1).columns)) {
    std::fprintf(stderr, "press-chart: the chart has no such patch\n");
    return 2;
  }
  if (!pressel::layOnPress(files, 10, head.value_or(pressel::Head{}))) {
    std::fprintf(stderr, "press-chart: the print could not be laid in \"%s\"\n", qPrintable(pressel::pressFolder()));
    return 1;
  }
  std::printf("Laid %d page%s on the virtual press in \"%s\".\n", int(files.size()), files.size() == 1 ? "" : "s",
              qPrintable(pressel::pressFolder()));
  return 0;
}
