#pragma once
// The REZ grey chart on the REZ page: four columns of 19 grey patches (one
// per neutral grey standard N 8, N 6.5, N 5, N 3.5), rows lettered A to S.
// Over the chart either a notice (no grey chart yet, or being computed) or
// one selection marker per column on the chosen letter. A click on a patch
// moves that column's marker there and reports the letter and column.
// The base scene puts the letters inside the patches (grey chart type 0);
// the handheld's layout (type 1) writes them in a column on each side.

#include "core/Patch.h"

#include <QGraphicsScene>
#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>

#include <array>

class PatchWithLabel;
class PixmapItem;

// The column of the grey chart.
enum REZColumnIndex { N8 = 0, N65 = 1, N5 = 2, N35 = 3 };
Q_DECLARE_METATYPE(REZColumnIndex)

class REZTestChartScene : public QGraphicsScene {
  Q_OBJECT
 public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 19;

  explicit REZTestChartScene(QObject* parent);
  ~REZTestChartScene() override;

  // Draws background and cells into the scene rectangle, then the notice
  // (state -1 or 0) or the markers (state 1). The caller has cleared the
  // scene; patch k is row k mod 19 of column k / 19.
  virtual void drawChart(const QList<KvCT::Patch>& patches, int state);
  // The four hidden markers at width x height, back on the remembered
  // letters.
  virtual void createSelectionMarkers(int width, int height);
  virtual void showNotGenerated(int width, int height);
  virtual void showInProgress(int width, int height);
  // Moves (animated when visible), shows or hides the column's marker and
  // remembers the item's letter.
  virtual void moveMarker(PatchWithLabel* item, int column);
  // A veil over the whole chart with the text at (x, y); forgets the
  // remembered letters.
  virtual void showMessage(int x, int y, int width, int height, const QString& text);

  // The column's marker onto the patch of that letter; false (marker
  // hidden, letter forgotten) when the column has none.
  bool selectLetter(const QString& letter, int column);
  PixmapItem* createMarker(const QPixmap& picture);

  PixmapItem* marker(int column) const;
  QString rememberedLetter(int column) const;

 signals:
  void sgGrayPatchLetterClicked(const QString& letter, REZColumnIndex column);

 protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

  // Forgets the markers and lays the white background over the scene
  // rectangle, whose size it gives.
  void beginChart(int& width, int& height);
  // The cells at the layout's left edge with or without
  // their letters; the cell width and row height drawn.
  void drawCells(const QList<KvCT::Patch>& patches, int state, int left, int cellWidth, int rowHeight,
                 bool lettersInside);
  // The notice or the markers by the state.
  void finishChart(int state, int width, int height, int cellWidth, int rowHeight);
  void showNotGeneratedText(int width, int height, const QString& text);

  std::array<PixmapItem*, kColumns> markers_{};
  std::array<QString, kColumns> letters_;
};

class REZZaDavGen2TestChartScene : public REZTestChartScene {
  Q_OBJECT
 public:
  explicit REZZaDavGen2TestChartScene(QObject* parent);

  void drawChart(const QList<KvCT::Patch>& patches, int state) override;
  void showNotGenerated(int width, int height) override;
  void showInProgress(int width, int height) override;
};
