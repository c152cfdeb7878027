#pragma once
// A row the scanning table delivers, read into the places and colours of its
// readings and tried on copies of the page's patches before anything is
// filed: a row refused or failed leaves the chart's readings, the pages read
// before among them, as they were. The printed chart's table page and the
// film's table page file their rows through here.

#include "core/MeasuredColor.h"
#include "core/Patch.h"

#include <QList>
#include <QString>

#include <vector>

namespace KorvelDevice {
class Measurement;
}

namespace TableRows {

// One reading of the row: its place on the page (rows and columns from 0)
// and its colour.
struct Reading {
  int row = -1;
  int column = -1;
  KvCT::MeasuredColor colour;
};

enum class Read { Whole, NoSpectrum, NotConverted };

// Every reading of the delivery with its spectrum, place and colour; on
// anything but Whole, `detail` says what went wrong (for the log) and
// `readings` is of no use.
Read readRow(const std::vector<KorvelDevice::Measurement>& measurements, std::vector<Reading>& readings,
             QString* detail);

// Copies of the page's patches at the readings' places, each given its
// reading, and the index in `patches` of each copy's patch; a reading off
// the page's patches is passed over. False when a reading cannot be set on
// its patch's copy.
bool tryRow(const QList<KvCT::Patch>& patches, int page, const std::vector<Reading>& readings,
            QList<KvCT::Patch>& tried, QList<int>& indices);

// What a stopped table run kept, after `lead` (why it stopped): the rows of
// the patches read so far, and the page that Measure reads again.
QString keptText(const QString& lead, const QList<KvCT::Patch>& patches, int page);

// The same after the user's Cancel, and after a row that was not stored:
// both table pages say it in the same words.
QString cancelledText(const QList<KvCT::Patch>& patches, int page);
QString notStoredText(const QList<KvCT::Patch>& patches, int page);

// What a stopped run kept, said whenever the page says it is ready for as
// long as it is still what the page holds: the page is the one Measure reads
// again and the patches holding a reading are those that held one at the
// stop. The page forgets it when the user starts reading again.
class KeptRows {
 public:
  void keep(const QString& text, const QList<KvCT::Patch>& patches, int page);
  void clear();
  // The text kept while it stands; empty otherwise.
  QString text(const QList<KvCT::Patch>& patches, int page) const;

 private:
  QString text_;
  int page_ = 0;
  QList<int> read_;
};

}  // namespace TableRows
