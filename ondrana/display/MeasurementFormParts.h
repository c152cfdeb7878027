#pragma once
// The building blocks of the measurement pages' forms written in code:
// a named label, a named row with its layout, a named separator line.

#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace measurementform {

QLabel* label(const char* name, const QString& text, QWidget* parent);
// A row without margins; its layout comes back in `layout`.
QWidget* row(const char* name, QWidget* parent, QHBoxLayout*& layout);
// A horizontal sunken line with the "imageline" look.
QFrame* separator(const char* name, QWidget* parent);

}  // namespace measurementform
