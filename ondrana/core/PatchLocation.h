#pragma once
// The place of a patch on a chart, carried by colour-engine colours as the
// user map "Location" so that a chart keeps its layout through the engine.

#include <QString>

struct _KvColor;

namespace KvCT {

class PatchLocation {
 public:
  PatchLocation();
  // Starts unset, then reads the colour's location.
  explicit PatchLocation(_KvColor* color);
  // Reads the colour; members it does not carry keep their values.
  PatchLocation& operator=(_KvColor* color);

  void init();

  // Takes the location from the colour's "Location" map; always true.
  bool read(_KvColor* color);
  // Puts the location into the colour (map and colour locations); true when
  // written or when page, row or column is unset.
  bool write(_KvColor* color) const;

  int page() const { return page_; }
  int row() const { return row_; }
  int column() const { return column_; }
  int sampleId() const { return sampleId_; }
  QString sampleName() const { return sampleName_; }
  // The last read's first number tag whose text is no whole number (read as
  // 0), with that text ("Row \"--5\""); empty when each was one or empty.
  QString unreadNumber() const { return unreadNumber_; }

  void setPage(int page) { page_ = page; }
  void setRow(int row) { row_ = row; }
  void setColumn(int column) { column_ = column; }
  void setSampleId(int sampleId) { sampleId_ = sampleId; }
  void setSampleName(const QString& sampleName) { sampleName_ = sampleName; }

  bool operator==(const PatchLocation& other) const;
  bool operator!=(const PatchLocation& other) const { return !(*this == other); }

 private:
  int page_ = -1;
  int row_ = -1;
  int column_ = -1;
  int sampleId_ = -1;
  QString sampleName_;
  QString unreadNumber_;
};

}  // namespace KvCT
