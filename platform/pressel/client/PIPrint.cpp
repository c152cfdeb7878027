/*
 * Wraps a print object that lives in a library reached by name through the binder, keeping only
 * its integer handle. The constructor obtains the handle and Destructor() gives it back. With a
 * handle of zero or less, printing, the page setup dialog and the folder query return without
 * calling the library.
 */
#include "PIPrint.h"
#include "ExportedFunctions.h"

#include "Binder.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <vector>

namespace {
using PresselCreateFn = int64_t();
using PresselPageSetupFn = void(int64_t, int64_t, int64_t, const char*);
using PresselPrintFn = int64_t(int64_t, const char* const*, int32_t, int64_t, int64_t, const char*);
using PresselPressFolderFn = int64_t(int64_t, char*, int64_t);
using PresselDeleteFn = void(int64_t);
using PresselSetPaperSizeFn = int64_t(int64_t, int64_t);
} // namespace

PIPrint::PIPrint() { handle = vdt::binder::pressel().call(VDT_FN(PIPresselCreate)); }

PIPrint::~PIPrint() {
  // A destructor cannot raise: without the library the object is lost.
  try {
    Destructor();
  } catch (const vdt::binder::FunctionNotFoundException&) {
    handle = 0;
  }
}

void PIPrint::Destructor() {
  if (handle <= 0)
    return;
  vdt::binder::pressel().call(VDT_FN(PIPresselDelete), handle);
  // Clearing the handle makes a second call do nothing, so calling this early and then destroying
  // the object deletes it once.
  handle = 0;
}

void PIPrint::setPaperSize(int64_t paperSize) {
  vdt::binder::pressel().call(VDT_FN(PIPresselSetPaperSize), handle, paperSize);
}

int64_t PIPrint::print(const QStringList& files, int64_t colourSpace, int64_t orientation, int64_t paperSize,
                       const QString& name) {
  if (handle <= 0)
    return PIOK;
  setPaperSize(paperSize);
  std::vector<QByteArray> buffers;
  buffers.reserve(size_t(files.size()));
  std::vector<const char*> table;
  table.reserve(size_t(files.size()));
  for (const QString& file : files) {
    // The table holds pointers into these byte arrays, so buffers must stay alive and unchanged
    // until the print call returns.
    buffers.push_back(QFile::encodeName(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())));
    table.push_back(buffers.back().constData());
  }
  auto* fn = vdt::binder::pressel().function(VDT_FN(PIPresselPrint));
  const QByteArray title = name.toUtf8();
  return fn(handle, table.data(), int32_t(table.size()), colourSpace, orientation, title.constData());
}

QString PIPrint::pressFolder() const {
  if (handle <= 0)
    return QString();
  // A library without a virtual press has no such function.
  PresselPressFolderFn* fn = nullptr;
  try {
    fn = vdt::binder::pressel().function(VDT_FN(PIPresselGetPressFolder));
  } catch (const vdt::binder::FunctionNotFoundException&) {
    return QString();
  }
  // The first call, without a buffer, only asks for the length.
  const int64_t length = fn(handle, nullptr, 0);
  if (length <= 0)
    return QString();
  // One extra byte leaves room for a terminator: a length of 10 gives 11 bytes, cut back to 10
  // below. A second answer that differs from the first yields an empty string rather than a
  // partial path.
  QByteArray folder(int(length) + 1, '\0');
  if (fn(handle, folder.data(), folder.size()) != length)
    return QString();
  folder.truncate(int(length));
  return QFile::decodeName(folder);
}

void PIPrint::runPageSetupDialog(int64_t colourSpace, int64_t orientation, int64_t paperSize, const QString& name) {
  if (handle <= 0)
    return;
  // The dialog function takes no paper size, so it has to be set on the object beforehand.
  setPaperSize(paperSize);
  const QByteArray title = name.toUtf8();
  vdt::binder::pressel().call(VDT_FN(PIPresselRunPageSetupDialog), handle, colourSpace, orientation,
                              title.constData());
}
