// Prints a Markdown document to PDF: DocPrinter <source.md> <output.pdf> "<title>".
// Runs at build time on the offscreen platform.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: DocPrinter <source.md> <output.pdf> <title>\n");
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  QTextDocument doc;
  doc.setMarkdown(QString::fromUtf8(source.readAll()));
  QFont font = doc.defaultFont();
  font.setPointSize(11);
  doc.setDefaultFont(font);

  const QString output = QString::fromLocal8Bit(argv[2]);
  QPdfWriter writer(output);
  writer.setTitle(QString::fromUtf8(argv[3]));
  writer.setCreator(QStringLiteral("Verdanto"));
  writer.setPageSize(QPageSize(QPageSize::A4));
  // QTextDocument::print keeps its own 2 cm margin inside the page.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  writer.setResolution(300);
  doc.print(&writer);
  return 0;
}
