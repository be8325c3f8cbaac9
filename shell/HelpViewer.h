// The window that shows the help file at a topic.  Beside the page it lists
// the file's topics (Contents) and the topics that contain some words
// (Search); Ctrl+F finds a text in the page.  Escape or Ctrl+W closes it.
// It is modeless: the screens stay usable while it is open.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;

namespace korvan {

class HelpViewer : public QWidget {
    // Its own class, for a screen reader to know it as a window.
    Q_OBJECT

public:
    HelpViewer();
    // Opens the file at the topic's section; a file that is missing or cannot
    // be read is reported in the window itself.
    void showTopic(const QString& file, int topic);
    QString shownText() const;
    int topic() const { return m_topic; }

    // A topic of the file: a section that starts at an anchor named by its
    // number, with the heading that follows the anchor as its title.
    struct Topic {
        int number;
        QString title;
        // Where its text starts and ends in the shown document.
        int start, end;
    };
    const QList<Topic>& topics() const { return m_topics; }

    // The topics whose text holds every one of the words (in any case), in
    // the order of the file; they are listed on the Search tab.
    QList<int> search(const QString& words);

    // Finds the text in the page from the current selection on, forwards or
    // backwards, wrapping round at the end; selects it and returns whether
    // it is in the page.
    bool find(const QString& text, bool backwards = false);
    // Shows the find bar with the focus in its text, as Ctrl+F does.
    void openFindBar();

private:
    void readTopics();
    void showTopicAt(int number);
    void startAt(int number);
    void markCurrentTopic();
    void runSearch();
    void openSearchResult(QListWidgetItem* item);
    void findFromBar(bool backwards);
    void escape();

    QTextBrowser* m_browser;
    QTabWidget* m_side;
    QListWidget* m_contents;
    QLineEdit* m_searchEdit;
    QListWidget* m_results;
    QLabel* m_searchStatus;
    QWidget* m_findBar;
    QLineEdit* m_findEdit;
    QLabel* m_findStatus;
    QList<Topic> m_topics;
    int m_topic = 0;
};

} // namespace korvan
