#pragma once
// The makers of the main frame's pages and page models whose folders are
// built apart from the frame. Each folder registers a creator under the
// object's role: the name the frame gives the object (a member such as
// "_testChartView" or a process-wide pointer such as "gMeasurementModel").
// The frame calls the creator at that object's place in its construction
// order; a role without a creator leaves the page missing, which the frame
// logs once and the step switching treats as a step without a page.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class MainFrame;

namespace PageRegistry {

// Makes the object of one role. The frame passed in is under construction:
// the objects made before this role (its page() answers) exist, later ones
// do not. The returned object is owned by the frame from then on.
using Creator = std::function<QObject*(MainFrame* frame)>;

// Registers (or replaces) the creator of a role.
void registerCreator(const QString& role, Creator creator);
// Forgets the creator of a role; for tests.
void unregisterCreator(const QString& role);
// Forgets every creator; for tests.
void clearCreators();
bool hasCreator(const QString& role);
// The roles with a creator, in registration order.
QStringList roles();
// The creator's object, or null when the role has none.
QObject* create(const QString& role, MainFrame* frame);

} // namespace PageRegistry
