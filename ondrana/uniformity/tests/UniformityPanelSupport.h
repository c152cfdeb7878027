#pragma once
// A virtual monitor behind the offscreen screen, painted full screen in one
// colour and read by the noiseless simulated colorimeter at the centre of a
// uniformity grid's cell.

#include "Binder.h"
#include "ScreenColorimeter.h"
#include "VirtualMonitor.h"

#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace uniformitypanel {

// The monitor model on screen 0 with its corners' luminance share and
// white shift; true when attached.
inline bool attachPanel(const char* model, double cornerLuminance, double whiteShift) {
  ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
  vdt::binder::virtualMonitor().reset();
  return VmReset() == VM_OK && VmAttach(0, model) == VM_OK &&
         VmSetNonUniformity(0, cornerLuminance, whiteShift) == VM_OK;
}

class PanelReader {
 public:
  // Shows the full-screen window; check ready() before reading.
  PanelReader() : screen_(QGuiApplication::screens().front()->geometry()) {
    window_.setGeometry(screen_);
    window_.showFullScreen();
    ready_ = QTest::qWaitForWindowExposed(&window_);
    colorimeter_ = std::make_unique<vmtest::ScreenColorimeter>();
    // A dark room: the screen reflects no light of its own.
    KvSimulatorSetAmbient(5000, 0);
  }

  bool ready() const { return ready_; }
  const QRect& screen() const { return screen_; }
  void hide() { window_.hide(); }

  // The centre of cell i of an n x n grid laid row by row over the screen.
  QPoint cellCentre(int n, int cell) const {
    return QPoint(screen_.x() + (cell % n) * (screen_.width() / n) + screen_.width() / n / 2,
                  screen_.y() + (cell / n) * (screen_.height() / n) + screen_.height() / n / 2);
  }

  // XYZ of the colour painted full screen, read at the point.
  std::vector<double> read(const QColor& colour, const QPoint& at) {
    KvSimulatorSetInstrumentPosition(at.x(), at.y());
    window_.colour = colour;
    window_.repaint();
    const auto v = colorimeter_->read();
    EXPECT_TRUE(v.has_value());
    if (!v)
      return {0, 0, 0};
    return {v->x * v->Y / v->y, v->Y, (1 - v->x - v->y) * v->Y / v->y};
  }

 private:
  struct Window : QWidget {
    QColor colour = Qt::white;
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
  };
  QRect screen_;
  Window window_;
  bool ready_ = false;
  std::unique_ptr<vmtest::ScreenColorimeter> colorimeter_;
};

}  // namespace uniformitypanel
