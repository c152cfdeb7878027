#pragma once
// What the tests of the chart printer share: the library reached by path and
// name as the programs reach it, TIFF pages written for the purpose, the
// sheets of a PDF, and the virtual press folder.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "Pressel.h"

#include <gtest/gtest.h>

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace presseltest {

// The five functions with the argument lists the chart page calls them with
// (results read as the 64-bit codes the library gives).
struct PresselLibrary {
  vdt::binder::Library lib{"", VDT_FRAMEWORKS_DIR "/libPressel.so"};
  int64_t create() { return lib.call(VDT_FN(PIPresselCreate)); }
  int64_t print(int64_t object, const std::vector<std::string>& files, int64_t space = 1, int64_t orientation = 0,
                const char* name = "");
  int64_t printTable(int64_t object, const char* const* table, int32_t count, int64_t space, int64_t orientation,
                     const char* name) {
    return lib.call(VDT_FN(PIPresselPrint), object, table, count, space, orientation, name);
  }
  int64_t setup(int64_t object, int64_t space, int64_t orientation, const char* name) {
    return lib.call(VDT_FN(PIPresselRunPageSetupDialog), object, space,
                    orientation, name);
  }
  int64_t paper(int64_t object, int64_t size) {
    return lib.call(VDT_FN(PIPresselSetPaperSize), object, size);
  }
  int64_t release(int64_t object) { return lib.call(VDT_FN(PIPresselDelete), object); }
  int64_t pressFolder(int64_t object, char* buffer, int64_t size) {
    return lib.call(VDT_FN(PIPresselGetPressFolder), object, buffer, size);
  }
};

// A test page: `columns` x `rows` patches of `cell` pixels, each patch its
// own CMYK (0..1); RGB pages carry the plain separation of the inks.
struct TestPage {
  bool rgb = false;
  bool tiled = false;
  int cell = 20, rows = 2, columns = 3;
  int marginX = 0, marginY = 0;   // pixels of paper left of and above the grid
  int width = 0, height = 0;      // 0: the grid and its margins
  double resolution = 100;        // pixels per unit; 0: none recorded
  bool centimetres = false;
  std::string description;        // ImageDescription; empty: none
  std::vector<std::array<double, 4>> inks;  // one per patch, row by row
};
bool writePage(const std::string& path, const TestPage& page);

// The sheet sizes of a PDF (points), in page order, read from the MediaBox
// of each page object.
std::vector<QSizeF> pdfSheets(const QString& path);

// The prints on the virtual press, newest first, and the pages of one.
QString pressFolder();
QStringList pressPrints();
QStringList printPages(const QString& print);

// Whether two files hold the same bytes.
bool sameBytes(const QString& a, const QString& b);

} // namespace presseltest
