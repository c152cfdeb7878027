#pragma once
// The DDC library's patch display: when the library wants a patch on screen
// (on the adjusting worker thread) the colour goes out as a signal, queued to
// the page that paints it, and the library goes on once the screen settled.

#include "QuillonDDC.h"

#include <QObject>

class CalTargetDisplayDorra : public QObject, public CCalTargetDisplayBase {
  Q_OBJECT

 public:
  explicit CalTargetDisplayDorra(QObject* parent = nullptr);

  void showPatch() override;
  void adjustmentStarted() override {}
  void adjustmentFinished() override {}

 signals:
  void sgDisplayPatchForDDC(int red, int green, int blue);
};
