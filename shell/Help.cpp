#include "Help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>

#include "HelpViewer.h"

#ifndef KORVAN_DATA_DIR
#define KORVAN_DATA_DIR "/usr/local/share/korvan"
#endif

namespace korvan {

namespace {

QString& overridePath()
{
    static QString path;
    return path;
}

void openInViewer(int topic)
{
    static QPointer<HelpViewer> viewer;
    if (!viewer) {
        viewer = new HelpViewer;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    viewer->showTopic(helpFilePath(), topic);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

HelpOpener& opener()
{
    static HelpOpener o = openInViewer;
    return o;
}

} // namespace

QString helpFilePath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    const QSettings settings;
    const QString set = settings.value(QStringLiteral("helpFile")).toString();
    if (!set.isEmpty())
        return set;
    const QString name = QString::fromLatin1(helpFileName);
    const QStringList candidates = {
        QDir(QCoreApplication::applicationDirPath()).filePath(name),
        QDir(QStringLiteral(KORVAN_DATA_DIR)).filePath(name),
    };
    for (const QString& c : candidates)
        if (QFileInfo::exists(c))
            return c;
    return candidates.front();
}

void setHelpFilePath(const QString& path) { overridePath() = path; }

void setHelpOpener(HelpOpener o) { opener() = o ? std::move(o) : HelpOpener(openInViewer); }

void openHelp(int topic) { opener()(topic); }

} // namespace korvan
