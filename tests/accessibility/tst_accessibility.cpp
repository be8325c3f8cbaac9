// What a screen reader finds on every screen of the program: each edit that
// takes typing has a caption label as buddy, and no control that takes the
// focus is without a name.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include "DesAna.h"
#include "RoadKit.h"
#include "Screens.h"
#include "TestSupport.h"
#include "start.h"

using namespace korvan;

namespace {

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// The focusable controls of a screen that a reader could not name.
QStringList nameless(QWidget* screen)
{
    QStringList missing;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (!w->isHidden() && w->focusPolicy() != Qt::NoFocus && !w->isWindow() &&
            accessibleName(w).isEmpty())
            missing << QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    return missing;
}

// The edits that take typing and are no label's buddy.  Of several edits on
// one row (the three cases of a design), the first is the row label's buddy
// and the others are named after that label and their case.
QStringList unlabelledEdits(QWidget* screen)
{
    const QList<QLabel*> labels = screen->findChildren<QLabel*>();
    auto buddyLabel = [&](const QLineEdit* e) -> QLabel* {
        for (QLabel* l : labels)
            if (l->buddy() == e)
                return l;
        return nullptr;
    };
    QStringList missing;
    for (QLineEdit* e : screen->findChildren<QLineEdit*>()) {
        if (e->isHidden() || e->isReadOnly() || buddyLabel(e))
            continue;
        bool namedByRow = false;
        for (QLineEdit* first : screen->findChildren<QLineEdit*>())
            if (QLabel* l = buddyLabel(first); l && first->y() == e->y() && first->x() < e->x()) {
                QString caption = l->text().simplified();
                if (caption.endsWith(QLatin1Char(':')))
                    caption.chop(1);
                namedByRow = accessibleName(e).startsWith(caption + QLatin1String(", Case "));
            }
        if (!namedByRow)
            missing << e->objectName();
    }
    return missing;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setUpRoads();
        QAccessible::setActive(true);
    }

    void cleanup()
    {
        test::closeAllScreens();
        const QStringList leaked = test::leakedWindows();
        QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join(QLatin1String(", "))));
    }

    void everyScreenNamesItsControls_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList names = registeredScreens();
        QVERIFY(names.contains(QStringLiteral("DesAnaForm")));
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyScreenNamesItsControls()
    {
        QFETCH(QString, name);
        QWidget* s = transition(nullptr, name.toLatin1().constData());
        QVERIFY(QTest::qWaitForWindowExposed(s));
        QStringList problems;
        for (const QString& e : unlabelledEdits(s))
            problems << QStringLiteral("no row label: ") + e;
        for (const QString& c : nameless(s))
            problems << QStringLiteral("no name: ") + c;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("\n  "))));
    }

    // The label left of an edit is its buddy, and the edit is announced by
    // the label's caption; a cell of a table also by its column's head.
    void rowLabelIsTheEditsBuddy()
    {
        QWidget* s = transition(nullptr, "A_Rep1Form");
        QVERIFY(QTest::qWaitForWindowExposed(s));
        auto* label = s->findChild<QLabel*>(QStringLiteral("Label3"));
        auto* edit = s->findChild<QLineEdit*>(QStringLiteral("ProjNo"));
        QVERIFY(label && edit);
        QCOMPARE(label->buddy(), edit);
        QCOMPARE(accessibleName(edit), QStringLiteral("Project No."));

        QWidget* table = transition(nullptr, "A_MaxAirSol2Form");
        QVERIFY(QTest::qWaitForWindowExposed(table));
        auto* nitrogen = table->findChild<QLineEdit*>(QStringLiteral("HNOut"));
        QVERIFY(nitrogen);
        QCOMPARE(accessibleName(nitrogen), QStringLiteral("Henry's constants [dimensionless], Nitrogen"));
    }

    // The start screen: its tab row, and the text boxes its tabs make when
    // they are first shown.
    void startScreenNamesItsControls()
    {
        TStartForm start;
        start.show();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        for (int i = 0; i < start.tabs()->count(); ++i) {
            start.tabs()->setCurrentIndex(i);
            const QStringList missing = nameless(&start);
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
        }
        auto* notice = start.findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
        QVERIFY(notice);
        QCOMPARE(accessibleName(notice), QStringLiteral("Notice"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
