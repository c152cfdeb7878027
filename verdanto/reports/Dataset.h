#pragma once
// The report engine's data source: records walked by a cursor, field values
// asked by name. Tolerance sets serve the verification label, report and CSV
// export through it; the other printed reports will too.

#include <QString>
#include <QVariant>

namespace Reports {

class Dataset {
 public:
  virtual ~Dataset();
  // Whether the cursor is past the last record. (Not "EOF": that name is
  // the C library's macro.)
  virtual bool Eof() = 0;
  virtual QVariant Field(int index) = 0;
  // Texts as QString; pictures as the bytes of an image file (QByteArray).
  virtual QVariant Field(const QString& name) = 0;
  // Moves the cursor on; the end is told by Eof alone.
  virtual bool NextRecord() = 0;
  // Starts a run at the first record.
  virtual void Run() = 0;
  virtual int Type(const QString& name) = 0;
};

} // namespace Reports
