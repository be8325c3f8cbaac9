#include "ScreenSuite.h"

#include <QStringList>
#include <QTest>

#include "TestSupport.h"

namespace korvan::test {

void ScreenSuite::init() { clearRecords(); }

void ScreenSuite::cleanup()
{
    closeAllScreens();
    checkNoWindowLeft();
}

void ScreenSuite::checkNoWindowLeft()
{
    const QStringList leaked = leakedWindows();
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join(QLatin1String(", "))));
}

} // namespace korvan::test
