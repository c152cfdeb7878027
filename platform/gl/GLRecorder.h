#pragma once
// A call table that records every OpenGL and GLU call as one line of text
// ("Begin 4", "Color4f 1 0.501961 0 0.25"), so tests check the exact calls
// without a context.

#include "GLCalls.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace gamuttest {

class GLRecorder {
 public:
  GLRecorder();
  ~GLRecorder();
  GLRecorder(const GLRecorder&) = delete;
  GLRecorder& operator=(const GLRecorder&) = delete;

  QStringList calls() const;
  void clear();
  // The calls whose line starts with the prefix.
  QStringList matching(const QString& prefix) const;
  // The index of the first call equal to line at or after from; -1 for none.
  int indexOf(const QString& line, int from = 0) const;
  // Puts a marker line among the calls.
  void note(const QString& line);
};

}  // namespace gamuttest

namespace gamuttest {
// One recorded line: the name and its values as the recorder writes them.
QString call(const char* name, std::initializer_list<double> values = {});
}  // namespace gamuttest
