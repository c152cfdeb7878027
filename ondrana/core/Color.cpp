/*
 * Keeps a list of ColorValue pointers that the colour deletes itself, in the order they were
 * added, with the front one serving as the default. Copies go through ColorValue's factory instead
 * of sharing pointers. Lookups scan from the front, so of two values with one colour space the
 * earlier is found.
 */
#include "core/Color.h"

#include "core/ValueErrorLog.h"

#include <algorithm>

namespace KvCT {

namespace {

// Handed out for a colour without values; shared by the whole program.
QColor& sharedWhite() {
  static QColor white(255, 255, 255, 255);
  return white;
}

}  // namespace

Color::Color() = default;

Color::Color(const Color& other) { appendCopiesOf(other); }

Color::~Color() { releaseAllColors(); }

void Color::init() {}

void Color::appendCopiesOf(const Color& other) {
  // Copies first: the other colour may be this one.
  std::vector<ColorValue*> copies;
  copies.reserve(other._colorValues.size());
  for (const ColorValue* value : other._colorValues) {
    if (ColorValue* made = ColorValue::colorValueFactory(value))
      copies.push_back(made);
  }
  _colorValues.insert(_colorValues.end(), copies.begin(), copies.end());
}

void Color::copy(const Color& other) { appendCopiesOf(other); }

// Without the self check, the release would delete the very values about to be copied.
Color& Color::operator=(const Color& other) {
  if (&other == this)
    return *this;
  releaseAllColors();
  appendCopiesOf(other);
  return *this;
}

// The copy is made before setColorValue deletes the old value, so a value this colour already
// holds may be passed. Null leaves the colour unchanged.
Color& Color::operator=(const ColorValue* value) {
  if (!value)
    return *this;
  if (ColorValue* made = ColorValue::colorValueFactory(value))
    setColorValue(made);
  return *this;
}

bool Color::addColorValue(ColorValue* value) {
  if (!value)
    return false;
  _colorValues.push_back(value);
  return true;
}

// A replacement keeps its place in the list, so a new front value stays the default. Setting a
// pointer already held there must not delete it, hence the comparison before the delete.
bool Color::setColorValue(ColorValue* value) {
  if (!value)
    return false;
  auto same = std::find_if(_colorValues.begin(), _colorValues.end(),
                           [value](const ColorValue* held) { return held->colorSpace() == value->colorSpace(); });
  if (same == _colorValues.end()) {
    _colorValues.push_back(value);
    return true;
  }
  if (*same != value) {
    delete *same;
    *same = value;
  }
  return true;
}

// On a miss value is left untouched, whereas the overload without a colour space sets it to null.
bool Color::colorValue(KvColorSpace colorSpace, ColorValue*& value) const {
  for (ColorValue* held : _colorValues) {
    if (held->colorSpace() == colorSpace) {
      value = held;
      return true;
    }
  }
  return false;
}

bool Color::colorValue(ColorValue*& value) const {
  value = _colorValues.empty() ? nullptr : _colorValues.front();
  return value != nullptr;
}

QColor& Color::displayRGB(KvColorSpace colorSpace, int screen) {
  if (_colorValues.empty()) {
    KVCT_VALUE_ERROR(QStringLiteral("Color::displayRGB(): No color values."));
    return sharedWhite();
  }
  ColorValue* value = nullptr;
  if (!colorValue(colorSpace, value))
    value = _colorValues.front();
  return value->displayRGB(screen);
}

void Color::clearRGB() {
  for (ColorValue* value : _colorValues)
    value->clearRGB();
}

void Color::setParentPatch(Patch* patch) {
  for (ColorValue* value : _colorValues)
    value->setParentPatch(patch);
}

void Color::releaseAllColors() {
  for (ColorValue* value : _colorValues)
    delete value;
  _colorValues.clear();
}

}  // namespace KvCT
