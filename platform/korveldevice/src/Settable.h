#pragma once
// Which attributes an instrument lets a program set, and to what.

#include <string>

namespace kv {

enum class InstrumentKind { Handheld, Table, Reader, Colorimeter, Compact };

// Whether an instrument of the kind and generation takes the value for the
// key (matched without regard to case). On success canonical holds the key
// as the instrument spells it.
bool acceptsSetting(InstrumentKind kind, int generation, const std::string& key, const std::string& value,
                    std::string& canonical);

// Keys that start an action of the instrument instead of being kept.
bool isActionSetting(const std::string& canonicalKey);

} // namespace kv
