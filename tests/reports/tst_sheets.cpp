// The report sheets as printed: every label at its box on one A4 page in the
// sheets' face, captions that change only their own label, every value
// printed whole and clear of its neighbour, head fields that stop at the next
// row, and names the sheet does not have stopping the program.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <set>

#include "ScreenSuite.h"
#include "A_Rep2.h"
#include "D_Rep2.h"
#include "Harness.h"
#include "PdfText.h"

using namespace korvan;
using namespace korvan::test;

namespace {

constexpr double tolerance = 0.3; // mm

std::unique_ptr<ReportSheet> newSheet(const QString& name)
{
    if (name == QLatin1String("A_Rep2Form"))
        return std::make_unique<TA_Rep2Form>();
    return std::make_unique<TD_Rep2Form>();
}

const SheetLabel& labelOf(const ReportSheet& sheet, const char* name)
{
    for (const SheetLabel& label : sheet.page().labels)
        if (qstrcmp(label.name, name) == 0)
            return label;
    qFatal("no label %s", name);
}

// The page position (mm from the paper's corner) of a label's box.
QPointF onPaper(const ReportSheet& sheet, const SheetLabel& label)
{
    return {sheet.page().margins.left() + label.left, sheet.page().margins.top() + label.top};
}

QString firstWord(const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

// Whether the page shows, at the box's corner, the start of the first word of
// the text (a fixed box narrower than its word shows only its start).
bool showsAt(const PdfText& pdf, QPointF at, const QString& text)
{
    const QString word = firstWord(text);
    for (const PdfWord& w : wordsAt(pdf, at.x(), at.y(), tolerance))
        if (!w.text.isEmpty() && word.startsWith(w.text))
            return true;
    return false;
}

QString describe(const PdfText& pdf, QPointF at)
{
    QStringList near;
    for (const PdfWord& w : wordsAt(pdf, at.x(), at.y(), 3.0))
        near << QStringLiteral("%1@%2,%3").arg(w.text).arg(w.left, 0, 'f', 2).arg(w.top, 0, 'f', 2);
    return near.join(QLatin1String(", "));
}

const char* const sheetNames[] = {"A_Rep2Form", "D_Rep2Form"};

} // namespace

class SheetTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void labelsAtTheirBoxes_data();
    void labelsAtTheirBoxes();
    void onePageInTheSheetFace_data();
    void onePageInTheSheetFace();
    void captionChangesOnlyItsLabel_data();
    void captionChangesOnlyItsLabel();
    void widestValuePrintsWhole_data();
    void widestValuePrintsWhole();
    void twoLineBoxWrapsOrCondenses_data();
    void twoLineBoxWrapsOrCondenses();
    void numberSlightlyWiderThanItsBoxPrintsWhole();
    void headFieldStopsAtTheNextRow_data();
    void headFieldStopsAtTheNextRow();
    void unknownNameStops_data();
    void unknownNameStops();

private:
    QString pdfOf(const ReportSheet& sheet, const QString& name);
    // The sheet as a PDF named after the running test row.
    PdfText pdfOfRow(const ReportSheet& sheet);

    QTemporaryDir m_dir;
    // Per sheet: the page at start, and the page with every label captioned
    // with its own name (which shows the labels that start blank).
    std::map<QString, PdfText> m_atStart, m_named;
};

QString SheetTest::pdfOf(const ReportSheet& sheet, const QString& name)
{
    const QString path = m_dir.filePath(name + QStringLiteral(".pdf"));
    if (!sheet.writePdf(path))
        return {};
    return path;
}

PdfText SheetTest::pdfOfRow(const ReportSheet& sheet)
{
    QString name = QStringLiteral("%1-%2-%3").arg(sheet.objectName(),
                                                  QString::fromLatin1(QTest::currentTestFunction()),
                                                  QString::fromLatin1(QTest::currentDataTag()));
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")), QStringLiteral("-"));
    return readPdf(pdfOf(sheet, name));
}

void SheetTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setUpReportTests();
    for (const char* name : sheetNames) {
        const QString sheetName = QString::fromLatin1(name);
        auto sheet = newSheet(sheetName);
        const QString start = pdfOf(*sheet, sheetName + QStringLiteral("-start"));
        QVERIFY(!start.isEmpty());
        m_atStart[sheetName] = readPdf(start);
        QVERIFY2(m_atStart[sheetName].error.isEmpty(), qPrintable(m_atStart[sheetName].error));
        for (const SheetLabel& label : sheet->page().labels)
            if (label.box != LabelBox::Date)
                sheet->setCaption(label.name, QString::fromLatin1(label.name));
        const QString named = pdfOf(*sheet, sheetName + QStringLiteral("-named"));
        QVERIFY(!named.isEmpty());
        m_named[sheetName] = readPdf(named);
        QVERIFY2(m_named[sheetName].error.isEmpty(), qPrintable(m_named[sheetName].error));
    }
}

void SheetTest::cleanup()
{
    checkNoWindowLeft();
}

void SheetTest::labelsAtTheirBoxes_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("label");
    for (const char* name : sheetNames) {
        const auto sheet = newSheet(QString::fromLatin1(name));
        for (const SheetLabel& label : sheet->page().labels)
            QTest::addRow("%s/%s", name, label.name) << QString::fromLatin1(name) << QString::fromLatin1(label.name);
    }
}

void SheetTest::labelsAtTheirBoxes()
{
    QFETCH(QString, sheet);
    QFETCH(QString, label);
    const auto fresh = newSheet(sheet);
    const SheetLabel& l = labelOf(*fresh, label.toLatin1().constData());
    const QPointF at = onPaper(*fresh, l);

    const QString atStart = l.box == LabelBox::Date ? ReportSheet::dateText() : QString::fromUtf8(l.caption);
    if (!firstWord(atStart).isEmpty())
        QVERIFY2(showsAt(m_atStart[sheet], at, atStart),
                 qPrintable(QStringLiteral("\"%1\" not at %2,%3; near: %4")
                                .arg(atStart).arg(at.x()).arg(at.y()).arg(describe(m_atStart[sheet], at))));

    const QString named = l.box == LabelBox::Date ? ReportSheet::dateText() : label;
    QVERIFY2(showsAt(m_named[sheet], at, named),
             qPrintable(QStringLiteral("\"%1\" not at %2,%3; near: %4")
                            .arg(named).arg(at.x()).arg(at.y()).arg(describe(m_named[sheet], at))));
}

void SheetTest::onePageInTheSheetFace_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("overfull");
    for (const char* name : sheetNames) {
        QTest::addRow("%s at start", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s overfull", name) << QString::fromLatin1(name) << true;
    }
}

// A4 portrait, exactly one page, and only the regular and bold Liberation
// Sans, embedded — also when every caption is far too long for its box and
// the head fields would run past the bottom of the page.
void SheetTest::onePageInTheSheetFace()
{
    QFETCH(QString, sheet);
    QFETCH(bool, overfull);
    const auto s = newSheet(sheet);
    if (overfull) {
        const QString words = QStringLiteral("Saturator twelve of the eastern works ").repeated(300);
        for (const SheetLabel& label : s->page().labels)
            if (label.box != LabelBox::Date)
                s->setCaption(label.name, words);
    }
    const QString path = pdfOf(*s, sheet + (overfull ? QStringLiteral("-overfull") : QStringLiteral("-one")));
    const PdfText pdf = readPdf(path);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 1);
    QVERIFY(std::abs(pdf.pages.first().width() - 210) < 0.5);
    QVERIFY(std::abs(pdf.pages.first().height() - 297) < 0.5);

    const QStringList fonts = pdfFonts(path);
    const std::set<QString> found(fonts.begin(), fonts.end());
    const std::set<QString> expected = {QStringLiteral("LiberationSans yes"),
                                        QStringLiteral("LiberationSans-Bold yes")};
    QVERIFY2(found == expected, qPrintable(fonts.join(QLatin1String(", "))));

    // Nothing prints outside the band inside the margins.
    const QMarginsF m = s->page().margins;
    for (const PdfWord& w : pdf.words) {
        QVERIFY2(w.left >= m.left() - tolerance && w.right <= 210 - m.right() + tolerance, qPrintable(w.text));
        QVERIFY2(w.top >= m.top() - tolerance && w.top <= 297 - m.bottom(), qPrintable(w.text));
    }
}

void SheetTest::captionChangesOnlyItsLabel_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addRow("fits text") << "A_Rep2Form" << "TKOut" << "293.15";
    QTest::addRow("fixed value") << "A_Rep2Form" << "paOut" << "101.325";
    QTest::addRow("mark emptied") << "D_Rep2Form" << "CheckL" << "";
    QTest::addRow("case cell") << "D_Rep2Form" << "z2Out" << "1234";
}

void SheetTest::captionChangesOnlyItsLabel()
{
    QFETCH(QString, sheet);
    QFETCH(QString, label);
    QFETCH(QString, text);
    const auto fresh = newSheet(sheet);
    const auto changed = newSheet(sheet);
    const QByteArray name = label.toLatin1();
    changed->setCaption(name.constData(), text);
    QCOMPARE(changed->caption(name.constData()), text);

    const SheetLabel& own = labelOf(*fresh, name.constData());
    const QRectF box = changed->box(name.constData());
    QCOMPARE(box.topLeft(), fresh->box(name.constData()).topLeft());
    if (own.box == LabelBox::Fixed) {
        // A text that fits its fixed box leaves the box as the table has it
        // (or narrower, where the next box stands closer than its width).
        QVERIFY(box.width() <= own.width + 0.01);
        QCOMPARE(box.height(), own.height);
    } else {
        // A fits-text box takes its new caption's width.
        QImage device(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(qRound(720 / 0.0254));
        device.setDotsPerMeterY(qRound(720 / 0.0254));
        const QFontMetricsF metrics(ReportSheet::labelFont(own.font), &device);
        QVERIFY(std::abs(box.width() - metrics.horizontalAdvance(text) * 25.4 / 720) < 0.1);
    }

    for (const SheetLabel& other : fresh->page().labels) {
        if (other.box == LabelBox::Date || name == other.name)
            continue;
        QCOMPARE(changed->caption(other.name), fresh->caption(other.name));
        QCOMPARE(changed->box(other.name), fresh->box(other.name));
    }
}

namespace {

// The widest text each value box's writer can put there: an edit's longest
// typed text, or the stored value shown again in the edit's format (which
// may be longer than the typing limit), or a computed value in its Str
// format; for the design conditions, which have no typing limit, a long
// realistic value.
struct Widest {
    const char* label;
    const char* text;
};

const Widest analysisWidest[] = {
    {"TCOut", "9999.00"},    // TempIn, 4 typed, shown Str(TC:5:2)
    {"paOut", "99999.0"},    // PaIn, 5 typed, shown Str(Pa:5:1)
    {"psgOut", "99999.0"},   // PsIn, likewise
    {"frOut", "999.0"},      // frIn, 3 typed, shown Str(fr×100:5:1)
    {"TKOut", "10272.15"},   // Str(TK:6:2) of 9999 °C
    {"psabsOut", "199998.0"}, // Str(Psabs:5:1)
    {"RecOut", "99999.00"},  // RecIn, 5 typed, shown Str(Rec×100:5:2)
    {"fQOut", "999"},        // fQIn, 3 typed, shown Str(fQ×100:3:0)
    {"qsOut", "99999.0"},    // qsIn, 5 typed, shown Str(qs×3600:5:1)
    {"DOut", "9999.00"},     // DIn, 4 typed, shown Str(D:4:2)
    {"zOut", "9999"},        // zIn, 4 typed, shown Str(z×1000:4:0)
    {"aOut", "999"},         // aIn, 3 typed
    {"dpOut", "999"},        // dpIn, 3 typed
    {"sigcOut", "99999.000"}, // sigcIn, 5 typed, shown Str(sigc:5:3)
    {"nsOut", "9999.0"},     // nsIn, 4 typed, shown Str(ns×100:4:1)
};

const Widest designWidest[] = {
    {"TCOut", "1000.55"},  {"paOut", "1000.55"}, {"psgOut", "1000.55"}, // no typing limit
    {"QOut", "1000.55"},   {"fQOut", "1000.55"}, {"frOut", "1000.55"},
    {"TKOut", "1273.70"},  // Str(TK:6:2) of 1000.55 °C
    {"psabsOut", "2001.1"}, // Str(Psabs:5:1)
    {"aOut", "99999"},     // aIn, 5 typed
    {"dpOut", "9999"},     // dpIn, 4 typed
    {"sigcOut", "999999.000"}, // sigcIn, 6 typed, shown Str(sigc:5:3)
    {"NSatOut", "9"},      // NSatIn, 1 typed
    {"L1Out", "9999.0"},   {"L2Out", "9999.0"},   {"L3Out", "9999.0"},   // 4 typed, shown (4,1)
    {"DSat1Out", "9999.00"}, {"DSat2Out", "9999.00"}, {"DSat3Out", "9999.00"}, // computed (4,2)
    {"z1Out", "99999"},    {"z2Out", "99999"},    {"z3Out", "99999"},
    {"ns1Out", "9999.0"},  {"ns2Out", "9999.0"},  {"ns3Out", "9999.0"},  // 4 typed, shown (4,1)
    {"Rec1Out", "9999.00"}, {"Rec2Out", "9999.00"}, {"Rec3Out", "9999.00"}, // 4 typed, shown (5,2)
    {"asup1Out", "9999.00"}, {"asup2Out", "9999.00"}, {"asup3Out", "9999.00"},
};

// A computed concentration, composition or air mass: Str(x:4:1) or
// Str(x:5:1) of a five-digit value.
const char* const computedWidest = "10000.0";

const char* widestFor(std::span<const Widest> table, const char* label)
{
    for (const Widest& w : table)
        if (qstrcmp(w.label, label) == 0)
            return w.text;
    return computedWidest;
}

// The label whose box stands next to the right of this one on its line, if
// any (the same reading of the page as the layout tables give).
const SheetLabel* rightNeighbour(const ReportSheet& sheet, const SheetLabel& label)
{
    const SheetLabel* next = nullptr;
    for (const SheetLabel& other : sheet.page().labels)
        if (other.left > label.left && other.top < label.top + label.height &&
            label.top < other.top + other.height && (!next || other.left < next->left))
            next = &other;
    return next;
}

// The words printed on the line of a box, from its left up to a right edge.
QList<PdfWord> wordsOnLine(const PdfText& pdf, QPointF at, double right)
{
    QList<PdfWord> found;
    for (const PdfWord& w : pdf.words)
        if (std::abs(w.top - at.y()) <= 0.6 && w.left >= at.x() - tolerance && w.left < right)
            found.append(w);
    return found;
}

double naturalWidth(const QString& text, LabelFont look)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(720 / 0.0254));
    device.setDotsPerMeterY(qRound(720 / 0.0254));
    return QFontMetricsF(ReportSheet::labelFont(look), &device).horizontalAdvance(text) * 25.4 / 720;
}

} // namespace

void SheetTest::widestValuePrintsWhole_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    for (const char* name : sheetNames) {
        const auto sheet = newSheet(QString::fromLatin1(name));
        const std::span<const Widest> table = qstrcmp(name, "A_Rep2Form") == 0
                                                  ? std::span<const Widest>(analysisWidest)
                                                  : std::span<const Widest>(designWidest);
        for (const SheetLabel& label : sheet->page().labels)
            if (QByteArray(label.name).endsWith("Out"))
                QTest::addRow("%s/%s", name, label.name)
                    << QString::fromLatin1(name) << QString::fromLatin1(label.name)
                    << QString::fromLatin1(widestFor(table, label.name));
    }
    // The gauge pressure that lost its last digit, and values that fit.
    QTest::addRow("A_Rep2Form/psgOut typed 619.7") << "A_Rep2Form" << "psgOut" << "619.7";
    QTest::addRow("D_Rep2Form/psgOut typed 619.7") << "D_Rep2Form" << "psgOut" << "619.7";
    QTest::addRow("A_Rep2Form/TCOut fits") << "A_Rep2Form" << "TCOut" << "20";
    QTest::addRow("D_Rep2Form/TKOut fits") << "D_Rep2Form" << "TKOut" << "293.15";
}

// Every character of the value prints, on one line at the box's place, in
// the font's height, ending before the next box on its line, whose own text
// still prints where it stands; a value that fits its box prints at its
// font's own width.
void SheetTest::widestValuePrintsWhole()
{
    QFETCH(QString, sheet);
    QFETCH(QString, label);
    QFETCH(QString, text);
    const auto s = newSheet(sheet);
    const QByteArray name = label.toLatin1();
    const SheetLabel& l = labelOf(*s, name.constData());
    s->setCaption(name.constData(), text);
    const PdfText pdf = pdfOfRow(*s);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));

    const QPointF at = onPaper(*s, l);
    const SheetLabel* next = rightNeighbour(*s, l);
    const double right = next ? onPaper(*s, *next).x() : s->page().margins.left() + s->page().band.width();
    const QList<PdfWord> words = wordsOnLine(pdf, at, right - tolerance);
    QStringList printed;
    for (const PdfWord& w : words)
        printed << w.text;
    QCOMPARE(printed, QStringList{text});
    const PdfWord& w = words.first();
    QVERIFY2(std::abs(w.left - at.x()) <= tolerance, qPrintable(QString::number(w.left)));
    QVERIFY2(w.right <= right + 0.05,
             qPrintable(QStringLiteral("%1 ends at %2, the next box at %3").arg(text).arg(w.right).arg(right)));

    // The same height as the row's own caption, unscaled, on the same page.
    for (const PdfWord& c : pdf.words)
        if (std::abs(c.top - at.y()) <= 0.6 && c.right < at.x())
            QVERIFY2(std::abs((w.bottom - w.top) - (c.bottom - c.top)) < 0.1, qPrintable(c.text));

    if (naturalWidth(text, l.font) <= l.width)
        QVERIFY2(std::abs((w.right - w.left) - naturalWidth(text, l.font)) < 0.1, "a fitting value is not condensed");
    else
        QVERIFY(w.right - w.left < naturalWidth(text, l.font) + 0.1);

    if (next && !firstWord(s->caption(next->name)).isEmpty())
        QVERIFY2(showsAt(pdf, onPaper(*s, *next), s->caption(next->name)), next->name);
}

void SheetTest::twoLineBoxWrapsOrCondenses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addRow("at start, wrapped") << "Data entered by designer:" << 2;
    QTest::addRow("longer, condensed into two lines") << "Data entered by the designer of this saturator:" << 2;
    QTest::addRow("one long word, condensed on one line") << "Designereingabedatenkennzeichnung" << 1;
}

// The two-line heading of the marks column wraps at word boundaries; a text
// that does not fit its two lines is condensed until it does, and no word of
// it is lost or broken.
void SheetTest::twoLineBoxWrapsOrCondenses()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    TA_Rep2Form sheet;
    sheet.setCaption("QRLabel7", text);
    const PdfText pdf = pdfOfRow(sheet);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    const SheetLabel& l = labelOf(sheet, "QRLabel7");
    const QPointF at = onPaper(sheet, l);
    const double right = sheet.page().margins.left() + sheet.page().band.width();
    std::set<int> lineTops;
    QStringList printed;
    for (const PdfWord& w : pdf.words) {
        if (w.left < at.x() - tolerance || w.top < at.y() - tolerance || w.top > at.y() + l.height)
            continue;
        QVERIFY2(w.right <= right + 0.05, qPrintable(w.text));
        lineTops.insert(qRound(w.top * 10));
        printed << w.text;
    }
    QCOMPARE(printed.join(QLatin1Char(' ')), text);
    QCOMPARE(int(lineTops.size()), lines);
}

// A value a little wider than its fixed cell (an absolute pressure in the
// 7.9 mm cell) prints whole in the free room before its neighbour.
void SheetTest::numberSlightlyWiderThanItsBoxPrintsWhole()
{
    TA_Rep2Form sheet;
    sheet.setCaption("psabsOut", QStringLiteral("601.3"));
    const PdfText pdf = readPdf(pdfOf(sheet, QStringLiteral("A-psabs")));
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    const QPointF at = onPaper(sheet, labelOf(sheet, "psabsOut"));
    QStringList words;
    for (const PdfWord& w : wordsAt(pdf, at.x(), at.y(), tolerance))
        words << w.text;
    QCOMPARE(words, QStringList{QStringLiteral("601.3")});
    QVERIFY(showsAt(pdf, onPaper(sheet, labelOf(sheet, "absLabel")), QStringLiteral("absolute")));
    const QRectF box = sheet.box("psabsOut");
    QVERIFY(box.right() <= labelOf(sheet, "absLabel").left);
}

void SheetTest::headFieldStopsAtTheNextRow_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("shortened");
    const QString words = QStringLiteral("Extension of the dissolved air flotation plant at the eastern water works ")
                              .repeated(6).left(400);
    const QString oneWord = QStringLiteral("X").repeated(400);
    // Between a head field and the next row below it there is room for one
    // line, except under the design report's designer (38.1 − 24.9 mm: three).
    for (const char* name : sheetNames)
        for (const char* field : {"Projname", "ProjNo", "Designer"}) {
            const int lines = qstrcmp(name, "D_Rep2Form") == 0 && qstrcmp(field, "Designer") == 0 ? 3 : 1;
            QTest::addRow("%s/%s 400 characters", name, field) << name << field << words << lines << true;
        }
    QTest::addRow("A_Rep2Form/Projname one long word") << "A_Rep2Form" << "Projname" << oneWord << 1 << true;
    QTest::addRow("D_Rep2Form/Designer one long word") << "D_Rep2Form" << "Designer" << oneWord << 3 << true;
    QTest::addRow("A_Rep2Form/Projname short") << "A_Rep2Form" << "Projname" << "Weir Road works" << 1 << false;
    QTest::addRow("D_Rep2Form/Designer two lines")
        << "D_Rep2Form" << "Designer" << words.left(150).trimmed() << 2 << false;
}

// A head field wraps within its room and grows down at most to the next row;
// what does not fit is cut at the end of its last line, which ends in an
// ellipsis.  Every other label prints where it stands.
void SheetTest::headFieldStopsAtTheNextRow()
{
    QFETCH(QString, sheet);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(bool, shortened);
    const auto s = newSheet(sheet);
    const QByteArray name = field.toLatin1();
    s->setCaption(name.constData(), text);
    const PdfText pdf = pdfOfRow(*s);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));

    const SheetLabel& l = labelOf(*s, name.constData());
    const QPointF at = onPaper(*s, l);
    const SheetLabel* next = rightNeighbour(*s, l);
    const double right = next ? onPaper(*s, *next).x() : s->page().margins.left() + s->page().band.width();
    // The next row: the nearest box below the field within its room.
    double nextRow = s->page().margins.top() + s->page().band.height();
    for (const SheetLabel& o : s->page().labels) {
        const QPointF p = onPaper(*s, o);
        if (o.top > l.top && p.x() < right && at.x() < p.x() + o.width)
            nextRow = std::min(nextRow, p.y());
    }

    std::set<int> lineTops;
    QStringList printed;
    for (const PdfWord& w : pdf.words) {
        if (w.left < at.x() - tolerance || w.left >= right || w.top < at.y() - tolerance || w.top >= nextRow)
            continue;
        QVERIFY2(w.right <= right + 0.05, qPrintable(w.text));
        QVERIFY2(w.bottom <= nextRow + 0.1, qPrintable(QStringLiteral("%1 reaches %2").arg(w.text).arg(w.bottom)));
        lineTops.insert(qRound(w.top * 10));
        printed << w.text;
    }
    QCOMPARE(int(lineTops.size()), lines);
    QString shown = printed.join(QString());
    const QString plain = QString(text).remove(QLatin1Char(' '));
    if (shortened) {
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        shown.chop(1);
        QVERIFY(shown.size() > 10);
        QVERIFY2(plain.startsWith(shown), qPrintable(shown));
    } else {
        QCOMPARE(shown, plain);
    }

    for (const SheetLabel& o : s->page().labels)
        if (o.box != LabelBox::Date && name != o.name && !firstWord(s->caption(o.name)).isEmpty())
            QVERIFY2(showsAt(pdf, onPaper(*s, o), s->caption(o.name)), o.name);
    QVERIFY(showsAt(pdf, onPaper(*s, labelOf(*s, "QRSysData1")), ReportSheet::dateText()));
}

void SheetTest::unknownNameStops_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("set");
    QTest::addRow("no such label") << "A_Rep2Form" << "NoSuchOut" << true;
    QTest::addRow("design label on the analysis sheet") << "A_Rep2Form" << "QOut" << true;
    QTest::addRow("the date field is no label") << "D_Rep2Form" << "QRSysData1" << true;
    QTest::addRow("reading an unknown caption") << "D_Rep2Form" << "projname" << false;
}

// The wrong name stops the program with a message that names it; the test
// runs itself again for the one row, in a process of its own.
void SheetTest::unknownNameStops()
{
    QFETCH(QString, sheet);
    QFETCH(QString, name);
    QFETCH(bool, set);
    const QByteArray n = name.toLatin1();
    if (qEnvironmentVariableIsSet("KORVAN_STOPPING_ROW")) {
        const auto s = newSheet(sheet);
        if (set)
            s->setCaption(n.constData(), QStringLiteral("text"));
        else
            (void)s->caption(n.constData());
        QFAIL("the program went on");
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVAN_STOPPING_ROW"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("unknownNameStops:") + QString::fromLatin1(QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(output.contains(name) && output.contains(sheet), qPrintable(output));
}

QTEST_MAIN(SheetTest)
#include "tst_sheets.moc"
