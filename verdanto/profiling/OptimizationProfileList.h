#pragma once
// The list of printer profiles that can be optimised: the CMYK output
// profiles the engine made, one tall row each (picture, description in bold,
// the file's date), sorted by description. A refresh keeps the selected file
// selected. Every open list is registered, so that a newly built profile
// appears in all of them (RefreshRegisteredLists).

#include "KvProfileRef.h"
#include "kvListBox.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QVector>

class OptimizationProfileList : public kvListBox {
  Q_OBJECT
 public:
  explicit OptimizationProfileList(QWidget* parent = nullptr);
  ~OptimizationProfileList() override;

  // Rebuilds every row from the engine's loaded profiles.
  void refreshList();
  // The selected row's profile; none without a selection.
  KvProfileRefPtr getSelectedProfile() const;
  // The row picture of a row (column-0 cell tag); null when it has none.
  QImage rowPicture(int row) const;

  // refreshList on every open list, in the order they opened.
  static void RefreshRegisteredLists();
  // The open lists (tests).
  static const QVector<QPointer<OptimizationProfileList>>& registeredLists();

  // ---- Handlers
  void list_Open();
  void list_Close();
  bool list_CellBackgrounPaint(QPainter& g, int row, int column);
  bool list_TextPaint(QPainter& g, int row, int column, int x, int y);

  // The date shown under the description: the file's birth time, its
  // modification time where the file system keeps none.
  static QDateTime fileCreated(const QString& file);
  // The picture of one row, drawn over the row image.
  static QImage renderRow(const QImage& rowImage, const QString& displayName, const QDateTime& created);

 private:
  static QVector<QPointer<OptimizationProfileList>>& registry();
};
