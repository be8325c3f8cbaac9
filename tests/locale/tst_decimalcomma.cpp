// The program under a decimal-comma locale, as a German desktop session
// starts it (LC_ALL=de_DE.UTF-8): every number it writes on the screens and
// in the report keeps its ".", and a value typed, shown again by Back and
// left again by Tab is the value typed.
//
// Expected texts come from tests/core/reference/reference.py (decimal_comma):
// 20.5 °C, 101.3 kPa, 500 kPa gauge, 80 % saturation, 10 % recycle of raw
// water at 80 %, an assumed efficiency of 92.5 %.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "../reports/PdfText.h"
#include "RadioGroup.h"
#include "ReportSheet.h"
#include "RoadKit.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

namespace {

const char* const localeName = "de_DE.UTF-8";

// Sets the environment the application takes its locale from, before it
// starts.  Where the locale is not installed it is generated into the given
// folder.  Returns why the locale cannot be had, or nothing.
QString useDecimalCommaLocale(const QTemporaryDir& folder)
{
    if (!std::setlocale(LC_ALL, localeName) && folder.isValid()) {
        const QByteArray path = QFile::encodeName(folder.path());
        const QByteArray command = "localedef -i de_DE -f UTF-8 '" + path + "/" + localeName + "' >/dev/null 2>&1";
        // localedef ends with a warning status for harmless warnings; what
        // counts is whether the locale can be set afterwards.
        (void)std::system(command.constData());
        qputenv("LOCPATH", path);
    }
    if (!std::setlocale(LC_ALL, localeName))
        return QStringLiteral("the locale %1 is not installed and could not be generated here (Debian's "
                              "package locales; scripts/setup.sh generates it)")
            .arg(QLatin1String(localeName));
    std::setlocale(LC_ALL, "C");
    qputenv("LC_ALL", localeName);
    return {};
}

// A number written with a decimal comma.
const QRegularExpression& decimalComma()
{
    static const QRegularExpression comma(QStringLiteral("\\d,\\d"));
    return comma;
}

// Whether every text the window shows writes its numbers with a point; names
// the ones that do not.
bool showsPoints(QWidget* window)
{
    QStringList found;
    for (const QLineEdit* e : window->findChildren<QLineEdit*>())
        if (decimalComma().match(e->text()).hasMatch())
            found << e->objectName() + QLatin1String(" \"") + e->text() + QLatin1Char('"');
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (decimalComma().match(l->text()).hasMatch())
            found << l->objectName() + QLatin1String(" \"") + l->text() + QLatin1Char('"');
    if (!found.isEmpty())
        qWarning("%s shows %s", qPrintable(window->objectName()), qPrintable(found.join(QLatin1String(", "))));
    return found.isEmpty();
}

// Leaves every edit of the screen once by Tab, from the first in the tab
// order to the last.
void tabThrough(WizardScreen* s, const char* first, int edits)
{
    QTest::mouseClick(s->edit(first), Qt::LeftButton);
    settle();
    for (int i = 0; i < edits; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
}

// The report printed from the open report dialog, read back; every word
// written with a point, and the texts given among its words.
void expectPdf(const char* dialog, const QString& path, const QStringList& texts)
{
    QVERIFY(printFromDialog(dialog, path, QStringLiteral("Westbrook")));
    const PdfText pdf = readPdf(path);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QStringList words;
    for (const PdfWord& w : pdf.words) {
        QVERIFY2(!decimalComma().match(w.text).hasMatch(), qPrintable(w.text));
        words << w.text;
    }
    for (const QString& t : texts)
        QVERIFY2(words.contains(t), qPrintable(QStringLiteral("the PDF lacks '%1': %2").arg(t, words.join(QLatin1Char(' ')))));
}

} // namespace

class DecimalCommaTest : public test::ScreenSuite {
    Q_OBJECT

public:
    explicit DecimalCommaTest(const QString& whyNot) : m_whyNot(whyNot) {}

private slots:
    void initTestCase()
    {
        if (!m_whyNot.isEmpty())
            QSKIP(qPrintable(m_whyNot));
        char written[8];
        std::snprintf(written, sizeof written, "%.1f", 2.5);
        QVERIFY2(qstrcmp(written, "2,5") == 0, "the application did not take up the decimal-comma locale");
        QVERIFY(m_dir.isValid());
        setUpRoads();
    }

    void init()
    {
        freshRecord();
        ScreenSuite::init();
    }

    void cleanup()
    {
        ReportSheet::setPrintDialogRunner(nullptr);
        ScreenSuite::cleanup();
    }

    void analysisKeepsTypedValues()
    {
        WizardScreen* s = open("DesAnaForm");
        s->radio("RadioGroup1")->setItemIndex(1);
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_MaxAirSol1Form"));
        typeInto(s, "TempIn", QStringLiteral("20.5"));
        typeInto(s, "PaIn", QStringLiteral("101.3"));
        typeInto(s, "PsIn", QStringLiteral("500"));
        typeInto(s, "frIn", QStringLiteral("80"));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_MaxAirSol2Form"));
        QCOMPARE(s->edit("TKOut")->text(), QStringLiteral("293.65"));
        QVERIFY(showsPoints(s));

        // Back shows the values again, Tab leaves each of them: they stay.
        s = press(s, "BackButton");
        QVERIFY(expectScreen("A_MaxAirSol1Form"));
        QCOMPARE(s->edit("TempIn")->text(), QStringLiteral("20.50"));
        QCOMPARE(s->edit("PaIn")->text(), QStringLiteral("101.3"));
        tabThrough(s, "TempIn", 4);
        QCOMPARE(s->edit("TempIn")->text(), QStringLiteral("20.50"));
        QVERIFY(showsPoints(s));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_MaxAirSol2Form"));
        QCOMPARE(globalVar().TC, 20.5);
        QCOMPARE(globalVar().Pa, 101.3);
        QCOMPARE(s->edit("TKOut")->text(), QStringLiteral("293.65"));
        QCOMPARE(s->edit("PSOut")->text(), QStringLiteral("601.3"));
        QCOMPARE(s->edit("CseqOut")->text(), QStringLiteral("127.6"));
        QVERIFY(showsPoints(s));

        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_AirSup1Form"));
        typeInto(s, "RecIn", QStringLiteral("10"));
        typeInto(s, "fQIn", QStringLiteral("80"));
        QRadioButton* assumed = s->radio("Choose_ns")->item(0);
        QTest::mouseClick(assumed, Qt::LeftButton, {}, QPoint(8, assumed->height() / 2));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_Assuns1Form"));
        typeInto(s, "nsIn", QStringLiteral("92.5"));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_AirSup2Form"));
        s = press(s, "BackButton");
        QVERIFY(expectScreen("A_Assuns1Form"));
        QCOMPARE(s->edit("nsIn")->text(), QStringLiteral("92.5"));
        tabThrough(s, "nsIn", 1);
        QCOMPARE(globalVar().ns, 0.925);
        QCOMPARE(s->edit("CsOut")->text(), QStringLiteral("119.6"));
        QVERIFY(showsPoints(s));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_AirSup2Form"));
        QCOMPARE(s->edit("asupOut")->text(), QStringLiteral(" 7.9"));
        QVERIFY(showsPoints(s));

        QCOMPARE(sheet("TCOut"), QStringLiteral("20.50"));
        QCOMPARE(sheet("nsOut"), QStringLiteral("92.5"));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_EndForm"));
        press(s, "NextButton");
        expectPdf("A_Rep1Form", m_dir.filePath(QStringLiteral("analysis.pdf")),
                  {QStringLiteral("20.50"), QStringLiteral("101.3"), QStringLiteral("293.65"),
                   QStringLiteral("601.3"), QStringLiteral("92.5"), QStringLiteral("119.6"),
                   QStringLiteral("7.9")});
        QVERIFY(faultMessages().isEmpty());
    }

    void designKeepsTypedValues()
    {
        WizardScreen* s = open("DesAnaForm");
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_MaxAirSol1Form"));
        typeInto(s, "TCIn", QStringLiteral("20.5"));
        typeInto(s, "paIn", QStringLiteral("101.3"));
        typeInto(s, "psIn", QStringLiteral("500"));
        typeInto(s, "frIn", QStringLiteral("80"));
        typeInto(s, "QIn", QStringLiteral("1000.5"));
        typeInto(s, "fQIn", QStringLiteral("80"));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_MaxAirSol2Form"));
        s = press(s, "BackButton");
        QVERIFY(expectScreen("D_MaxAirSol1Form"));
        QCOMPARE(s->edit("TCIn")->text(), QStringLiteral("20.50"));
        QCOMPARE(s->edit("QIn")->text(), QStringLiteral("1000.5"));
        tabThrough(s, "TCIn", 6);
        QVERIFY(showsPoints(s));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_MaxAirSol2Form"));
        QCOMPARE(globalVar().TC, 20.5);
        QCOMPARE(globalVar().Pa, 101.3);
        QCOMPARE(globalVar().Q, 1000.5 / 3600);
        QCOMPARE(s->edit("TKOut")->text(), QStringLiteral("293.65"));
        QCOMPARE(s->edit("CseqOut")->text(), QStringLiteral("127.6"));
        QVERIFY(showsPoints(s));

        // A fixed recycle ratio, efficiency and loading.
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_SatDes1Form"));
        s->radio("RecOptions")->setItemIndex(0);
        s->radio("SatOptions")->setItemIndex(0);
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_RecnsL1Form"));
        for (const auto& [edit, text] : {std::pair{"RecIn", "10"}, {"nsIn", "92.5"}, {"NSatIn", "2"},
                                         {"L1In", "10.5"}, {"L2In", "20"}, {"L3In", "30"}})
            typeInto(s, edit, QString::fromLatin1(text));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_RecnsL2Form"));
        for (const auto& [edit, text] : {std::pair{"aIn", "100"}, {"dpIn", "25"}, {"sigcIn", "0.033"}})
            typeInto(s, edit, QString::fromLatin1(text));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_RecnsL3Form"));
        QVERIFY(showsPoints(s));
        QCOMPARE(globalVar().ns, 0.925);
        QCOMPARE(globalVar().L1, 10.5);
        QCOMPARE(globalVar().sigc, 0.033);
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_AirSup1Form"));
        QVERIFY(showsPoints(s));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_EndForm"));
        press(s, "NextButton");
        expectPdf("D_Rep1Form", m_dir.filePath(QStringLiteral("design.pdf")),
                  {QStringLiteral("20.50"), QStringLiteral("101.3"), QStringLiteral("293.65"),
                   QStringLiteral("1000.5"), QStringLiteral("92.5"), QStringLiteral("10.5"),
                   QStringLiteral("0.033")});
        QVERIFY(faultMessages().isEmpty());
    }

private:
    QString m_whyNot;
    QTemporaryDir m_dir;
};

int main(int argc, char** argv)
{
    // Before the application: it takes the process locale from the
    // environment as it starts.
    QTemporaryDir locales;
    const QString whyNot = useDecimalCommaLocale(locales);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    DecimalCommaTest test(whyNot);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_decimalcomma.moc"
