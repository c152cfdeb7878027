#include "MeasurementFormParts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace measurementform {

QLabel* label(const char* name, const QString& text, QWidget* parent) {
  auto* widget = new QLabel(text, parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QWidget* row(const char* name, QWidget* parent, QHBoxLayout*& layout) {
  auto* widget = new QWidget(parent);
  widget->setObjectName(QLatin1String(name));
  layout = new QHBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  return widget;
}

QFrame* separator(const char* name, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName(QLatin1String(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setStyleSheet(QStringLiteral("imageline"));
  return line;
}

}  // namespace measurementform
