#include "RoadKit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "A_Rep2.h"
#include "Analysis.h"
#include "CompareWindow.h"
#include "D_Rep2.h"
#include "DesAna.h"
#include "Design.h"
#include "ReportSheet.h"
#include "Reports.h"
#include "Screens.h"
#include "TestSupport.h"
#include "WizardScreen.h"

namespace korvan::test {

void setUpRoads()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    setUpScreens();
    registerShellScreens();
    registerAnalysisScreens();
    registerDesignScreens();
    registerReportScreens();
    registerCompareWindow();
    createReportSheets();
}

void freshRecord() { globalVar() = Global_Var{}; }

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

WizardScreen* open(const char* screenName)
{
    QWidget* w = transition(nullptr, screenName);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("%s did not become active", screenName);
    settle();
    return static_cast<WizardScreen*>(w);
}

QWidget* shownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w))
            return w;
    return nullptr;
}

WizardScreen* current()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<WizardScreen*>(w); s && s->isVisible())
            return s;
    return nullptr;
}

WizardScreen* expectScreen(const char* screenName)
{
    WizardScreen* s = current();
    if (!s || s->objectName() != QLatin1String(screenName))
        qWarning("expected %s, showing %s", screenName,
                 s ? qPrintable(s->objectName()) : "no screen");
    return s && s->objectName() == QLatin1String(screenName) ? s : nullptr;
}

void typeInto(WizardScreen* screen, const char* edit, const QString& text)
{
    QLineEdit* e = screen->edit(edit);
    QTest::mouseClick(e, Qt::LeftButton);
    settle();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
    settle();
}

WizardScreen* press(QWidget* screen, const char* button)
{
    auto* b = screen->findChild<QPushButton*>(QString::fromLatin1(button));
    if (!b)
        qFatal("%s has no %s", qPrintable(screen->objectName()), button);
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
    QWidget* now = shownWindow();
    if (now && now != screen && !now->isActiveWindow()) {
        now->activateWindow();
        if (!QTest::qWaitForWindowActive(now))
            qWarning("%s did not become active", qPrintable(now->objectName()));
        settle();
    }
    return current();
}

bool printFromDialog(const char* dialogName, const QString& pdf, const QString& projectName)
{
    QWidget* dialog = screen(dialogName);
    if (!dialog || !dialog->isVisible())
        return false;
    ReportSheet::setPrintDialogRunner([pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("ProjName")), projectName);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("PrintButton")), Qt::LeftButton);
    ReportSheet::setPrintDialogRunner(nullptr);
    return true;
}

QString pdfLayoutText(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

QStringList pdfPages(const QString& pdf)
{
    QStringList pages = pdfLayoutText(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString sheet(const char* label) { return analysisReport()->caption(label); }
QString designSheetText(const char* label) { return designReport()->caption(label); }

} // namespace korvan::test
