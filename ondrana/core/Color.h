#pragma once
// One colour held in several colour spaces at once, each as a colour value
// the colour owns. Normally one value per colour space; a lookup by code
// finds the first.

#include "core/ColorValue.h"

#include <QColor>

#include <vector>

namespace KvCT {

class Color {
 public:
  Color();
  // Copies each value with the factory; a value it cannot copy is left out.
  Color(const Color& other);
  virtual ~Color();

  void init();
  // Appends copies of the other colour's values after the own ones.
  void copy(const Color& other);
  Color& operator=(const Color& other);
  // A copy of the value replaces the first value of its code, or is appended.
  Color& operator=(const ColorValue* value);

  // Both take ownership; none is refused.
  bool addColorValue(ColorValue* value);
  bool setColorValue(ColorValue* value);

  bool colorValue(KvColorSpace colorSpace, ColorValue*& value) const;
  bool colorValue(ColorValue*& value) const;
  // The values in the order they were added; they stay the colour's.
  const std::vector<ColorValue*>& colorValues() const { return _colorValues; }

  // The display colour of the first value of that code, else of the first.
  QColor& displayRGB(KvColorSpace colorSpace, int screen);
  void clearRGB();
  void setParentPatch(Patch* patch);
  void releaseAllColors();

 private:
  void appendCopiesOf(const Color& other);

  std::vector<ColorValue*> _colorValues;
};

}  // namespace KvCT
