// Tables of cases as comma-separated text: what each record reads as, where
// a malformed one is found, and that a table written reads back the same.
#include "Csv.h"

#include <QBuffer>
#include <QTest>

#include <algorithm>

using namespace korvan;

namespace {

// Each record as "line:field|field|…", each malformed record as "line!".
struct Collect : csv::Sink {
    QStringList seen;
    QStringList messages;
    void record(const csv::Record& r) override
    {
        QStringList fields;
        for (std::size_t i = 0; i < r.size(); ++i)
            fields << QString::fromUtf8(r[i].data(), qsizetype(r[i].size()));
        seen << QString::number(r.line()) + ':' + fields.join('|');
    }
    void malformed(std::int64_t line, const QString& message) override
    {
        seen << QString::number(line) + '!';
        messages << message;
    }
};

QStringList readWhole(const QByteArray& text, QStringList* messages = nullptr)
{
    Collect c;
    csv::Parser p;
    p.feed(std::string_view(text.constData(), std::size_t(text.size())), c);
    p.finish(c);
    if (messages)
        *messages = c.messages;
    return c.seen;
}

} // namespace

class CsvTest : public QObject {
    Q_OBJECT

private slots:
    void readsRecords_data();
    void readsRecords();
    void readsTheSameInAnyPieces_data() { readsRecords_data(); }
    void readsTheSameInAnyPieces();
    void readsTheSameCutAtRecordEnds_data() { readsRecords_data(); }
    void readsTheSameCutAtRecordEnds();
    void malformedRecordSaysWhichLine();
    void readerReadsADevice();
    void writtenTableReadsBack();
    void writesQuotesOnlyWhereNeeded();
};

void CsvTest::readsRecords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("seen");

    QTest::newRow("CRLF") << QByteArray("a,b\r\nc,d\r\n") << QStringList{"1:a|b", "2:c|d"};
    QTest::newRow("LF, no last line end") << QByteArray("a,b\nc,d") << QStringList{"1:a|b", "2:c|d"};
    QTest::newRow("comma in quotes") << QByteArray("\"a,b\",c\n") << QStringList{"1:a,b|c"};
    QTest::newRow("doubled quote") << QByteArray("\"a\"\"b\",\"\"\"\"\n") << QStringList{"1:a\"b|\""};
    QTest::newRow("line break in quotes")
        << QByteArray("\"a\r\nb\",c\r\nd,e\r\n") << QStringList{"1:a\r\nb|c", "3:d|e"};
    QTest::newRow("empty fields") << QByteArray(",,\n\"\"\n") << QStringList{"1:||", "2:"};
    QTest::newRow("blank lines skipped") << QByteArray("a\n\n\r\nb\n") << QStringList{"1:a", "4:b"};
    QTest::newRow("blanks kept") << QByteArray(" a ,\tb\n") << QStringList{"1: a |\tb"};
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFroad,x\n") << QStringList{"1:road|x"};
    QTest::newRow("empty table") << QByteArray() << QStringList{};
    QTest::newRow("quote inside a plain field")
        << QByteArray("a\"b,c\nd,e\n") << QStringList{"1!", "2:d|e"};
    QTest::newRow("text after a closing quote")
        << QByteArray("x\n\"a\"b,c\nd\n") << QStringList{"1:x", "2!", "3:d"};
    QTest::newRow("broken after a quoted line break")
        << QByteArray("\"x\ny\",\"a\"b\"\nd\n") << QStringList{"2!", "3:d"};
    QTest::newRow("quote never closed")
        << QByteArray("a\n\"b\nc,d\n") << QStringList{"1:a", "2!"};
    QTest::newRow("binary junk") << QByteArray("\x01\x00\xff,\x7f\n", 6) << QStringList{"1:\x01" + QString(QChar(0)) + QString::fromUtf8("\xff") + "|\x7f"};
}

void CsvTest::readsRecords()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, seen);
    QCOMPARE(readWhole(text), seen);
}

void CsvTest::readsTheSameInAnyPieces()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, seen);
    for (qsizetype piece : {1, 2, 3, 5}) {
        Collect c;
        csv::Parser p;
        for (qsizetype at = 0; at < text.size(); at += piece) {
            const qsizetype n = std::min(piece, text.size() - at);
            p.feed(std::string_view(text.constData() + at, std::size_t(n)), c);
        }
        p.finish(c);
        QCOMPARE(c.seen, seen);
    }
}

// The batch cuts a table into parts at the record ends the splitter finds and
// reads each part on its own, from the line it starts on.
void CsvTest::readsTheSameCutAtRecordEnds()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, seen);
    for (qsizetype block : {1, 2, 4, 7, 64}) {
        Collect c;
        csv::Splitter splitter;
        QByteArray carried;
        std::int64_t line = 1;
        auto readPart = [&](const QByteArray& part) {
            csv::Parser p(line);
            p.feed(std::string_view(part.constData(), std::size_t(part.size())), c);
            p.finish(c);
            line += part.count('\n');
        };
        for (qsizetype at = 0; at < text.size(); at += block) {
            const QByteArray piece = text.mid(at, block);
            const std::size_t end =
                splitter.lastRecordEnd(std::string_view(piece.constData(), std::size_t(piece.size())));
            carried += piece;
            if (end) {
                const qsizetype cut = carried.size() - piece.size() + qsizetype(end);
                readPart(carried.left(cut));
                carried.remove(0, cut);
            }
        }
        readPart(carried);
        QCOMPARE(c.seen, seen);
    }
}

void CsvTest::malformedRecordSaysWhichLine()
{
    QStringList messages;
    readWhole("road\n\n\"a\"b\n\"open\n", &messages);
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[0].startsWith("line 3: text after the closing quote"), qPrintable(messages[0]));
    QVERIFY2(messages[1].startsWith("line 4: a quoted field") && messages[1].contains("never closed"),
             qPrintable(messages[1]));
}

void CsvTest::readerReadsADevice()
{
    // More than the reader's block, with a record across the block's end.
    QByteArray text = "name,value\r\n";
    const QByteArray big(3 << 20, 'x');
    text += "\"" + big + "\r\n\"\"\",1\r\nlast,2";
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    csv::Reader reader(buffer);
    csv::Record r;
    QCOMPARE(reader.next(r), csv::Reader::Status::Record);
    QCOMPARE(r.size(), 2u);
    QCOMPARE(reader.next(r), csv::Reader::Status::Record);
    QCOMPARE(r.line(), 2);
    QCOMPARE(r[0].size(), std::size_t(big.size()) + 3);
    QCOMPARE(reader.next(r), csv::Reader::Status::Record);
    QCOMPARE(r.line(), 4);
    QCOMPARE(r[0], "last");
    QCOMPARE(reader.next(r), csv::Reader::Status::End);

    QBuffer closed;
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::read (QBuffer): device not open");
    csv::Reader unreadable(closed);
    QCOMPARE(unreadable.next(r), csv::Reader::Status::Unreadable);
    QVERIFY(!unreadable.message().isEmpty());
}

void CsvTest::writtenTableReadsBack()
{
    const std::vector<std::vector<std::string>> table = {
        {"plain", "with,comma", "with \"quotes\"", "two\r\nlines", "lf\nonly"},
        {" lead", "trail ", "\t", "", std::string("nul\0byte", 8)},
        {""},
        {"\"", "\xff\xfe not text", "cr\ronly", ",", "\"\""},
    };
    std::string text;
    for (const auto& row : table)
        csv::appendRecord(text, std::vector<std::string_view>(row.begin(), row.end()));

    struct Back : csv::Sink {
        std::vector<std::vector<std::string>> rows;
        int refused = 0;
        void record(const csv::Record& r) override
        {
            rows.emplace_back();
            for (std::size_t i = 0; i < r.size(); ++i)
                rows.back().emplace_back(r[i]);
        }
        void malformed(std::int64_t, const QString&) override { ++refused; }
    } back;
    csv::Parser p;
    p.feed(text, back);
    p.finish(back);
    QCOMPARE(back.refused, 0);
    QVERIFY(back.rows == table);
}

void CsvTest::writesQuotesOnlyWhereNeeded()
{
    std::string text;
    csv::appendRecord(text, {"ok", "1.5", "", "a,b", "say \"hi\""});
    QCOMPARE(QByteArray::fromStdString(text), QByteArray("ok,1.5,,\"a,b\",\"say \"\"hi\"\"\"\r\n"));
}

QTEST_GUILESS_MAIN(CsvTest)
#include "tst_csv.moc"
