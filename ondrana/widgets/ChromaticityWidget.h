#pragma once
// A display's white point on a chromaticity diagram: the target marker, an
// optional achieved marker, an optional primaries triangle and two text lines
// (luminance, white point), on the CIE 1931 xy or the CIE 1976 u'v' diagram.
// It keeps no model: every value comes from its owner through the setters.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>

namespace Ui {
class ChromaticityWidget;
}
class QLabel;

class ChromaticityWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ChromaticityWidget(QWidget* parent = nullptr);
  ~ChromaticityWidget() override;

  void setIlluminanceAndLuminance(double illuminance, double luminance);
  void setLuminance(double luminance);
  void setNativeLuminance();
  void setWhitePoint(double x, double y, const QColor& colour);
  void setAchievedWhitePointUV(double x, double y, const QColor& colour);
  void setCustomPrimaries(double firstX, double firstY, double secondX, double secondY, double thirdX, double thirdY);
  void updateText();
  void redraw();
  void setDiagramSelectorVisible(bool visible);
  // Whether the u'v' diagram is the one shown.
  bool isUPrimeVPrimeShown() const;
  void showLuminanceLabel();
  void showWhitePointLabel();
  void hideLabels();
  void hideDiagramSelectorAndLuminance();
  void setProfileLoadedStyle();

 signals:
  void sgShoeSoleViewChanged(bool isUPrimeVPrime);

 private slots:
  void on_btnXYZ_toggled(bool isXYZ);
  void on_btnUPrimeVPrime_toggled(bool isUprimeVprime);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Marker {
    double first;
    double second;
    QColor colour;
  };
  QImage drawXyDiagram() const;
  QImage drawUvDiagram() const;

  Ui::ChromaticityWidget* ui;
  double _targetX = -1, _targetY = -1;
  double _targetU = -1, _targetV = -1;
  QColor _targetColor;
  double _achievedX = -1, _achievedY = -1;
  double _achievedU = -1, _achievedV = -1;
  QColor _achievedColor;
  bool _showAchieved = false;
  bool _showPrimaries = false;
  std::array<double, 6> _primaries{};
  QLabel* _xyLabel = nullptr;
  QLabel* _uvLabel = nullptr;
};
