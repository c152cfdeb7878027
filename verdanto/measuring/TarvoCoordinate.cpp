/*
 * Creates positions and keeps the latest for each of corners 0 to 2 in static pointers, null until
 * filled and after clearing.
 */
#include "TarvoCoordinate.h"

std::shared_ptr<TarvoCoordinate> TarvoCoordinate::TopLeftPosition;
std::shared_ptr<TarvoCoordinate> TarvoCoordinate::BottomLeftPosition;
std::shared_ptr<TarvoCoordinate> TarvoCoordinate::BottomRightPosition;

std::shared_ptr<TarvoCoordinate> TarvoCoordinate::make(const QString& x, const QString& y, int64_t corner) {
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<TarvoCoordinate> position(new TarvoCoordinate(x, y));
  switch (corner) {
    case 0: TopLeftPosition = position; break;
    case 1: BottomLeftPosition = position; break;
    case 2: BottomRightPosition = position; break;
    default: break;
  }
  return position;
}

void TarvoCoordinate::ClearPositions() {
  // Drops only the shared reference; a caller's own pointer keeps its position alive.
  TopLeftPosition.reset();
  BottomLeftPosition.reset();
  BottomRightPosition.reset();
}
