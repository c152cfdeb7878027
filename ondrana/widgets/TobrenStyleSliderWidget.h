#pragma once
// The numeric input of the settings pages: a slider, a down button, an entry
// field and an up button in one row over a float value between two limits,
// with a number of decimals. It can show a text per integer position
// instead, and can let its lowest position stand for the value 0.

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSlider;

class TobrenStyleSliderWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(float data READ data WRITE setData)
  Q_PROPERTY(float upperLimit READ upperLimit WRITE setUpperLimit)
  Q_PROPERTY(float lowerLimit READ lowerLimit WRITE setLowerLimit)
  Q_PROPERTY(int numDecimal READ numDecimal WRITE setNumDecimal)
  Q_PROPERTY(bool useZeroValueAsFirstValue READ useZeroValueAsFirstValue WRITE setUseZeroValueAsFirstValue)
  Q_PROPERTY(bool useText READ useText WRITE setUseText)

 public:
  explicit TobrenStyleSliderWidget(QWidget* parent = nullptr);

  // The value the pages read: 0 while the value sits at the lower limit and
  // the lowest position stands for 0, else the stored value.
  float data() const;
  // The value as held, within the limits.
  float storedValue() const { return data_; }
  void setData(float value);
  float upperLimit() const { return upperLimit_; }
  void setUpperLimit(float limit);
  float lowerLimit() const { return lowerLimit_; }
  void setLowerLimit(float limit);
  int numDecimal() const { return numDecimal_; }
  void setNumDecimal(int decimals);
  bool useZeroValueAsFirstValue() const { return useZeroValueAsFirstValue_; }
  void setUseZeroValueAsFirstValue(bool use);
  bool useText() const { return useText_; }
  // Shows texts of the text list; the field becomes read-only. No refresh.
  void setUseText(bool use);
  // The texts of positions 0, 1, 2 …; no refresh.
  void setTextValues(const QStringList& texts);
  QStringList textValues() const { return texts_; }
  // Names the widget and its parts name_slider, name_lineEdit,
  // name_buttonDown and name_buttonUp.
  void setObjectNames(const QString& name);

  QSlider* slider() const { return slider_; }
  QLineEdit* lineEdit() const { return lineEdit_; }
  QPushButton* upButton() const { return btnUp_; }
  QPushButton* downButton() const { return btnDown_; }

  // Shows v in the field: the text at index int(v) with texts, else the
  // number with the decimals in the system locale.
  virtual void showValue(float v);

 signals:
  // Every change the user makes, with the value the pages read.
  void dataChanged(float data);

 public slots:
  // Focus to the entry field, its text selected.
  void setFocus();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The wheel moves the slider only while the widget has the focus; else
  // it goes on to the page, which scrolls.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void on_btnUp_clicked();
  void on_btnDown_clicked();
  void on_horizontalSlider_actionTriggered(int action);
  void on_horizontalSlider_valueChanged(int value);
  void on_horizontalSlider_sliderReleased();
  void on_lineEdit_editingFinished();

 private:
  void refresh();
  void step(int direction);
  void userChanged();
  double factor() const;
  float fieldValue() const;
  bool atZeroPosition() const;

  float data_ = 50;
  float upperLimit_ = 100;
  float lowerLimit_ = 0;
  int numDecimal_ = 0;
  bool useZeroValueAsFirstValue_ = false;
  bool useText_ = false;
  QStringList texts_;
  bool stepActionPending_ = false;

  QHBoxLayout* layout_ = nullptr;
  QSlider* slider_ = nullptr;
  QPushButton* btnDown_ = nullptr;
  QLineEdit* lineEdit_ = nullptr;
  QPushButton* btnUp_ = nullptr;
};
