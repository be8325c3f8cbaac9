// The window that shows the help file at a topic.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace korvan {

class HelpViewer : public QWidget {
public:
    HelpViewer();
    // Opens the file at the topic's section; a file that is missing or cannot
    // be read is reported in the window itself.
    void showTopic(const QString& file, int topic);
    QString shownText() const;
    int topic() const { return m_topic; }

private:
    QTextBrowser* m_browser;
    int m_topic = 0;
};

} // namespace korvan
