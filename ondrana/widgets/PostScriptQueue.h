#pragma once
// The print queues a chart's CMYK pages go to as PostScript documents, one
// job per page, behind an interface so that tests record the jobs. The
// program's own is the CUPS server's.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class QPrinter;

class PostScriptQueue {
 public:
  using Options = QList<QPair<QByteArray, QByteArray>>;

  virtual ~PostScriptQueue() = default;
  // The queue a print of the printer goes to; empty when it goes to a file
  // (PDF or other) instead.
  virtual QString queueFor(const QPrinter& printer) = 0;
  // True when the queue of that name lists "application/postscript" among
  // the document formats it takes.
  virtual bool acceptsPostScript(const QString& printer) = 0;
  // One job of the PostScript file, sent as it is with the options; true
  // when the queue took it whole.
  virtual bool submit(const QString& printer, const QString& file, const QString& title, const Options& options) = 0;

  // The queue the chart printers made from now on use; an empty pointer
  // restores the CUPS server's.
  static std::shared_ptr<PostScriptQueue> current();
  static void replace(std::shared_ptr<PostScriptQueue> queue);
};

class CupsPostScriptQueue : public PostScriptQueue {
 public:
  QString queueFor(const QPrinter& printer) override;
  bool acceptsPostScript(const QString& printer) override;
  bool submit(const QString& printer, const QString& file, const QString& title, const Options& options) override;
};
