// Properties every screen of the program shares, one row per screen: the
// fixed client size, every control inside the client area, no two controls
// on top of each other, and no text cut off by its box in the screen font.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "DesAna.h"
#include "GlobalVar.h"
#include "RoadKit.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "start.h"

using namespace korvan;

namespace {

QString describe(const QWidget* w)
{
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName())
        .arg(w->x())
        .arg(w->y())
        .arg(w->width())
        .arg(w->height());
}

QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// Text that does not fit the box it is drawn in.
QString clipped(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return {};
        const QFontMetrics fm(label->font());
        const QRect need = fm.boundingRect(QRect(0, 0, label->width(), 10000),
                                           (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft,
                                           label->text());
        if (need.width() > label->contentsRect().width() || need.height() > label->contentsRect().height())
            return QStringLiteral("%1 needs %2x%3").arg(describe(w)).arg(need.width()).arg(need.height());
        return {};
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        const QFontMetrics fm(edit->font());
        // The frame and the edit's own text margins take about 3 pixels a side.
        if (fm.horizontalAdvance(edit->text()) > edit->width() - 6)
            return QStringLiteral("%1 text \"%2\"").arg(describe(w), edit->text());
        return {};
    }
    if (auto* radio = qobject_cast<const QRadioButton*>(w)) {
        if (radio->sizeHint().width() > radio->width())
            return QStringLiteral("%1 needs %2").arg(describe(w)).arg(radio->sizeHint().width());
        return {};
    }
    if (auto* button = qobject_cast<const QPushButton*>(w)) {
        const QFontMetrics fm(button->font());
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        if (fm.horizontalAdvance(plain(button->text())) + icon > button->width() - 8)
            return QStringLiteral("%1 caption \"%2\"").arg(describe(w), button->text());
    }
    return {};
}

bool allowed(const QStringList& pairs, const QString& a, const QString& b)
{
    return pairs.contains(a + QLatin1Char('|') + b) || pairs.contains(b + QLatin1Char('|') + a);
}

// The controls of a screen as laid out on it: its direct children, and the
// items of its radio groups.
QList<QWidget*> controls(QWidget* screen)
{
    QList<QWidget*> list;
    for (QWidget* w : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisibleTo(screen))
            list << w;
    return list;
}

} // namespace

class ScreensTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setUpRoads();
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("client");
        // Pairs of controls that stand over each other on purpose ("A|B").
        QTest::addColumn<QStringList>("overlaps");
        // Every screen the program registers; the analysis report dialog is
        // an ordinary resizable window and has a test of its own.
        const QStringList names = registeredScreens();
        QVERIFY(names.contains(QStringLiteral("DesAnaForm")));
        for (const QString& name : names)
            if (name != QLatin1String("A_Rep1Form"))
                QTest::newRow(qPrintable(name)) << name << clientOf(name) << overlapsOf(name);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QSize, client);
        QFETCH(QStringList, overlaps);
        QWidget* s = transition(nullptr, name.toLatin1().constData());
        QCoreApplication::processEvents();
        QCOMPARE(s->objectName(), name);
        QCOMPARE(s->size(), client);
        QCOMPARE(s->minimumSize(), client);
        QCOMPARE(s->maximumSize(), client);
        QVERIFY(!(s->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(s->windowFlags() & Qt::WindowMaximizeButtonHint));
        checkControls(s, overlaps);
    }

    // The last design screen shows the case heading of its path: the
    // loadings or the diameters, the air supplied or the recycle ratio.
    void resultScreenVariants_data()
    {
        QTest::addColumn<int>("desPath");
        QTest::addColumn<QString>("heading");
        QTest::newRow("RecZL") << 3 << QStringLiteral("Hydraulic loading:");
        QTest::newRow("RecZD") << 4 << QStringLiteral("Saturator diameter:");
        QTest::newRow("AirZL") << 7 << QStringLiteral("Hydraulic loading:");
        QTest::newRow("AirZD") << 8 << QStringLiteral("Saturator diameter:");
    }

    void resultScreenVariants()
    {
        QFETCH(int, desPath);
        QFETCH(QString, heading);
        const QString name = QStringLiteral("D_AirSup2Form");
        globalVar().DesPath = desPath;
        QWidget* s = transition(nullptr, "D_AirSup2Form");
        QCoreApplication::processEvents();
        auto* label = s->findChild<QLabel*>(QStringLiteral("ResultLabel1"));
        QVERIFY(label);
        QCOMPARE(label->text(), heading);
        QVERIFY(label->width() >= label->sizeHint().width());
        checkControls(s, overlapsOf(name));
        globalVar().DesPath = 0;
    }

    void startFormLayout()
    {
        TStartForm start;
        start.show();
        QCOMPARE(start.size(), QSize(602, 393));
        QCOMPARE(start.minimumSize(), start.maximumSize());
        QWidget* page = start.findChild<QWidget*>(QStringLiteral("StartTab"));
        QVERIFY(page);
        checkControls(page, {});
    }

private:
    static QSize clientOf(const QString& name);
    static QStringList overlapsOf(const QString& name);

    void checkControls(QWidget* s, const QStringList& overlaps)
    {
        const QRect area(QPoint(0, 0), s->size());
        const QList<QWidget*> list = controls(s);
        QStringList problems;
        for (QWidget* w : list) {
            if (!area.contains(w->geometry()))
                problems << QStringLiteral("outside: ") + describe(w);
            if (const QString c = clipped(w); !c.isEmpty())
                problems << QStringLiteral("cut off: ") + c;
            if (auto* group = qobject_cast<QGroupBox*>(w))
                for (auto* item : group->findChildren<QRadioButton*>())
                    if (const QString c = clipped(item); !c.isEmpty())
                        problems << QStringLiteral("cut off: ") + c;
        }
        for (int i = 0; i < list.size(); ++i)
            for (int j = i + 1; j < list.size(); ++j) {
                QWidget* a = list[i];
                QWidget* b = list[j];
                // An empty label draws nothing, but its box still counts.
                if (a->geometry().intersects(b->geometry()) &&
                    !allowed(overlaps, a->objectName(), b->objectName()))
                    problems << QStringLiteral("overlap: %1 and %2").arg(describe(a), describe(b));
            }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n  "))));
    }
};

#include "ScreenRows.h"

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
