#pragma once
// Where each colour a stream hands out belongs, by the links of the file's
// own objects rather than by their order in the document: the suite's
// writers name every object of a colour group after the group with its
// number ("Target6", "M2_Measurement6"), the number of its patch or of its
// reading among the condition's, and give it an Id of its own; the main
// program's writer, and others, tag it with its patch's place too (the
// tag collection "Location": "SampleID", "Page", "Row", "Column").

#include "core/Patch.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace cxflinks {

// Puts `colors` (the engine's handles for the objects of `group`, in the
// order of the document) in the order of their objects' numbers, by their
// names or, where the objects are named otherwise, by their SampleID tags.
// Empty when every colour has its place; otherwise the damage, naming the
// objects: a colour of another group's object (a reading whose condition is
// not that of its group), two objects claiming one number or sharing an Id,
// an object that neither its name nor its tag places among others that are.
// Colours of a file that numbers none of its objects so stay in its order.
// The numbers of the objects' names each name one of `places` patches
// (numbered from 1; -1: as many as the group has objects), none twice: a
// number that names none refuses the file too.
QString placeByLinks(std::vector<int64_t>& colors, const QString& group, int places = -1);

// The patches the readings of `group` lie on by their SampleID tags, where
// every reading and every patch (its target) carries one and no two patches
// share one; empty where they do not, or on damage. `damage` then names a
// reading whose SampleID no target has, two readings of one patch, or a
// reading whose place tags contradict its target's.
QList<int> placesBySampleIds(const std::vector<int64_t>& readings, const QList<KvCT::Patch>& patches,
                             const QString& group, QString& damage);

// The objects of `group` the stream's document holds, those without a colour
// among them (the main program's blank patches): the patches the group's
// numbers can name. 0 for a group it does not hold.
int objectCount(int64_t stream, const QString& group);

// What the objects of `group` in the document `text` show that the engine,
// which hands out only the colours of a group's condition, does not: two of
// them, those without a reading among them, on one patch by their SampleID
// tags (a reading moved onto a patch that holds its own object), or one
// that holds colour values yet is none of `readings` (the names of the
// objects read; values of another condition, or of none, in a reading's
// object). Empty when neither.
QString groupObjectsDamage(const QString& text, const QString& group, const QStringList& readings);

// Whether every colour's object carries a SampleID tag.
bool everyTagged(const std::vector<int64_t>& colors);

// The names of the objects the colours were read from, in their order.
QStringList objectNames(const std::vector<int64_t>& colors);

// The patches the readings of `group` lie on by their names, where the file
// neither numbers nor tags them and each is named as one of `targets` (the
// names of the patches' targets, in the patches' order, each its own);
// empty otherwise, or on damage. `damage` then names a reading named as no
// target, among others that are, or two readings named as one.
// `targets` is asked only for readings the file neither numbers nor tags.
QList<int> placesByTargetNames(const std::vector<int64_t>& readings, const std::function<QStringList()>& targets,
                               const QString& group, QString& damage);

}  // namespace cxflinks
