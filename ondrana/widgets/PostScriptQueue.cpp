/*
 * Sends PostScript files to CUPS queues, or to a substitute queue set through replace(). A caller
 * gets the queue object from current(), asks queueFor() for the queue name, may check
 * acceptsPostScript(), and then submits one file per job. The CUPS class holds no state of its
 * own; each call uses the default server connection.
 */
#include "widgets/PostScriptQueue.h"

#include "core/Logger.h"

#include <QFile>
#include <QPrinter>

#include <cups/cups.h>

namespace postscriptqueue {

// Returned by reference so that current() reads and replace() writes the same pointer; it is null
// until a substitute is set.
std::shared_ptr<PostScriptQueue>& replacement() {
  static std::shared_ptr<PostScriptQueue> queue;
  return queue;
}

const char kPostScript[] = "application/postscript";

} // namespace postscriptqueue

std::shared_ptr<PostScriptQueue> PostScriptQueue::current() {
  if (const auto& queue = postscriptqueue::replacement()) return queue;
  return std::make_shared<CupsPostScriptQueue>();
}

// Affects later current() calls; whoever holds an earlier pointer keeps that queue alive.
void PostScriptQueue::replace(std::shared_ptr<PostScriptQueue> queue) {
  postscriptqueue::replacement() = std::move(queue);
}

QString CupsPostScriptQueue::queueFor(const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty()) return QString();
  return printer.printerName();
}

// Answers false as well when the queue is unknown or its details cannot be fetched.
bool CupsPostScriptQueue::acceptsPostScript(const QString& printer) {
  const QByteArray name = printer.toUtf8();
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
  if (!dest) return false;
  bool accepts = false;
  if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
    // The attribute belongs to info, so it must be read before cupsFreeDestInfo().
    if (ipp_attribute_t* formats = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "document-format"))
      for (int i = 0; i < ippGetCount(formats) && !accepts; ++i)
        accepts = qstrcmp(ippGetString(formats, i, nullptr), postscriptqueue::kPostScript) == 0;
    cupsFreeDestInfo(info);
  }
  cupsFreeDests(1, dest);
  return accepts;
}

// Creates the job, streams the file and closes the document; a job that fails on the way is
// cancelled so that no partial page remains queued.
bool CupsPostScriptQueue::submit(const QString& printer, const QString& file, const QString& title,
                                 const Options& options) {
  QFile document(file);
  if (!document.open(QIODevice::ReadOnly)) {
    logError(LOG_LOCATION, QStringLiteral("Cannot read the PostScript page %1.").arg(file));
    return false;
  }
  const QByteArray name = printer.toUtf8();
  const QByteArray jobTitle = title.toUtf8();
  cups_option_t* cupsOptions = nullptr;
  int count = 0;
  // cupsAddOption() may reallocate the array and returns the new count, so both are carried from
  // one call to the next.
  for (const auto& option : options)
    count = cupsAddOption(option.first.constData(), option.second.constData(), count, &cupsOptions);
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), count, cupsOptions);
  cupsFreeOptions(count, cupsOptions);
  if (job <= 0) {
    logError(LOG_LOCATION,
             QStringLiteral("The printer %1 refused the job: %2").arg(printer, QString::fromUtf8(cupsLastErrorString())));
    return false;
  }
  bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                                postscriptqueue::kPostScript, 1) == HTTP_STATUS_CONTINUE;
  // A file of 150,000 bytes goes out as 65,536, 65,536 and 18,928. An empty chunk before the end
  // means a read error and stops the sending.
  while (sent && !document.atEnd()) {
    const QByteArray chunk = document.read(64 * 1024);
    sent = !chunk.isEmpty() &&
           cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(), static_cast<size_t>(chunk.size())) ==
               HTTP_STATUS_CONTINUE;
  }
  // Called even after a failed write, to end the request on the connection.
  const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
  if (sent && finished) return true;
  // Logged before the cancel, which would replace CUPS's last error text.
  logError(LOG_LOCATION, QStringLiteral("Sending the page to the printer %1 failed: %2")
                             .arg(printer, QString::fromUtf8(cupsLastErrorString())));
  cupsCancelJob(name.constData(), job);
  return false;
}
