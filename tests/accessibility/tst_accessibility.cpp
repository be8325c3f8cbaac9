// What a screen reader finds on every screen of the program: each edit that
// takes typing has a caption label as buddy, no control that takes the focus
// is without a name, nor is a group of choices; a refusal is announced and
// describes the field refused; and the windows beside the wizard are
// windows, each named by its title.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include "Accessibility.h"
#include "CaseFile.h"
#include "CheckButton.h"
#include "DesAna.h"
#include "DesignCheckWindow.h"
#include "PlantButton.h"
#include "PlantWindow.h"
#include "Explorer.h"
#include "ExplorerChartView.h"
#include "ExplorerWindow.h"
#include "HelpViewer.h"
#include "RoadKit.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"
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

// The groups of choices a reader could not name: without a caption, and
// without a name of their own.
QStringList namelessGroups(QWidget* screen)
{
    QStringList missing;
    for (QGroupBox* g : screen->findChildren<QGroupBox*>())
        if (!g->isHidden() && g->title().isEmpty() && accessibleName(g).isEmpty())
            missing << g->objectName();
    return missing;
}

// The messages announced to screen readers, by their label's name.
QStringList& alerts()
{
    static QStringList announced;
    return announced;
}

void recordAlert(QLabel* label) { alerts() << label->objectName(); }

QString description(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Description) : QString();
}

} // namespace

class AccessibilityTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setUpRoads();
        QAccessible::setActive(true);
    }

    void cleanup()
    {
        setAnnouncer(nullptr);
        ScreenSuite::cleanup();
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
        for (const QString& g : namelessGroups(s))
            problems << QStringLiteral("group without a name: ") + g;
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

    // The choices of the design-or-analysis screen are named by the question
    // above them.
    void choiceGroupTakesTheQuestionAsName()
    {
        QWidget* s = transition(nullptr, "DesAnaForm");
        QVERIFY(QTest::qWaitForWindowExposed(s));
        QCOMPARE(accessibleName(s->findChild<QGroupBox*>(QStringLiteral("RadioGroup1"))),
                 QStringLiteral("Choose one of the applications below"));
    }

    // A refused value: its message is announced as it appears and is the
    // refused field's description, not that of the fields sharing its label,
    // until the screen clears its messages.
    void refusalIsAnnouncedAndDescribesTheField_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::newRow("temperature") << "A_MaxAirSol1Form" << "TempIn" << "150" << "LabelErrorTC"
                                     << "Temperature must lie between 0 and 100C";
        QTest::newRow("second of three cases") << "D_RecnsL1Form" << "L2In" << "0" << "LabelErrorL"
                                               << "The hydraulic loading should lie between 0 and 50 "
                                                  "kg/m2s. At higher loadings, flooding may occur.";
        QTest::newRow("message in three lines") << "A_Measns1Form" << "DOIn" << "0" << "LabelError1"
                                                << "The DO concentration must be equal or greater than the "
                                                   "maximum solubility of oxygen at atmospheric conditions";
    }
    void refusalIsAnnouncedAndDescribesTheField()
    {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QString, message);
        test::freshRecord();
        test::enterConditions(globalVar());
        WizardScreen* s = test::open(qPrintable(screen));
        QVERIFY(s);
        setAnnouncer(recordAlert);
        alerts().clear();
        test::typeInto(s, qPrintable(field), typed);

        QCOMPARE(alerts().value(0), label);
        QCOMPARE(description(s->edit(qPrintable(field))), message);
        for (QLineEdit* other : s->findChildren<QLineEdit*>())
            if (other->objectName() != field)
                QVERIFY2(description(other).isEmpty(), qPrintable(other->objectName()));

        // Refused again, announced again.
        alerts().clear();
        s->runInputCheck(qPrintable(field));
        QCOMPARE(alerts().value(0), label);

        s->clearErrors();
        QVERIFY(description(s->edit(qPrintable(field))).isEmpty());
    }

    // A message the screen writes of its own (no agreement with the
    // readings) is about no field: the refusal it replaces no longer
    // describes the field.
    void aScreensOwnMessageDescribesNoField()
    {
        test::freshRecord();
        test::enterConditions(globalVar());
        WizardScreen* s = test::open("A_Measns1Form");
        QVERIFY(s);
        test::typeInto(s, "DOIn", QStringLiteral("0"));
        QVERIFY(!description(s->edit("DOIn")).isEmpty());
        for (const char* label : {"LabelError1", "LabelError2", "LabelError3"})
            s->setError(label, QStringLiteral("No saturator efficiency agrees"));
        QVERIFY(description(s->edit("DOIn")).isEmpty());
    }

    // The design check, the plant figures, the explorer and the help are
    // windows to a screen reader, named by their titles; every control of
    // the design check, the plant figures and the explorer that takes the
    // focus has a name, and the explorer's plot says what it shows.
    void windowsBesideTheWizardAreWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("design check") << "design check" << "Design check";
        QTest::newRow("explorer") << "explorer" << "Explore";
        QTest::newRow("plant figures") << "plant figures" << "Plant figures";
        QTest::newRow("help") << "help" << QString();
    }
    void windowsBesideTheWizardAreWindows()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        test::freshRecord();
        QWidget* w = nullptr;
        if (window == QLatin1String("design check"))
            w = openDesignCheck(Road::Analysis);
        else if (window == QLatin1String("plant figures"))
            w = openPlantWindow(Road::Analysis);
        else if (window == QLatin1String("explorer"))
            w = showExplorer(templateCase(RunType::design(PathCode::RecZL)), QStringLiteral("Template"), nullptr);
        else {
            auto* viewer = new HelpViewer;
            viewer->setAttribute(Qt::WA_DeleteOnClose);
            viewer->show();
            w = viewer;
            name = viewer->windowTitle();
        }
        QVERIFY(w && QTest::qWaitForWindowExposed(w));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        QVERIFY(!name.isEmpty());
        QCOMPARE(accessibleName(w), name);
        // (A list's pop-up is a window of its own, a spin box speaks for its
        // edit, and a plot's drawing area hands the focus to the plot.)
        QStringList missing;
        for (QWidget* c : window == QLatin1String("help") ? QList<QWidget*>() : w->findChildren<QWidget*>())
            if (c->isVisibleTo(w) && c->window() == w && c->focusPolicy() != Qt::NoFocus &&
                !qobject_cast<QAbstractSpinBox*>(c->parentWidget()) && !c->focusProxy() &&
                accessibleName(c).isEmpty())
                missing << QStringLiteral("%1 (%2 in %3)").arg(c->objectName(), QString::fromLatin1(c->metaObject()->className()), c->parentWidget()->objectName());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
        // A control inside stays what it is.
        for (QWidget* child : w->findChildren<QPushButton*>())
            QCOMPARE(QAccessible::queryAccessibleInterface(child)->role(), QAccessible::Button);
        if (auto* explorer = qobject_cast<ExplorerWindow*>(w)) {
            explorer->sweep(QStringLiteral("temperature_C"), 5, 35, 6, PlotId::Efficiency);
            QWidget* plot = explorer->chartView();
            QCOMPARE(accessibleName(plot), QStringLiteral("Plot of Saturator efficiency [%] over Temperature [oC]"));
            QVERIFY2(description(plot).contains(QStringLiteral("Worst point: ")), qPrintable(description(plot)));
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
