#include "HelpViewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace korvan {

HelpViewer::HelpViewer() : m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Korvan_10 Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    resize(640, 560);
}

void HelpViewer::showTopic(const QString& file, int topic)
{
    m_topic = topic;
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable()) {
        m_browser->setSource(QUrl());
        m_browser->setHtml(
            QStringLiteral("<h2>Help is not available</h2><p>The help file could not be opened:</p>"
                           "<p><b>%1</b></p><p>Check the help file setting, or reinstall the program "
                           "so that the help file lies beside it.</p>")
                .arg(file.toHtmlEscaped()));
        return;
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setFragment(QString::number(topic));
    m_browser->setSource(url, QTextDocument::HtmlResource);
    if (m_browser->toPlainText().isEmpty())
        m_browser->setHtml(QStringLiteral("<h2>Help is not available</h2><p>The help file <b>%1</b> "
                                          "could not be read.</p>")
                               .arg(file.toHtmlEscaped()));
}

QString HelpViewer::shownText() const { return m_browser->toPlainText(); }

} // namespace korvan
