#pragma once
// One position of the scanning table, kept as the table's own texts, and the
// three corners of the page the set-up taught (top left, bottom left, bottom
// right). The corners are process-wide: they stay until replaced, across
// set-ups and charts, and go back to the table unchanged with every scan.

#include <QString>

#include <memory>

class TarvoCoordinate {
 public:
  // Stores the texts and makes the new position the shared one of its corner
  // (0 top left, 1 bottom left, 2 bottom right; any other corner: none).
  static std::shared_ptr<TarvoCoordinate> make(const QString& x, const QString& y, int64_t corner);

  QString getX() const { return x; }
  QString getY() const { return y; }

  static void ClearPositions();
  static std::shared_ptr<TarvoCoordinate> TopLeftPosition;
  static std::shared_ptr<TarvoCoordinate> BottomLeftPosition;
  static std::shared_ptr<TarvoCoordinate> BottomRightPosition;

 private:
  TarvoCoordinate(const QString& xText, const QString& yText) : x(xText), y(yText) {}
  QString x;
  QString y;
};
