// The monkey: a seeded random user of the whole program.  It clicks visible
// buttons, radio items and tabs, types ASCII and non-ASCII text into edits,
// presses Tab, Backtab, Return, Space, Escape, F1, arrows and the buttons'
// accelerators with short random gaps, and closes windows: on every screen
// the program registers (each episode starts on the next one), on the fault
// box, the print preview and a stand-in print dialog that prints only to a
// PDF file.  A seed fixes every choice the monkey makes; what the choices
// meet also depends on when the window system answers, so a failure prints
// the events that led to it.
//
// Accelerators reach the window as a user's keys do, from whatever widget
// has the focus, and are learnt from the buttons each window has.  At the end
// of a seed every window still open is closed, as a user closes it.
//
// It fails (exit code 1) when more than one wizard screen is visible, when
// the program is left without any screen, or when a window outlives the run
// (one still open after its close, or closed but never destroyed); it aborts
// when the event loop does not answer within 5 s.  A crash or a sanitizer
// report fails it by itself.
//
//   korvan_monkey [--seeds N] [--first-seed S] [--events E] [--episode K]
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "TypicalRecords.h"
#include "Drive.h"
#include "GlobalVar.h"
#include "Help.h"
#include "ReportSheet.h"
#include "Screens.h"
#include "TestSupport.h"

using namespace korvan;
using namespace korvan::test;

namespace {

using Clock = std::chrono::steady_clock;

// What the user types: half of the time something a user of the screens
// would type, the other half anything at all.
const char* const plausible[] = {"20",  "101.3", "500", "80",   "10",  "0.5", "25",  "1.2",
                                 "0",   "100",   "-5",  "1e3",  ".5",  "7.25", "150", "3600",
                                 "2.5", "0.025", "60",  "1000", "1,5", "12abc", "1e400"};
const QString oddCharacters = QStringLiteral(
    "0123456789.,+-eE abcxyzQWN&%$#@!?/\\\t\u00e9\u00b0\u00b5\u00df\u00e4\u20ac\u4e2d\u0416\u00a0");

// A heartbeat the watchdog thread reads.
std::atomic<long long> lastBeat{0};
std::atomic<long long> eventsSoFar{0};
std::atomic<unsigned> seedNow{0};

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

QString describe(const QObject* o)
{
    if (!o)
        return QStringLiteral("(none)");
    const QString name = o->objectName();
    return name.isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : name;
}

// The stand-in for the system's print dialog: a modal dialog with OK and
// Cancel in its own loop, as the real one runs.  OK points the printer at a
// PDF file, so nothing ever reaches a printer.
class PrintStandIn {
public:
    explicit PrintStandIn(const QString& dir) : m_dir(dir) {}
    bool operator()(QPrinter& printer, QWidget* parent) const
    {
        auto* dialog = new QDialog(parent);
        dialog->setObjectName(QStringLiteral("PrintDialog"));
        dialog->setWindowTitle(QStringLiteral("Print"));
        auto* layout = new QHBoxLayout(dialog);
        auto* ok = new QPushButton(QStringLiteral("&OK"), dialog);
        auto* cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        const bool confirmed = runModal(dialog) == QDialog::Accepted;
        if (confirmed) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_dir + QStringLiteral("/print.pdf"));
        }
        return confirmed;
    }

private:
    QString m_dir;
};

class Monkey : public QObject {
public:
    Monkey(QWidget* start, int episode) : m_start(start), m_episode(episode)
    {
        m_names.clear();
        for (const QString& name : registeredScreens())
            m_names.push_back(name.toStdString());
        connect(&m_timer, &QTimer::timeout, this, &Monkey::step);
        m_timer.setSingleShot(true);
    }

    // One seed: returns whether every property held.
    bool run(unsigned seed, int events)
    {
        m_rng.seed(seed);
        m_seed = seed;
        seedNow = seed;
        m_events = 0;
        m_budget = events;
        m_windingDown = false;
        m_failure.clear();
        m_log.clear();
        m_ends = 0;
        m_noScreen = 0;
        m_nextEpisode = 0;
        m_seen.clear();
        m_firstScreen = std::size_t(seed) * 7;
        globalVar() = Global_Var{};
        m_start->show();
        m_start->activateWindow();
        m_timer.start(0);
        m_loop.exec();
        m_timer.stop();
        // A window the program keeps open of its own, across the screens
        // (the help viewer, or any modeless window a button opened), is
        // closed as a user closes it; one still there after its close, or
        // hidden but never destroyed, counts as a leak below, as does any
        // wizard screen still up.
        const QList<QWidget*> screensUp = visibleScreens();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_start && w->isVisible() && !screensUp.contains(w)) {
                see(w);
                log(QStringLiteral("end of seed: close ") + describe(w));
                w->close();
            }
        // Back in no loop at all: every screen left must go now.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        QStringList leaked;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_start)
                leaked << describe(w);
        for (const std::string& name : m_names)
            if (screen(name.c_str()))
                leaked << QString::fromStdString(name) + QStringLiteral(" (still referenced)");
        if (m_failure.isEmpty() && !leaked.isEmpty())
            m_failure = QStringLiteral("windows outlived the run: ") + leaked.join(QLatin1String(", "));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_start)
                delete w;

        QStringList unseen;
        for (const std::string& name : m_names)
            if (!m_seen.count(name))
                unseen << QString::fromStdString(name);
        QStringList seen;
        for (const std::string& name : m_seen)
            seen << QString::fromStdString(name);
        std::printf("monkey: seed %u: %d events, %d runs ended; windows seen: %s%s%s\n", seed,
                    m_events, m_ends, qPrintable(seen.join(QLatin1String(", "))),
                    unseen.isEmpty() ? "" : "; screens not seen: ",
                    qPrintable(unseen.join(QLatin1String(", "))));
        if (!m_failure.isEmpty()) {
            std::printf("monkey: FAILED at seed %u, event %d: %s\nlast events:\n", seed, m_events,
                        qPrintable(m_failure));
            for (const QString& line : m_log)
                std::printf("  %s\n", qPrintable(line));
        }
        std::fflush(stdout);
        return m_failure.isEmpty();
    }

    int events() const { return m_events; }

    void programEnded()
    {
        ++m_ends;
        log(QStringLiteral("-- the program ended"));
        if (m_windingDown) {
            m_loop.quit();
            return;
        }
        // A new run, as when the user starts the program again.
        m_restartPending = true;
        QTimer::singleShot(0, this, [this] {
            m_restartPending = false;
            globalVar() = Global_Var{};
            m_start->show();
            m_start->activateWindow();
        });
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    template <class T> T* pickFrom(const QList<T*>& list) { return list.isEmpty() ? nullptr : list[pick(int(list.size()))]; }

    void log(const QString& line)
    {
        m_log.push_back(QStringLiteral("%1: %2").arg(m_events).arg(line));
        if (m_log.size() > 40)
            m_log.pop_front();
    }

    void fail(const QString& why)
    {
        if (m_failure.isEmpty())
            m_failure = why;
        m_windingDown = true;
    }

    void see(const QWidget* w)
    {
        if (w)
            m_seen.insert(describe(w).toStdString());
    }

    void step()
    {
        // Armed again before acting: the action may run a modal loop of its
        // own, inside which the monkey goes on.
        m_timer.start(chance(0.3) ? 0 : pick(25));
        ++m_depth;
        lastBeat = nowMs();
        eventsSoFar = m_events;
        checkProperties();
        if (m_windingDown || m_events >= m_budget)
            windDown();
        else
            act();
        --m_depth;
    }

    void checkProperties()
    {
        const QList<QWidget*> up = visibleScreens();
        for (QWidget* w : up)
            see(w);
        if (up.size() > 1)
            fail(QStringLiteral("more than one wizard screen visible: ") + names(up));
        if (up.isEmpty() && !m_restartPending && !QApplication::activeModalWidget()) {
            if (++m_noScreen > 3)
                fail(QStringLiteral("no screen visible while the program runs"));
        } else {
            m_noScreen = 0;
        }
    }

    // Closes what is open, innermost first, then ends the program.
    void windDown()
    {
        m_windingDown = true;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            log(QStringLiteral("wind down: close ") + describe(modal));
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
            return;
        }
        if (m_depth > 1)
            return; // the loop of this step's caller closes first
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !visibleScreens().contains(w))
                w->close();
        const QList<QWidget*> up = visibleScreens();
        if (up.isEmpty()) {
            if (!m_restartPending)
                m_loop.quit();
            return;
        }
        // Closing a screen is Quit; the end of the program ends the loop.
        log(QStringLiteral("wind down: close ") + describe(up.front()));
        up.front()->close();
    }

    void act()
    {
        ++m_events;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            actOnModal(modal);
            return;
        }
        const QList<QWidget*> up = visibleScreens();
        if (up.isEmpty()) {
            // Only the help viewer, or a new run about to start.
            closeOthers();
            return;
        }
        QWidget* w = up.front();
        if (m_events >= m_nextEpisode) {
            m_nextEpisode = m_events + m_episode;
            jump(w);
            return;
        }
        if (chance(0.02)) {
            closeOthers();
            return;
        }
        if (!w->isActiveWindow())
            w->activateWindow();
        actOn(w, false);
    }

    // Every episode starts on the next registered screen in turn, with the
    // conditions of a typical run in the record or with what is there.
    void jump(QWidget* from)
    {
        if (m_names.empty())
            return;
        const std::string& name = m_names[m_firstScreen++ % m_names.size()];
        if (chance(0.7)) {
            Global_Var& g = globalVar();
            test::enterConditions(g);
            test::enterAirSupply(g);
        }
        log(QStringLiteral("episode: %1 -> %2").arg(describe(from), QString::fromStdString(name)));
        if (from == m_start)
            m_start->hide();
        QWidget* to = transition(from == m_start ? nullptr : from, name.c_str());
        to->activateWindow();
    }

    void closeOthers()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !visibleScreens().contains(w) && w != QApplication::activeModalWidget()) {
                see(w);
                log(QStringLiteral("close ") + describe(w));
                w->close();
                return;
            }
    }

    void actOnModal(QWidget* modal)
    {
        see(modal);
        const bool known = qobject_cast<QMessageBox*>(modal) ||
                           modal->objectName() == QLatin1String("PreviewDialog") ||
                           modal->objectName() == QLatin1String("PrintDialog");
        if (!known) {
            // A dialog the program does not open itself (the preview's page
            // set-up or file dialog): the user cancels it.
            log(QStringLiteral("cancel ") + describe(modal));
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
            return;
        }
        actOn(modal, true);
    }

    QList<QAbstractButton*> buttons(QWidget* w, bool modal) const
    {
        QList<QAbstractButton*> list;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !b->isEnabled() || b->window() != w)
                continue;
            if (auto* tool = qobject_cast<QToolButton*>(b); tool && modal) {
                // The preview's print and page set-up would leave the
                // program's own print path: never pressed.
                const QString text = tool->defaultAction() ? tool->defaultAction()->text() : tool->text();
                if (text.contains(QLatin1String("rint")) || text.contains(QLatin1String("etup")))
                    continue;
            }
            list << b;
        }
        return list;
    }

    template <class T> QList<QWidget*> visibleOf(QWidget* w) const
    {
        QList<QWidget*> list;
        for (T* e : w->findChildren<T*>())
            if (e->isVisible() && e->isEnabled() && e->window() == w)
                list << e;
        return list;
    }

    void actOn(QWidget* w, bool modal)
    {
        const int what = pick(100);
        if (what < 38)
            click(w, modal);
        else if (what < 62)
            type(w);
        else if (what < 94)
            key(w);
        else if (what < 96)
            clickTab(w);
        else if (what < (modal ? 100 : 97)) {
            log(QStringLiteral("close window ") + describe(w));
            w->close();
        }
        // otherwise a pause
    }

    void click(QWidget* w, bool modal)
    {
        QAbstractButton* b = pickFrom(buttons(w, modal));
        if (!b)
            return;
        // Quit ends the run: pressed now and then, not one time in four.
        if (b->objectName() == QLatin1String("QuitButton") && !chance(0.08))
            return;
        QPoint at = b->rect().center();
        if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b))
            at = QPoint(pick(std::max(1, b->width())), pick(std::max(1, b->height())));
        log(QStringLiteral("click %1 on %2").arg(describe(b), describe(w)));
        QTest::mouseClick(b, Qt::LeftButton, {}, at);
    }

    void clickTab(QWidget* w)
    {
        QList<QTabBar*> bars;
        for (QTabBar* t : w->findChildren<QTabBar*>())
            if (t->isVisible() && t->window() == w)
                bars << t;
        QTabBar* bar = pickFrom(bars);
        if (!bar || bar->count() == 0)
            return;
        const int i = pick(bar->count());
        log(QStringLiteral("tab %1 on %2").arg(i).arg(describe(w)));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    }

    QString text()
    {
        if (chance(0.5))
            return QString::fromLatin1(plausible[pick(int(std::size(plausible)))]);
        QString s;
        const int n = chance(0.1) ? 40 + pick(40) : pick(12);
        for (int i = 0; i < n; ++i)
            s += chance(0.03) ? QStringLiteral("\U0001F600") : QString(oddCharacters[pick(int(oddCharacters.size()))]);
        return s;
    }

    void type(QWidget* w)
    {
        QList<QWidget*> edits = visibleOf<QLineEdit>(w);
        edits << visibleOf<QTextEdit>(w) << visibleOf<QPlainTextEdit>(w);
        QWidget* e = pickFrom(edits);
        if (!e)
            return;
        const QString typed = text();
        log(QStringLiteral("type '%1' into %2 on %3").arg(typed, describe(e), describe(w)));
        const QPointer<QWidget> edit(e);
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(pick(std::max(1, e->width())), e->height() / 2));
        if (edit && chance(0.5))
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        for (int i = 0; i < typed.size() && edit; ++i) {
            const QChar c = typed[i];
            if (c.isHighSurrogate() && i + 1 < typed.size()) {
                const QString pair = typed.mid(i++, 2);
                QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, pair, Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, pair, Qt::NoModifier);
            } else if (c == QLatin1Char('\t')) {
                QTest::keyClick(edit, Qt::Key_Tab);
            } else if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
                QTest::keyClick(edit, char(c.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
        if (edit && chance(0.5))
            QTest::keyClick(edit, Qt::Key_Tab);
    }

    void key(QWidget* w)
    {
        QWidget* to = w->focusWidget() ? w->focusWidget() : w;
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char* name;
        };
        static const Key keys[] = {
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},        {Qt::Key_Backtab, Qt::ShiftModifier, "Backtab"},
            {Qt::Key_Return, Qt::NoModifier, "Return"},  {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
            {Qt::Key_Space, Qt::NoModifier, "Space"},    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
            {Qt::Key_F1, Qt::NoModifier, "F1"},          {Qt::Key_Up, Qt::NoModifier, "Up"},
            {Qt::Key_Down, Qt::NoModifier, "Down"},      {Qt::Key_Left, Qt::NoModifier, "Left"},
            {Qt::Key_Right, Qt::NoModifier, "Right"},    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
            {Qt::Key_Delete, Qt::NoModifier, "Delete"},  {Qt::Key_Home, Qt::NoModifier, "Home"},
            {Qt::Key_End, Qt::NoModifier, "End"},
        };
        if (chance(0.4)) {
            // An accelerator of the window's buttons, whatever buttons it
            // has, or another Alt+letter; from whatever widget has the focus.
            // The letters only: the first key may leave the window.
            QList<QChar> known;
            QSet<QChar> quitLetters;
            for (const auto& [letter, button] : accelerators(w)) {
                known << letter;
                if (button->objectName() == QLatin1String("QuitButton"))
                    quitLetters << letter;
            }
            const auto quits = [&quitLetters](QChar letter) { return quitLetters.contains(letter); };
            QChar letter = known.isEmpty() || chance(0.1) ? QChar(u'A' + pick(26)) : known[pick(int(known.size()))];
            // Quit ends the run: its accelerator, too, only now and then.
            if (quits(letter) && !chance(0.1))
                letter = u'N';
            log(QStringLiteral("Alt+%1 on %2").arg(letter).arg(describe(to)));
            const QPointer<QWidget> window(w);
            pressAccelerator(w, letter);
            // Two accelerators together, now and then.
            if (chance(0.15) && window && !known.isEmpty()) {
                const QChar second = known[pick(int(known.size()))];
                if (!quits(second)) {
                    log(QStringLiteral("  and Alt+%1").arg(second));
                    pressAccelerator(window, second);
                }
            }
            return;
        }
        const Key& k = keys[pick(int(std::size(keys)))];
        log(QStringLiteral("%1 on %2").arg(QLatin1String(k.name), describe(to)));
        QTest::keyClick(to, k.key, k.mods);
    }

    QWidget* m_start;
    int m_episode;
    std::vector<std::string> m_names;
    std::set<std::string> m_seen;
    std::mt19937 m_rng;
    QTimer m_timer;
    QEventLoop m_loop;
    unsigned m_seed = 0;
    int m_events = 0;
    int m_budget = 0;
    int m_depth = 0;
    int m_ends = 0;
    int m_noScreen = 0;
    int m_nextEpisode = 0;
    std::size_t m_firstScreen = 0;
    bool m_windingDown = false;
    bool m_restartPending = false;
    QString m_failure;
    std::deque<QString> m_log;
};

int intOption(const QStringList& args, const QString& name, int fallback)
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}

} // namespace

// The offscreen platform says, for every window, what it cannot do; the
// monkey's own output stays readable without that.
static QtMessageHandler previousHandler = nullptr;

static void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

int main(int argc, char** argv)
{
    previousHandler = qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const QStringList args = app.arguments();
    const int seeds = intOption(args, QStringLiteral("--seeds"), 3);
    const int firstSeed = intOption(args, QStringLiteral("--first-seed"), 1);
    const int events = intOption(args, QStringLiteral("--events"), 1500);
    const int episode = intOption(args, QStringLiteral("--episode"), 60);

    QTemporaryDir dir;
    QWidget* start = setUpProgram();
    // The real help viewer, a window of its own the monkey may close.
    setHelpOpener(nullptr);
    ReportSheet::setPrintDialogRunner(PrintStandIn(dir.path()));
    Monkey monkey(start, episode);
    static Monkey* running = &monkey;
    setEndProgram([] { running->programEnded(); });

    // The watchdog: the event loop answers at least every 5 s, in whatever
    // nested loop it runs.
    QTimer beat;
    static long long longestSilence = 0;
    QObject::connect(&beat, &QTimer::timeout, [] {
        const long long now = nowMs();
        longestSilence = std::max(longestSilence, now - lastBeat.load());
        lastBeat = now;
    });
    beat.start(100);
    lastBeat = nowMs();
    std::atomic<bool> done{false};
    std::thread watchdog([&done] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (nowMs() - lastBeat > 5000) {
                std::fprintf(stderr, "monkey: the event loop has not answered for 5 s (seed %u, event %lld)\n",
                             seedNow.load(), eventsSoFar.load());
                std::abort();
            }
        }
    });

    bool ok = true;
    long long total = 0;
    for (int s = 0; s < seeds && ok; ++s) {
        ok = monkey.run(unsigned(firstSeed + s), events);
        total += monkey.events();
    }
    done = true;
    watchdog.join();
    std::printf("monkey: %lld events over %d seed(s), the loop silent for %lld ms at the longest: %s\n",
                total, seeds, longestSilence, ok ? "no fault" : "FAILED");
    setEndProgram(nullptr);
    delete start;
    return ok ? 0 : 1;
}
