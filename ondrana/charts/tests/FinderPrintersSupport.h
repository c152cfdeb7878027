#pragma once
// The printers the engine's finder reports, read from a file the test
// writes, with a CMYK printer description beside it. The process-wide
// printer list is read again on its next question.

#include "charts/PrinterListUtil.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

class FinderPrinters {
 public:
  FinderPrinters() {
    EXPECT_TRUE(folder.isValid());
    QDir(folder.path()).mkpath(QStringLiteral("ppd"));
    write(folder.filePath("ppd/cmyk.ppd"),
          "*PPD-Adobe: \"4.3\"\n*OpenUI *ColorModel: PickOne\n"
          "*ColorModel CMYK/Colour: \"<</cupsColorSpace 6>>setpagedevice\"\n*CloseUI: *ColorModel\n");
    ::setenv("VDT_VANTOR_PRINTERS", QFile::encodeName(folder.filePath("printers.conf")).constData(), 1);
    use("");
  }
  ~FinderPrinters() {
    PrinterListUtil::setPrinters({});
    ::unsetenv("VDT_VANTOR_PRINTERS");
  }
  FinderPrinters(const FinderPrinters&) = delete;
  FinderPrinters& operator=(const FinderPrinters&) = delete;

  // The finder's printers from now on ("printer = name" entries).
  void use(const QByteArray& printers) {
    write(folder.filePath("printers.conf"), printers);
    PrinterListUtil::setPrinters({});
  }
  // An entry of a CMYK printer of that name.
  static QByteArray cmykPrinter(const char* name) { return QByteArray("printer = ") + name + "\nppd = ppd/cmyk.ppd\n"; }
  static void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }

  QTemporaryDir folder;
};
