#pragma once
// The scanning table's instruction page: a chart placed on the table, with
// its reflection below, and the line that asks the user to press Measure.

#include <QPixmap>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class ReflectionContainerWidget;

// The page's form, built in code with the object names the style sheet knows.
struct QeTarvoInstructionForm {
  void setupUi(QWidget* form);
  void retranslateUi(QWidget* form);

  QVBoxLayout* verticalLayout_2 = nullptr;
  QWidget* mainWidget = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QVBoxLayout* verticalLayout_6 = nullptr;
  QWidget* widget = nullptr;
  QVBoxLayout* verticalLayout_3 = nullptr;
  ReflectionContainerWidget* QeTarvoMeasureReflWidget = nullptr;
  QLabel* secondDisplayInstructionsLabel = nullptr;
};

class QeTarvoInstructions : public QWidget {
 public:
  explicit QeTarvoInstructions(QWidget* parent = nullptr);

  // The smallest picture area; a smaller content area is replaced whole.
  static QSize pictureSizeFor(const QSize& contentSize);

  QeTarvoInstructionForm& form() { return ui_; }
  const QPixmap& picture() const { return picture_; }
  const QPixmap& scaledPicture() const { return scaledPicture_; }
  QLabel* pictureLabel() const { return pictureLabel_; }
  // The picture scaled into the container's content area, the reflection
  // repainted.
  void rescalePicture();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QeTarvoInstructionForm ui_;
  QPixmap picture_;
  QPixmap scaledPicture_;
  QLabel* pictureLabel_ = nullptr;
};
