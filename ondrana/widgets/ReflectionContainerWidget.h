#pragma once
// The frame in which pages place their main content, with a strip below it
// that can paint a faded mirror image of a source widget.

#include <QWidget>

class QHBoxLayout;

class ReflectionWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ReflectionWidget(QWidget* parent = nullptr);

  // Remembers the source (not owned) and repaints at once.
  void setSourceWidget(QWidget* source);
  QWidget* sourceWidget() const { return source_; }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* source_ = nullptr;
};

class ReflectionContainerWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ReflectionContainerWidget(QWidget* parent = nullptr);

  // Puts the widget into the content area in place of the first item there;
  // the earlier widget is neither deleted nor hidden.
  void setContentWidget(QWidget* widget);
  QWidget* contentWidget() const { return content_; }
  // The current size of the content area.
  virtual QSize contentSize();
  // Repaints the reflection strip at once.
  virtual void updateReflection();

  QSize contentAreaSize() { return contentSize(); }
  void repaintReflection() { updateReflection(); }
  void refreshReflection() { updateReflection(); }

  QWidget* mainWidget() const { return mainWidget_; }
  ReflectionWidget* reflectionWidget() const { return reflection_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* content_ = nullptr;
  QWidget* mainWidget_ = nullptr;
  QHBoxLayout* contentLayout_ = nullptr;
  ReflectionWidget* reflection_ = nullptr;
};
