#pragma once
// The RGB primaries row of the display options page: the colour space whose
// primaries the display profile emulates, or custom red, green and blue
// primaries typed as CIE 1931 x, y or as CIE 1976 u', v'. The last choice and
// the last custom values live in the workflow settings: restored at every
// show, written back at every hide. sgUseCustomColorSpace tells the page
// whether a custom colour space is in force.

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class RGBPrimaries;
class TobrenStyleSliderWidget;

class RGBPrimariesWidget : public QWidget {
  Q_OBJECT

 public:
  explicit RGBPrimariesWidget(QWidget* parent = nullptr);
  ~RGBPrimariesWidget() override;

  // The colour spaces the customisation offers, in key order; the item data
  // is the key.
  void fillColorSpaces();
  // Takes the key (and, for the custom keys, the six values) and shows its
  // page.
  void setPrimaries(const RGBPrimaries& primaries);
  // The chromaticity diagram switched between xy (7) and u'v' (8); any other
  // key hides the custom values and reports no custom colour space.
  void selectCustomKind(int key);
  // The custom primaries as x, y: false (outputs untouched) unless a custom
  // key is current and the u', v' values convert.
  bool redPrimary(double& x, double& y) const;
  bool greenPrimary(double& x, double& y) const;
  bool bluePrimary(double& x, double& y) const;
  // The same as u', v'.
  bool redPrimaryUv(double& u, double& v) const;
  bool greenPrimaryUv(double& u, double& v) const;
  bool bluePrimaryUv(double& u, double& v) const;
  // CIE 1931 x, y <-> CIE 1976 u', v'; false (outputs untouched) when the
  // denominator is 0.
  static bool xyToUv(double& u, double& v, double x, double y);
  static bool uvToXy(double& x, double& y, double u, double v);
  // The current colour-space key, -1 before the first choice.
  int colorSpaceKey() const { return currentKey_; }
  // Shows the custom page of the key (or hides the custom values) and
  // reports whether a custom colour space is in force.
  void showCustomPage(int key);

  // The form, built in code under the names the slots are bound by.
  struct Form {
    QPushButton* rgbPrimariesButton = nullptr;
    QComboBox* cbColorSpaces = nullptr;
    QStackedWidget* customPrimariesStackedWidget = nullptr;
    QWidget* xyPage = nullptr;
    QWidget* uvPrimePage = nullptr;
    QWidget* xyPrimariesWidget = nullptr;
    QWidget* uvPrimariesWidget = nullptr;
    QCheckBox* chkUseDefaultsXY = nullptr;
    QCheckBox* chkUseDefaultsUV = nullptr;
    // red x, red y, green x, green y, blue x, blue y; then the same in u', v'.
    TobrenStyleSliderWidget* xySliders[6] = {};
    TobrenStyleSliderWidget* uvSliders[6] = {};
    QLabel* xyLabels[7] = {};
    QLabel* uvLabels[7] = {};
    QFrame* line_5 = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
  };
  const Form& form() const { return *ui_; }

 signals:
  void sgUseCustomColorSpace(bool isCustom);

 private slots:
  void on_cbColorSpaces_activated(int index);
  void on_chkUseDefaultsXY_stateChanged(int state);
  void on_chkUseDefaultsUV_stateChanged(int state);
  void on_redxTss_dataChanged(float) { checkXyDefaults(); }
  void on_redyTss_dataChanged(float) { checkXyDefaults(); }
  void on_greenxTss_dataChanged(float) { checkXyDefaults(); }
  void on_greenyTss_dataChanged(float) { checkXyDefaults(); }
  void on_bluexTss_dataChanged(float) { checkXyDefaults(); }
  void on_blueyTss_dataChanged(float) { checkXyDefaults(); }
  void on_reduTss_dataChanged(float) { checkUvDefaults(); }
  void on_redvTss_dataChanged(float) { checkUvDefaults(); }
  void on_greenuTss_dataChanged(float) { checkUvDefaults(); }
  void on_greenvTss_dataChanged(float) { checkUvDefaults(); }
  void on_blueuTss_dataChanged(float) { checkUvDefaults(); }
  void on_bluevTss_dataChanged(float) { checkUvDefaults(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Ticks the box when all six sliders sit within 0.001 of the defaults,
  // else unticks it; then reports a custom colour space.
  void checkXyDefaults();
  void checkUvDefaults();
  bool primary(int index, double& x, double& y) const;
  bool primaryUv(int index, double& u, double& v) const;

  std::unique_ptr<Form> ui_;
  int currentKey_ = -1;
};
