#pragma once
// Tessvane XML chart descriptions of many pages or many patches a page, as
// the tests and benchmarks of their import make them: CMYK, for the
// handheld, each page a grid as near square as its patches allow and filled
// row by row, each patch's device values telling its page and place.

#include <QByteArray>
#include <QString>

#include <cmath>

namespace tessvanecharts {

inline QByteArray pagedChart(int pages, int perPage) {
  const int rows = int(std::ceil(std::sqrt(double(perPage))));
  const int columns = (perPage + rows - 1) / rows;
  QByteArray body;
  body.reserve(qsizetype(pages) * perPage * 60);
  for (int page = 1; page <= pages; ++page) {
    body += QStringLiteral("<targetPage totalPatches=\"%1\" Priority=\"Row\" Rows=\"%2\" Columns=\"%3\" index=\"%4\">\n")
                .arg(perPage)
                .arg(rows)
                .arg(columns)
                .arg(page)
                .toUtf8();
    for (int i = 0; i < perPage; ++i)
      body += QStringLiteral("<patchSpec Patch_ID=\"%1\" deviceValues=\"%2 %3 %4 %5\"/>\n")
                  .arg(i + 1)
                  .arg(i % 101)
                  .arg((i / 101) % 101)
                  .arg(page % 101)
                  .arg((page / 101) % 101)
                  .toUtf8();
    body += "</targetPage>\n";
  }
  return "<?xml version=\"1.0\"?>\n<root colorSpace=\"CMYK\" targetName=\"Paged chart\">\n"
         "<patchSpec patchHeight=\"7\" patchWidth=\"8\" intendedInstrument=\"Qe\"/>\n<pages>\n" +
         body + "</pages>\n</root>\n";
}

} // namespace tessvanecharts
