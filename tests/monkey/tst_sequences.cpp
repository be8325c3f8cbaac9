// Sequences of fast keys and clicks that once crashed the program or left two
// screens up, and the rule behind them: no screen is destroyed while a modal
// loop it runs is still open, and a screen that has been left acts on nothing.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QtTest>

#include "DesignChains.h"
#include "Drive.h"
#include "Fault.h"
#include "FixedDialog.h"
#include "GlobalVar.h"
#include "RoadKit.h"
#include "Screens.h"
#include "TestSupport.h"

using namespace korvan;
using namespace korvan::test;

namespace {

QWidget* openScreen(const char* name)
{
    QWidget* w = transition(nullptr, name);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("%s did not become active", name);
    return w;
}

QPushButton* buttonOf(QWidget* window, const char* name)
{
    return window ? window->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

// The typical analysis conditions in a fresh record.
void conditions()
{
    test::freshRecord();
    test::enterConditions(globalVar());
}

// A design whose packing screen's Next faults with every value accepted:
// with an efficiency of 100 % the packing depth divides by zero.
void faultingDesign()
{
    test::freshRecord();
    Global_Var& g = globalVar();
    test::enterConditions(g);
    g.Q = 1000.0 / 3600;
    g.fQ = 0.9;
    runDesignConditions(g);
    g.Rec = 0.1;
    g.ns = 1;
    g.NSat = 2;
    g.L1 = 10, g.L2 = 20, g.L3 = 30;
    test::enterPacking(g);
}

} // namespace

class SequenceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void acceleratorThenModalDialog_data();
    void acceleratorThenModalDialog();
    void twoAcceleratorsTogether_data();
    void twoAcceleratorsTogether();
    void leftInsideItsOwnModalLoop_data();
    void leftInsideItsOwnModalLoop();
    void leftScreenActsOnNothing();
    void acceleratorFromAnyWidget_data();
    void acceleratorFromAnyWidget();
    void acceleratorOfAnyButton();

private:
    QWidget* m_start = nullptr;
};

void SequenceTest::initTestCase() { m_start = setUpProgram(); }

void SequenceTest::init()
{
    globalVar() = Global_Var{};
    clearRecords();
    m_start->hide();
}

void SequenceTest::cleanup()
{
    // The start screen lasts the whole run; everything else must be gone.
    closeAllScreens({m_start});
    QStringList leaked;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_start)
            leaked << w->objectName() + QLatin1Char('/') + QLatin1String(w->metaObject()->className());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_start)
            delete w;
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join(QLatin1String(", "))));
}

// An accelerator, and at once a click on the button where a modal dialog of
// the screen opens: the accelerator acts at once, so the click reaches the
// screen it led to, and no screen is torn down under an open dialog.
void SequenceTest::acceleratorThenModalDialog_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("faultingDesign");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("after");
    // Next on the packing screen of a design that faults: its fault box opens.
    QTest::addRow("fault box") << "D_RecnsL2Form" << true << "NextButton" << "D_RecnsL1Form";
    QTest::addRow("print preview") << "A_Rep1Form" << false << "PreviewButton" << "A_EndForm";
}

void SequenceTest::acceleratorThenModalDialog()
{
    QFETCH(QString, screen);
    QFETCH(bool, faultingDesign);
    QFETCH(QString, button);
    QFETCH(QString, after);
    if (faultingDesign)
        ::faultingDesign();
    else
        conditions();
    QPointer<QWidget> s = openScreen(screen.toLatin1().constData());

    QTest::keyClick(s, Qt::Key_B, Qt::AltModifier);
    // Whatever is up now, the user clicks where the button was; its dialog,
    // if one opens, stays well past the time a delayed click would take.
    rejectModalAfter(400);
    const QList<QWidget*> up = visibleScreens();
    const QString upAfterKey = names(up);
    if (!up.isEmpty())
        if (QPushButton* b = buttonOf(up.front(), button.toLatin1().constData()))
            QTest::mouseClick(b, Qt::LeftButton);
    QTest::qWait(500);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(visibleScreens().size() == 1, qPrintable(names(visibleScreens())));
    QVERIFY(s.isNull());
    // The accelerator had acted before the click.
    QCOMPARE(upAfterKey, after);
}

// Two accelerators pressed together: the first leads away, the second acts
// on the screen that is then up, or on nothing; never on the screen left.
void SequenceTest::twoAcceleratorsTogether_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // The first key's screen, or the one the second key leads to from there.
    QTest::addColumn<QStringList>("after");
    QTest::addRow("Alt+N, Alt+B") << "A_MaxAirSol2Form" << int(Qt::Key_N) << int(Qt::Key_B)
                                  << QStringList{"A_AirSup1Form", "A_MaxAirSol2Form"};
    QTest::addRow("Alt+B, Alt+N") << "A_MaxAirSol2Form" << int(Qt::Key_B) << int(Qt::Key_N)
                                  << QStringList{"A_MaxAirSol1Form", "A_MaxAirSol2Form"};
}

void SequenceTest::twoAcceleratorsTogether()
{
    QFETCH(QString, screen);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, after);
    conditions();
    QPointer<QWidget> s = openScreen(screen.toLatin1().constData());
    // Both keys reach the screen before the window system has told anyone
    // which window is active now.
    QTest::keyClick(s, Qt::Key(first), Qt::AltModifier);
    if (s)
        QTest::keyClick(s, Qt::Key(second), Qt::AltModifier);
    QTest::qWait(300);
    const QList<QWidget*> up = visibleScreens();
    QVERIFY2(up.size() == 1, qPrintable(names(up)));
    QVERIFY2(after.contains(up.front()->objectName()), qPrintable(up.front()->objectName()));
    QCOMPARE(korvan::screen(up.front()->objectName().toLatin1().constData()), up.front());
    QVERIFY(s.isNull());
}

// Whatever leaves a screen while a modal dialog of its own is open, the
// screen lasts until that dialog's loop has returned, and goes after it.
void SequenceTest::leftInsideItsOwnModalLoop_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    QTest::addRow("fault box") << "D_RecnsL2Form" << "NextButton" << "D_RecnsL1Form";
    QTest::addRow("print preview") << "A_Rep1Form" << "PreviewButton" << "A_EndForm";
}

void SequenceTest::leftInsideItsOwnModalLoop()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    QFETCH(QString, target);
    faultingDesign();
    QPointer<QWidget> s = openScreen(screen.toLatin1().constData());
    bool aliveInLoop = false;
    bool left = false;
    QTimer inside;
    inside.setInterval(20);
    connect(&inside, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (!left) {
            left = true;
            transition(s, target.toLatin1().constData());
            // Deferred deletes that a loop delivers: the screen's own dialog
            // loop must not be the one to destroy it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            aliveInLoop = !s.isNull();
            return;
        }
        inside.stop();
        qobject_cast<QDialog*>(modal)->reject();
    });
    inside.start();
    buttonOf(s, button.toLatin1().constData())->click();
    inside.stop();
    QVERIFY(left);
    QVERIFY(aliveInLoop);
    QTRY_VERIFY(s.isNull());
    QCOMPARE(visibleScreens().size(), 1);
    QCOMPARE(visibleScreens().front()->objectName(), target);
}

// A screen that has been left, but not yet destroyed, takes no click, key
// or accelerator.
void SequenceTest::leftScreenActsOnNothing()
{
    faultingDesign();
    QPointer<QWidget> s = openScreen("D_RecnsL2Form");
    QPointer<QWidget> next;
    QTimer inside;
    inside.setInterval(20);
    connect(&inside, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        inside.stop();
        // Left while its fault box is up: it lasts until the box closes.
        next = transition(s, "DesAnaForm");
        clearRecords();
        QTest::mouseClick(buttonOf(s, "HelpButton"), Qt::LeftButton);
        QTest::keyClick(buttonOf(s, "BackButton"), Qt::Key_Space);
        QTest::keyClick(s, Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(s, Qt::Key_H, Qt::AltModifier);
        QVERIFY(helpTopics().isEmpty());
        QCOMPARE(korvan::screen("DesAnaForm"), next.data());
        qobject_cast<QDialog*>(modal)->reject();
    });
    inside.start();
    buttonOf(s, "NextButton")->click();
    inside.stop();
    QVERIFY(next);
    QTRY_VERIFY(s.isNull());
    QCOMPARE(visibleScreens(), QList<QWidget*>{next.data()});
}

// The monkey's accelerator reaches the window as a user's key does, from an
// edit, a radio item or a button, also before the window system has said
// that the window just shown is the active one.
void SequenceTest::acceleratorFromAnyWidget_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("after");
    QTest::addRow("edit") << "A_MaxAirSol1Form" << "TempIn" << "A_MaxAirSol2Form";
    QTest::addRow("button") << "A_MaxAirSol1Form" << "BackButton" << "A_MaxAirSol2Form";
    QTest::addRow("radio item") << "DesAnaForm" << "RadioGroup1" << "D_MaxAirSol1Form";
    QTest::addRow("end screen's radio item") << "A_EndForm" << "RadioGroup1" << "A_Rep1Form";
}

void SequenceTest::acceleratorFromAnyWidget()
{
    QFETCH(QString, screen);
    QFETCH(QString, focus);
    QFETCH(QString, after);
    conditions();
    QPointer<QWidget> s = transition(nullptr, screen.toLatin1().constData());
    s->activateWindow();
    // A radio group hands the focus to its selected item.
    s->findChild<QWidget*>(focus)->setFocus();
    QVERIFY(s->focusWidget());
    QCOMPARE(qobject_cast<QPushButton*>(s->focusWidget()) != nullptr, focus == QLatin1String("BackButton"));
    pressAccelerator(s, u'N');
    QCOMPARE(names(visibleScreens()), after);
    QTRY_VERIFY(s.isNull());
}

// A button the screen gains is pressed by its accelerator with no word of
// it in the monkey: the accelerators are found on the window.
void SequenceTest::acceleratorOfAnyButton()
{
    conditions();
    QPointer<QWidget> s = openScreen("A_MaxAirSol1Form");
    QPushButton* extra = static_cast<FixedDialog*>(s.data())->addButton(
        "CheckButton", QStringLiteral("Chec&k"), 376, 296, Glyph::None);
    extra->show();
    int pressed = 0;
    connect(extra, &QPushButton::clicked, this, [&pressed] { ++pressed; });
    QStringList found;
    for (const auto& [letter, button] : accelerators(s))
        found << QString(letter) + QLatin1Char('=') + button->objectName();
    found.sort();
    QCOMPARE(found, (QStringList{"B=BackButton", "H=HelpButton", "K=CheckButton", "N=NextButton",
                                 "Q=QuitButton"}));
    s->findChild<QWidget*>(QStringLiteral("PaIn"))->setFocus();
    pressAccelerator(s, u'K');
    QCOMPARE(pressed, 1);
    QCOMPARE(names(visibleScreens()), QStringLiteral("A_MaxAirSol1Form"));
}

QTEST_MAIN(SequenceTest)
#include "tst_sequences.moc"
