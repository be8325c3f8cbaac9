// The base of a suite of tests on screens and windows: what it does around
// each of its tests.  Qt Test calls the base's init() and cleanup() where a
// suite has none of its own; a suite with its own calls them from there.
#pragma once

#include <QObject>

namespace korvan::test {

class ScreenSuite : public QObject {
    Q_OBJECT

protected slots:
    // Before each test: nothing recorded of the fault box, the help viewer
    // or the end of the program.
    void init();
    // After each test: every screen left, and no window left behind.
    void cleanup();

protected:
    // Fails the test where a window is still alive, naming it, and destroys
    // it, so that the tests after it do not fail too.
    void checkNoWindowLeft();
};

} // namespace korvan::test
