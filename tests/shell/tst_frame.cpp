// The wizard frame: transitions, Quit, Help and F1, the keys a dialog must
// not react to, input checks and floating-point faults in handlers.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QMessageBox>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QtTest>

#include "Checked.h"
#include "DesAna.h"
#include "Fault.h"
#include "GlobalVar.h"
#include "RadioGroup.h"
#include "RunState.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"
#include "start.h"

using namespace korvan;

namespace {

// Two edits bound to TC and Pa, both refusing values above 10; Next runs a
// step that divides by TC and so faults while TC is 0.
const QuantityDef first = {.id = QuantityId::TC, .name = "First", .key = "first",
                           .field = &Global_Var::TC, .typed = {5, 2}, .result = {},
                           .analysis = {.typed = true, .range = between(0, true, 10, true),
                                        .message = "First must lie between 0 and 10"},
                           .design = {}};
const QuantityDef second = {.id = QuantityId::Pa, .name = "Second", .key = "second",
                            .field = &Global_Var::Pa, .factor = 100, .typed = {5, 1}, .result = {},
                            .analysis = {.typed = true, .range = between(0, true, 10, true),
                                         .message = "Second must lie between 0 and 10"},
                            .design = {}};
const InputRow inputs[] = {
    {.name = "FirstIn", .quantity = &first, .x = 100, .y = 100, .maxLength = 4,
     .errorLabel = "LabelErrorFirst"},
    {.name = "SecondIn", .quantity = &second, .x = 100, .y = 140, .maxLength = 5,
     .errorLabel = "LabelErrorSecond"},
};
const ErrorRow errors[] = {{"LabelErrorFirst", 160, 100, 200, 26},
                           {"LabelErrorSecond", 160, 140, 200, 26}};
const char* const tabOrder[] = {"NextButton", "FirstIn", "SecondIn", "BackButton", "HelpButton",
                                "QuitButton"};
const ScreenDef testDef = {.objectName = "TestForm",
                           .caption = "Test",
                           .helpTopic = 60,
                           .errors = errors,
                           .inputs = inputs,
                           .tabOrder = tabOrder,
                           .firstFocus = "FirstIn"};

class TestForm : public WizardScreen {
public:
    TestForm() : WizardScreen(testDef) {}
    // Counted outside the screen, which is gone once Next has moved on.
    static inline int nexts = 0;
    bool stillReadable = false;

protected:
    void next() override
    {
        ++nexts;
        const Ext inverse = Ext(1) / Ext(record().TC);
        record().HO = toDouble(inverse);
        clearErrors();
        go("OtherForm");
        // The screen is gone from view but not yet destroyed.
        stillReadable = edit("FirstIn")->objectName() == QLatin1String("FirstIn");
    }
};

const ScreenDef otherDef = {.objectName = "OtherForm", .caption = "Other", .helpTopic = 240};
class OtherForm : public WizardScreen {
public:
    OtherForm() : WizardScreen(otherDef) {}
};

template <class T> T* find(QWidget* screen, const char* name)
{
    T* w = screen->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

} // namespace

class FrameTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setUpScreens();
        registerShellScreens();
        registerScreen("TestForm", []() -> QWidget* { return new TestForm; });
        registerScreen("OtherForm", []() -> QWidget* { return new OtherForm; });
    }

    void init()
    {
        globalVar() = Global_Var{};
        ScreenSuite::init();
        TestForm::nexts = 0;
        runState(Road::Analysis).startAfresh();
    }

    void transitionDestroysTheOldScreenAfterTheHandler()
    {
        auto* form = static_cast<TestForm*>(transition(nullptr, "TestForm"));
        QPointer<QWidget> old = form;
        QCOMPARE(screen("TestForm"), form);
        globalVar().TC = 4;
        find<QPushButton>(form, "NextButton")->click();
        QVERIFY(form->stillReadable);
        QVERIFY(old);                    // still alive: deletion waits for the loop
        QVERIFY(!old->isVisible());
        QCOMPARE(screen("TestForm"), nullptr);
        QVERIFY(screen("OtherForm") && screen("OtherForm")->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QCOMPARE(globalVar().HO, 0.25);
    }

    // However the event loop ended (Quit, or from outside with a screen
    // still current), the program's end frees every screen: the current one
    // and one left whose deferred delete no loop delivers.
    void endOfProgramFreesEveryScreen()
    {
        QPointer<QWidget> left = transition(nullptr, "TestForm");
        QPointer<QWidget> current = transition(left, "OtherForm");
        QVERIFY(left && current);
        freeScreens();
        QVERIFY(!left);
        QVERIFY(!current);
        QCOMPARE(screen("OtherForm"), nullptr);
    }

    // The fault box shows its message as text: a key or a file's name with
    // tags in it is no markup.
    void faultBoxShowsTextAsText()
    {
        setFaultReporter(nullptr);
        const QString message = QStringLiteral("<b>big</b><h1>KEY</h1>.json: <img src=\"x.png\">: unknown key");
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            format = box->textFormat();
            shown = box->text();
            box->accept();
        });
        reportFault(nullptr, message);
        test::setUpScreens();
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, faultBoxText(message));
        QVERIFY(shown.remove(QChar(0x2060)).contains(QStringLiteral("<b>big</b><h1>KEY</h1>")));
    }

    void faultInNextKeepsTheScreen()
    {
        auto* form = static_cast<TestForm*>(transition(nullptr, "TestForm"));
        find<QLabel>(form, "LabelErrorFirst")->setText(QStringLiteral("kept"));
        globalVar().HO = 7;
        find<QPushButton>(form, "NextButton")->click();
        QCOMPARE(test::faultMessages(), QStringList{QStringLiteral("Floating point division by zero.")});
        QCOMPARE(globalVar().HO, 7.0);                       // the faulting step stored nothing
        QCOMPARE(screen("TestForm"), form);
        QVERIFY(form->isVisible());
        QCOMPARE(find<QLabel>(form, "LabelErrorFirst")->text(), QStringLiteral("kept"));
    }

    void inputCheckStoresCopiesAndRefuses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("accepted") << "7.5" << 7.5 << false;
        QTest::newRow("refused but stored") << "15" << 15.0 << true;
        QTest::newRow("empty is 0") << "" << 0.0 << false;
        QTest::newRow("letters after a number") << "9ab" << 9.0 << false;
    }
    void inputCheckStoresCopiesAndRefuses()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(bool, refused);
        auto* form = transition(nullptr, "TestForm");
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* first = find<QLineEdit>(form, "FirstIn");
        QCOMPARE(first->text(), QStringLiteral(" 0.00"));   // shown from the record
        QTRY_VERIFY(first->hasFocus());
        first->clear();
        QTest::keyClicks(first, typed);
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(globalVar().TC, stored);
        // The text as typed goes to the report: the run state keeps it as
        // the value entered.
        const RunState& state = runState(Road::Analysis);
        QVERIFY(state.text(QuantityId::TC));
        QCOMPARE(QString::fromStdString(*state.text(QuantityId::TC)), typed);
        QCOMPARE(state.events().size(), std::size_t(1));
        QCOMPARE(state.events().back().kind, RunEvent::Kind::Entered);
        QCOMPARE(QString::fromStdString(state.events().back().text), typed);
        auto* error = find<QLabel>(form, "LabelErrorFirst");
        QCOMPARE(error->text(), refused ? QStringLiteral("First must lie between 0 and 10") : QString());
        QTRY_COMPARE(QApplication::focusWidget(),
                     refused ? static_cast<QWidget*>(first) : find<QWidget>(form, "SecondIn"));
        if (refused) {
            // A valid value afterwards leaves the message until Next clears it.
            first->selectAll();
            QTest::keyClicks(first, QStringLiteral("3"));
            QTest::keyClick(first, Qt::Key_Tab);
            QCOMPARE(globalVar().TC, 3.0);
            QCOMPARE(error->text(), QStringLiteral("First must lie between 0 and 10"));
            find<QPushButton>(form, "NextButton")->click();
            QVERIFY(screen("OtherForm"));
        }
    }

    void scaledFieldIsStoredDividedAndShownMultiplied()
    {
        globalVar().Pa = 0.085;
        auto* form = transition(nullptr, "TestForm");
        auto* second = find<QLineEdit>(form, "SecondIn");
        QCOMPARE(second->text(), QStringLiteral("  8.5"));
        second->setText(QStringLiteral("2.5"));
        static_cast<WizardScreen*>(form)->runInputCheck("SecondIn");
        QCOMPARE(globalVar().Pa, 0.025);
    }

    void twoRefusedFieldsDoNotThrowTheFocusBackAndForth()
    {
        auto* form = static_cast<WizardScreen*>(transition(nullptr, "TestForm"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* first = find<QLineEdit>(form, "FirstIn");
        auto* second = find<QLineEdit>(form, "SecondIn");
        second->setText(QStringLiteral("50"));
        first->setText(QStringLiteral("50"));
        QTRY_VERIFY(first->hasFocus());
        // Leave the refused first field for the refused second one, by Tab and
        // by a click, several times over.
        for (int round = 0; round < 3; ++round) {
            QTest::keyClick(first, Qt::Key_Tab);
            QTest::qWait(20);
            QTRY_VERIFY(first->hasFocus());
            QTest::mouseClick(second, Qt::LeftButton);
            QTest::qWait(20);
            QTRY_VERIFY(first->hasFocus());
        }
        // The focus has settled in the first field; the second was never
        // checked on the way through.
        QTest::qWait(50);
        QVERIFY(first->hasFocus());
        QCOMPARE(find<QLabel>(form, "LabelErrorSecond")->text(), QString());
        QCOMPARE(find<QLabel>(form, "LabelErrorFirst")->text(), QStringLiteral("First must lie between 0 and 10"));
        // The buttons still act: Help opens its topic.
        QTest::mouseClick(find<QPushButton>(form, "HelpButton"), Qt::LeftButton);
        QCOMPARE(test::helpTopics(), QList<int>{60});
    }

    void typedLengthBindsTypingOnly()
    {
        globalVar().TC = 150;
        auto* form = transition(nullptr, "TestForm");
        auto* first = find<QLineEdit>(form, "FirstIn");
        QCOMPARE(first->text(), QStringLiteral("150.00"));  // longer than the limit of 4
        first->setFocus();
        first->end(false);
        QTest::keyClick(first, Qt::Key_Backspace);
        QCOMPARE(first->text(), QStringLiteral("150.0"));   // shortening still works
        first->setSelection(0, 1);
        QTest::keyClick(first, Qt::Key_2);
        QCOMPARE(first->text(), QStringLiteral("150.0"));   // no typing over it while too long
        first->clear();
        QTest::keyClicks(first, QStringLiteral("123456"));
        QCOMPARE(first->text(), QStringLiteral("1234"));
    }

    void acceleratorLeavesTheFieldBeforeTheButtonActs()
    {
        auto* form = static_cast<TestForm*>(transition(nullptr, "TestForm"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* first = find<QLineEdit>(form, "FirstIn");
        QTRY_VERIFY(first->hasFocus());
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("8"));
        QTest::keyClick(form, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(TestForm::nexts, 1);
        QCOMPARE(globalVar().HO, 0.125);   // Next used the value just typed
    }

    void escapeAndEnterDoNotActOnTheScreen()
    {
        auto* form = static_cast<TestForm*>(transition(nullptr, "TestForm"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, Qt::Key_Escape);
        QVERIFY(form->isVisible());
        auto* first = find<QLineEdit>(form, "FirstIn");
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(form->nexts, 0);
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            QVERIFY(!b->isDefault());
            QVERIFY(!b->autoDefault());
        }
        // Enter on a focused button presses it.
        globalVar().TC = 2;
        auto* next = find<QPushButton>(form, "NextButton");
        next->setFocus();
        QTest::keyClick(next, Qt::Key_Return);
        QCOMPARE(TestForm::nexts, 1);
    }

    void f1OpensTheTopicOfTheFocusedControlOrItsAncestor_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("topic");
        QTest::newRow("help button") << "TestForm" << "HelpButton" << 60;
        QTest::newRow("edit: none") << "TestForm" << "FirstIn" << 0;
        QTest::newRow("next button: none") << "TestForm" << "NextButton" << 0;
        QTest::newRow("radio item of the group") << "DesAnaForm" << "item2" << 150;
    }
    void f1OpensTheTopicOfTheFocusedControlOrItsAncestor()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, focused);
        QFETCH(int, topic);
        auto* form = transition(nullptr, screenName.toLatin1().constData());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* w = find<QWidget>(form, focused.toLatin1().constData());
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(test::helpTopics(), topic ? QList<int>{topic} : QList<int>{});
    }

    void tabEntersARadioGroupAtItsSelectedItemOnly()
    {
        auto* form = transition(nullptr, "DesAnaForm");
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* group = find<RadioGroup>(form, "RadioGroup1");
        // The focus starts in the group, on its selected item.
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(group->item(group->itemIndex())));
        group->setItemIndex(2);
        // The case button and Compare stand last in the order, after Quit.
        auto* openButton = find<QPushButton>(form, "OpenCaseButton");
        openButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(openButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(form, "CompareButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(group->item(2)));
        QTest::keyClick(group->item(2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(form, "NextButton"));
    }

    // The start screen opens with the focus on Start; Tab goes on to Quit,
    // then to the tabs, and round to Start again.
    void startScreenTabsFromStartToQuit()
    {
        TStartForm start;
        start.show();
        start.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&start));
        auto* startButton = find<QPushButton>(&start, "StartButton");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(startButton));
        QTest::keyClick(startButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(&start, "QuitButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(start.tabs()->tabBar()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(startButton));
        QTest::keyClick(startButton, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(start.tabs()->tabBar()));
    }

    void titleBarCloseQuits()
    {
        TStartForm start;
        setStartForm(&start);
        auto* form = transition(nullptr, "TestForm");
        QPointer<QWidget> guard = form;
        form->close();
        QCOMPARE(test::programEnds(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        setStartForm(nullptr);
    }

    void startAndDesAnaRoundTrip()
    {
        TStartForm start;
        setStartForm(&start);
        start.show();
        start.tabs()->setCurrentIndex(2);
        start.tabs()->setCurrentIndex(0);
        find<QPushButton>(&start, "StartButton")->click();
        QVERIFY(!start.isVisible());
        QWidget* desAna = screen("DesAnaForm");
        QVERIFY(desAna && desAna->isVisible());
        auto* group = find<RadioGroup>(desAna, "RadioGroup1");
        // The choice of a road not built is offered disabled, and is not the
        // selection: the first road that can be taken is.
        QCOMPARE(group->item(0)->isEnabled(), hasScreen("D_MaxAirSol1Form"));
        QCOMPARE(group->item(1)->isEnabled(), hasScreen("A_MaxAirSol1Form"));
        QCOMPARE(group->itemIndex(), hasScreen("D_MaxAirSol1Form") ? 0 : hasScreen("A_MaxAirSol1Form") ? 1 : 2);
        // Information: opens topic 150, the screen stays with the item selected.
        group->setItemIndex(2);
        find<QPushButton>(desAna, "NextButton")->click();
        QCOMPARE(test::helpTopics(), QList<int>{150});
        QCOMPARE(screen("DesAnaForm"), desAna);
        QCOMPARE(group->itemIndex(), 2);
        // Back shows the start screen on the tab last shown.
        start.tabs()->setCurrentIndex(1);
        find<QPushButton>(desAna, "BackButton")->click();
        QVERIFY(start.isVisible());
        QCOMPARE(start.tabs()->currentIndex(), 1);
        QCOMPARE(screen("DesAnaForm"), nullptr);
        // Quit on the start screen ends the program.
        find<QPushButton>(&start, "QuitButton")->click();
        QCOMPARE(test::programEnds(), 1);
        setStartForm(nullptr);
    }

    void quitOnAWizardScreenEndsTheProgram()
    {
        TStartForm start;
        setStartForm(&start);
        auto* form = transition(nullptr, "TestForm");
        find<QPushButton>(form, "QuitButton")->click();
        QCOMPARE(test::programEnds(), 1);
        QVERIFY(!form->isVisible());
        setStartForm(nullptr);
    }

    // A fault box breaks its lines only at the blanks between the message's
    // words: a file's name (slashes, hyphens, dots) and a quoted value stay
    // whole on one line.
    void faultBoxKeepsValuesWhole()
    {
        // The pieces a line may break between, as the box's text layout
        // sees them, read back without the joiners and no-break spaces.
        const auto pieces = [](const QString& shown) {
            QStringList all;
            QTextBoundaryFinder lines(QTextBoundaryFinder::Line, shown);
            qsizetype from = 0;
            while (from < shown.size() && lines.toNextBoundary() > from) {
                QString piece = shown.mid(from, lines.position() - from);
                all << piece.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
                from = lines.position();
            }
            return all;
        };
        const QString file = QStringLiteral("/home/zo\u00eb/site-cases/north-2024_rev.3.korvan.json");
        const QString quoted = QStringLiteral("'12.5 deg-C'");
        const QString message = file + QStringLiteral(": inputs.temperature_C: ") + quoted +
                                QStringLiteral(" does not read as a number; the program's reader "
                                               "takes -1.5e-3 as a number");
        const QString shown = faultBoxText(message);
        QCOMPARE(pieces(shown).join(QString()), message);
        for (const QString& whole : {file + QStringLiteral(": "), quoted + QLatin1Char(' '),
                                     QStringLiteral("program's "), QStringLiteral("-1.5e-3 ")})
            QVERIFY2(pieces(shown).contains(whole), qPrintable(pieces(shown).join(u'|')));
        // A file's name with blanks in it stays whole too.
        const QString spaced = QStringLiteral("/home/a b/rev-3 final.korvan.json");
        QCOMPARE(pieces(faultBoxText(unbrokenValue(spaced) + QStringLiteral(": cannot be read"))).value(0),
                 spaced + QStringLiteral(": "));

        // The box is titled with the program's name.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Korvan"));
        setFaultReporter(nullptr);
        QString title, text;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                box->close();
            }
        });
        reportFault(nullptr, message);
        test::setUpScreens();
        QCOMPARE(title, QStringLiteral("Korvan"));
        QCOMPARE(text, shown);
    }
};

QTEST_MAIN(FrameTest)
#include "tst_frame.moc"
