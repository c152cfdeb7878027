#include "core/CoreHooks.h"

namespace CoreHooks {

std::function<void(const QString& title, const QString& text)> warnOverActiveWindow;

} // namespace CoreHooks
