#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace korvan::test {

namespace {

constexpr double mmPerPoint = 25.4 / 72.0;

QByteArray run(const QString& program, const QStringList& arguments, QString* error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("%1 failed: %2 %3")
                     .arg(program, process.errorString(),
                          QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    return process.readAllStandardOutput();
}

double mm(const QXmlStreamAttributes& a, const char* name)
{
    return a.value(QLatin1String(name)).toDouble() * mmPerPoint;
}

} // namespace

PdfText readPdf(const QString& path)
{
    PdfText pdf;
    const QByteArray xml = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")},
                               &pdf.error);
    if (!pdf.error.isEmpty())
        return pdf;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("page")) {
            pdf.pages.append(QSizeF(mm(a, "width"), mm(a, "height")));
        } else if (reader.name() == QLatin1String("word")) {
            PdfWord w{{}, mm(a, "xMin"), mm(a, "yMin"), mm(a, "xMax"), mm(a, "yMax")};
            w.text = reader.readElementText();
            pdf.words.append(w);
        }
    }
    if (reader.hasError())
        pdf.error = reader.errorString();
    return pdf;
}

QStringList pdfFonts(const QString& path)
{
    QString error;
    const QString out = QString::fromLocal8Bit(run(QStringLiteral("pdffonts"), {path}, &error));
    if (!error.isEmpty())
        return {error};
    QStringList fonts;
    // After the two heading lines: name, type (several words), encoding,
    // then the columns emb sub uni and the object id.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    static const QRegularExpression row(QStringLiteral(R"(^(\S+)\s.*\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)"));
    for (const QString& line : lines.mid(2)) {
        const QRegularExpressionMatch m = row.match(line);
        if (!m.hasMatch()) {
            fonts << QStringLiteral("unread: ") + line;
            continue;
        }
        QString name = m.captured(1);
        name.remove(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")));
        fonts << name + QLatin1Char(' ') + m.captured(2);
    }
    return fonts;
}

QList<PdfWord> wordsAt(const PdfText& pdf, double left, double top, double tolerance)
{
    QList<PdfWord> found;
    for (const PdfWord& w : pdf.words)
        if (std::abs(w.left - left) <= tolerance && std::abs(w.top - top) <= tolerance)
            found.append(w);
    return found;
}

} // namespace korvan::test
