#pragma once
// The statistics of a colour book simulated on a CMYK printer profile: the
// book and profile names, the ΔE method and tolerance with the number of
// colours within it, the smallest, largest and average ΔE, and a table with
// one row per colour (sample, name, book Lab, reached Lab, CMYK, ΔE). The
// book computes and keeps the simulation; the panel starts it and shows it.

#include "Fandeck.h"
#include "KvProfileRef.h"
#include "Vantor.h"
#include "kvContainerControl.h"
#include "kvListBox.h"

#include <QLabel>
#include <QStringList>

#include <memory>

// Rows hold their colour, cells the colour values they show.
Q_DECLARE_METATYPE(SwatchPtr)
Q_DECLARE_METATYPE(KvColorRefPtr)

// Texts of the panel that do not need a book.
namespace BridgeStatsText {
// The fixed method names: "DE CieLab", "DE CMC", "DE 94", "DE 2000"; empty
// for any other type.
QString methodName(Vantor::KvDeltaEType method);
// A ΔE as "-##.00": 0.5 shows ".50".
QString deltaE(double value);
// "<method> -  <tolerance "-#.0"> (<within> of <total> in tolerance)".
QString toleranceLine(Vantor::KvDeltaEType method, double tolerance, qint64 within, qint64 total);
// The company as shown: "Marlune" in any case gets the registered sign.
QString company(const QString& companyName);
}  // namespace BridgeStatsText

class BridgeStats : public kvContainerControl {
  Q_OBJECT
 public:
  explicit BridgeStats(QWidget* parent = nullptr);

  static constexpr int kDesignWidth = 629;
  static constexpr int kDesignHeight = 287;

  QLabel* StaticText10() const { return StaticText10_; }
  QLabel* fandeckName() const { return fandeckName_; }
  QLabel* StaticText8() const { return StaticText8_; }
  QLabel* fandeckIccProfile() const { return fandeckIccProfile_; }
  QLabel* StaticText6() const { return StaticText6_; }
  QLabel* tolerance() const { return tolerance_; }
  QLabel* StaticText4() const { return StaticText4_; }
  QLabel* minandMaxDE() const { return minandMaxDE_; }
  QLabel* avgdeLabel() const { return avgdeLabel_; }
  QLabel* avgDE() const { return avgDE_; }
  kvListBox* Values() const { return Values_; }

  // Shows the book: with a profile it has the book simulated and shows the
  // statistics; without one it removes the book's simulation. Labels and
  // table are reset first, so a failing simulation leaves "NA".
  void setFandeck(const std::shared_ptr<Fandeck>& book, const KvProfileRefPtr& profile,
                  Vantor::KvDeltaEType method, double tolerance);
  std::shared_ptr<Fandeck> getFandeck() const { return theFandeck; }
  // A new tolerance under the book's own method: ΔE only, no new simulation.
  void UpdateTolerance(double tolerance);
  // Lists all colours or only those within tolerance; the labels stay.
  void SetPrintSafe(bool on);
  bool getPrintSafe() const { return printSafeOn; }
  static QStringList copyArray(const QStringList& values) { return QStringList(values); }

  // The table's handlers.
  bool Values_CellBackgroundPaint(QPainter& g, int row, int column);
  bool Values_CellTextPaint(QPainter& g, int row, int column, int x, int y);
  // True with result -1, 0 or 1 when the panel orders the two rows; false
  // leaves the order to the cell texts.
  bool Values_CompareRows(int row1, int row2, int column, int& result) const;
  void Values_Open();
  // Orders the rows by a column, as a click on its heading does.
  void sortValues(int column, bool ascending);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateStats();
  void listSwatches();
  void resetLabels();
  void clearStats();
  void onHeaderClicked(int column);

  std::shared_ptr<Fandeck> theFandeck;
  bool printSafeOn = false;
  int sortColumn_ = -1;
  bool sortAscending_ = true;

  QLabel* StaticText10_;
  QLabel* fandeckName_;
  QLabel* StaticText8_;
  QLabel* fandeckIccProfile_;
  QLabel* StaticText6_;
  QLabel* tolerance_;
  QLabel* StaticText4_;
  QLabel* minandMaxDE_;
  QLabel* avgdeLabel_;
  QLabel* avgDE_;
  kvListBox* Values_;
};
