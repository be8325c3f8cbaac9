#include "Fault.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTextBoundaryFinder>

#include "Screens.h"

namespace korvan {

namespace {

void showFaultBox(QWidget* parent, const QString& message)
{
    // On the heap and run under the modal guard: the screen it belongs to is
    // not destroyed while the box is up, and were it destroyed all the same,
    // the box would go with it once, not twice.
    auto* box = new QMessageBox(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                                faultBoxText(message), QMessageBox::Ok, parent);
    // The message may quote a file's name, a key or a value: text, not markup.
    box->setTextFormat(Qt::PlainText);
    runModal(box);
}

FaultReporter& reporter()
{
    static FaultReporter r = showFaultBox;
    return r;
}

} // namespace

QString faultBoxText(const QString& message)
{
    // The blanks of a quoted value become no-break spaces.  A quote opens
    // after a blank (or at the start, or after a bracket) and closes before
    // one (or at the end, or before punctuation); an apostrophe inside a
    // word is none.
    QString text = message;
    QChar open;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool quote = c == u'\'' || c == u'"';
        if (open.isNull() && quote && (i == 0 || text[i - 1].isSpace() || text[i - 1] == u'('))
            open = c;
        else if (!open.isNull() && c == open &&
                 (i + 1 == text.size() || text[i + 1].isSpace() || text[i + 1].isPunct()))
            open = QChar();
        else if (!open.isNull() && c == u' ')
            text[i] = QChar(0x00A0);
    }
    // A line may break where a blank is, and nowhere else: a word joiner
    // wherever else the text could break (after a slash or a hyphen of a
    // file's name, in a long number).
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    QString kept;
    kept.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0) {
            lines.setPosition(i);
            const QChar before = text[i - 1];
            if (lines.isAtBoundary() && before != u' ' && before != u'\n' && before != u'\t')
                kept += QChar(0x2060);
        }
        kept += text[i];
    }
    return kept;
}

QString unbrokenValue(QString value) { return value.replace(u' ', QChar(0x00A0)); }

void setFaultReporter(FaultReporter r) { reporter() = r ? std::move(r) : FaultReporter(showFaultBox); }

void reportFault(QWidget* parent, const QString& message)
{
    // A fault whose message comes after its screen was left (an input check's
    // message is shown once the focus has moved) is still shown, but over no
    // screen: a screen that has been left takes no part in anything.
    reporter()(hasLeft(parent) ? nullptr : parent, message);
}

} // namespace korvan
