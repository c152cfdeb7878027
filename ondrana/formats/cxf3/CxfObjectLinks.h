#pragma once
// Where each colour a stream hands out belongs, by the links of the file's
// own objects rather than by their order in the document: the writers name
// every object of a colour group after the group with its number
// ("Target6", "M2_Measurement6"), the number of its patch or of its reading
// among the condition's, and give it an Id of its own.

#include <QString>

#include <cstdint>
#include <vector>

namespace cxflinks {

// Puts `colors` (the engine's handles for the objects of `group`, in the
// order of the document) in the order of their objects' numbers. Empty when
// every colour has its place; otherwise the damage, naming the objects: a
// colour of another group's object (a reading whose condition is not that of
// its group), two objects claiming one number or sharing an Id, an object
// named unlike the group's others. Colours of a file that numbers none of
// its objects so stay in its order.
QString placeByNames(std::vector<int64_t>& colors, const QString& group);

}  // namespace cxflinks
