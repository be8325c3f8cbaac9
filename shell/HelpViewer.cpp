#include "HelpViewer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "HelpTables.h"
#include "Palette.h"

namespace korvan {

namespace {

constexpr int topicRole = Qt::UserRole;

// The page with the parts the program writes itself put in (HelpTables.h).
class HelpBrowser : public QTextBrowser {
public:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::ImageResource && name.fileName() == QLatin1String(henryDeviationImage))
            return henryDeviationCurve(devicePixelRatioF());
        QVariant v = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource || !v.isValid())
            return v;
        return withProgramTables(v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray())
                                                                     : v.toString());
    }
};

QStringList wordsOf(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

// The document's text between two positions, its paragraph and line breaks
// as blanks.
QString textBetween(QTextDocument* document, int start, int end)
{
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    for (const QChar c : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator), QChar(QChar::Nbsp)})
        text.replace(c, QLatin1Char(' '));
    return text;
}

// One shortcut for all the keys of an action; a standard action takes every
// binding the platform gives it.
void addShortcut(QWidget* window, const QList<QKeySequence>& keys, const std::function<void()>& action)
{
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, action);
}

void addShortcut(QWidget* window, QKeySequence::StandardKey key, const std::function<void()>& action)
{
    addShortcut(window, QKeySequence::keyBindings(key), action);
}

} // namespace

HelpViewer::HelpViewer()
    : m_browser(new HelpBrowser), m_side(new QTabWidget), m_contents(new QListWidget),
      m_searchEdit(new QLineEdit), m_results(new QListWidget), m_searchStatus(new QLabel),
      m_findBar(new QWidget), m_findEdit(new QLineEdit), m_findStatus(new QLabel)
{
    setObjectName(QStringLiteral("HelpViewer"));
    // "Help — Korvan", as the window system titles the other windows.
    setWindowTitle(QString::fromUtf8("Help \u2014 ") + QGuiApplication::applicationDisplayName());
    // In the screens' colours, like the screens it explains.
    setPalette(screenPalette());

    m_browser->setObjectName(QStringLiteral("HelpPage"));
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    m_browser->setAccessibleName(QStringLiteral("Help topic"));
    // Links are coloured when the page is read, from the application's
    // palette rather than the window's: give them the window's.
    m_browser->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: %1; }").arg(screenPalette().color(QPalette::Link).name()));

    // The side pane: the topics of the file, and the search across them.
    m_side->setObjectName(QStringLiteral("HelpSide"));
    m_contents->setObjectName(QStringLiteral("ContentsList"));
    m_contents->setAccessibleName(QStringLiteral("Contents"));
    m_side->addTab(m_contents, QStringLiteral("&Contents"));

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    auto* searchLabel = new QLabel(QStringLiteral("Topics containing the &words:"));
    searchLabel->setBuddy(m_searchEdit);
    m_searchEdit->setObjectName(QStringLiteral("SearchEdit"));
    m_searchEdit->setClearButtonEnabled(true);
    m_searchEdit->setAccessibleName(QStringLiteral("Search the topics for the words"));
    m_searchStatus->setObjectName(QStringLiteral("SearchStatus"));
    m_searchStatus->setWordWrap(true);
    m_results->setObjectName(QStringLiteral("SearchResults"));
    m_results->setAccessibleName(QStringLiteral("Topics found"));
    searchLayout->addWidget(searchLabel);
    searchLayout->addWidget(m_searchEdit);
    searchLayout->addWidget(m_searchStatus);
    searchLayout->addWidget(m_results, 1);
    m_side->addTab(searchPage, QStringLiteral("&Search"));
    // Long titles wrap within the pane rather than being cut.
    for (QListWidget* list : {m_contents, m_results}) {
        list->setWordWrap(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setResizeMode(QListView::Adjust);
        list->setSpacing(1);
    }

    // The find bar under the page, shown by Ctrl+F.
    m_findBar->setObjectName(QStringLiteral("FindBar"));
    auto* findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(4, 2, 4, 2);
    auto* findLabel = new QLabel(QStringLiteral("&Find:"));
    findLabel->setBuddy(m_findEdit);
    m_findEdit->setObjectName(QStringLiteral("FindEdit"));
    m_findEdit->setAccessibleName(QStringLiteral("Find in the page"));
    auto* previous = new QPushButton(QStringLiteral("&Previous"));
    previous->setObjectName(QStringLiteral("FindPrevious"));
    auto* next = new QPushButton(QStringLiteral("&Next"));
    next->setObjectName(QStringLiteral("FindNext"));
    auto* closeFind = new QPushButton(QStringLiteral("Close"));
    closeFind->setObjectName(QStringLiteral("FindClose"));
    closeFind->setAccessibleName(QStringLiteral("Close the find bar"));
    m_findStatus->setObjectName(QStringLiteral("FindStatus"));
    for (QPushButton* b : {previous, next, closeFind})
        b->setAutoDefault(false);
    findLayout->addWidget(findLabel);
    findLayout->addWidget(m_findEdit, 1);
    findLayout->addWidget(previous);
    findLayout->addWidget(next);
    findLayout->addWidget(m_findStatus);
    findLayout->addWidget(closeFind);
    m_findBar->hide();

    auto* pagePane = new QWidget;
    auto* pageLayout = new QVBoxLayout(pagePane);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(m_browser, 1);
    pageLayout->addWidget(m_findBar);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(m_side);
    splitter->addWidget(pagePane);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({250, 650});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(900, 600);

    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        bool ok = false;
        const int number = url.fragment().toInt(&ok);
        if (ok) {
            m_topic = number;
            markCurrentTopic();
        }
    });
    connect(m_contents, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            showTopicAt(item->data(topicRole).toInt());
    });
    connect(m_contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopicAt(item->data(topicRole).toInt()); });
    connect(m_searchEdit, &QLineEdit::textChanged, this, &HelpViewer::runSearch);
    connect(m_searchEdit, &QLineEdit::returnPressed, this, [this] {
        if (m_results->count() > 0)
            openSearchResult(m_results->item(0));
    });
    connect(m_results, &QListWidget::itemActivated, this, &HelpViewer::openSearchResult);
    connect(m_results, &QListWidget::itemClicked, this, &HelpViewer::openSearchResult);

    // Typing looks for the text from where the last match starts, so that
    // the match grows with the text.
    connect(m_findEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        QTextCursor cursor = m_browser->textCursor();
        cursor.setPosition(cursor.selectionStart());
        m_browser->setTextCursor(cursor);
        const bool found = find(text);
        m_findStatus->setText(found || text.isEmpty() ? QString() : QStringLiteral("Not found"));
    });
    connect(m_findEdit, &QLineEdit::returnPressed, this,
            [this] { findFromBar(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier); });
    connect(next, &QPushButton::clicked, this, [this] { findFromBar(false); });
    connect(previous, &QPushButton::clicked, this, [this] { findFromBar(true); });
    connect(closeFind, &QPushButton::clicked, this, [this] {
        m_findBar->hide();
        m_browser->setFocus();
    });

    addShortcut(this, QKeySequence::Find, [this] { openFindBar(); });
    addShortcut(this, QKeySequence::FindNext, [this] { findFromBar(false); });
    addShortcut(this, QKeySequence::FindPrevious, [this] { findFromBar(true); });
    addShortcut(this, {QKeySequence(Qt::Key_Escape)}, [this] { escape(); });
    // Ctrl+W closes the window, as do the platform's own close keys.
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    if (!closeKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
        closeKeys << QKeySequence(Qt::CTRL | Qt::Key_W);
    addShortcut(this, closeKeys, [this] { close(); });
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
        readTopics();
        return;
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setFragment(QString::number(topic));
    m_browser->setSource(url, QTextDocument::HtmlResource);
    if (m_browser->toPlainText().isEmpty())
        m_browser->setHtml(QStringLiteral("<h2>Help is not available</h2><p>The help file <b>%1</b> "
                                          "could not be read.</p>")
                               .arg(file.toHtmlEscaped()));
    readTopics();
    m_topic = topic;
    markCurrentTopic();
    startAt(topic);
}

QString HelpViewer::shownText() const { return m_browser->toPlainText(); }

// The topics are where the document's anchors named by a number stand; a
// topic's title is the text of the heading at its anchor, and its text runs
// to the next topic's anchor or the end of the file.
void HelpViewer::readTopics()
{
    m_topics.clear();
    QTextDocument* document = m_browser->document();
    const auto addTopic = [this](const QStringList& names, const QTextBlock& block, int position) {
        for (const QString& name : names) {
            bool ok = false;
            const int number = name.toInt(&ok);
            if (!ok || number <= 0 ||
                std::any_of(m_topics.cbegin(), m_topics.cend(), [number](const Topic& t) { return t.number == number; }))
                continue;
            QTextBlock heading = block;
            while (heading.isValid() && heading.text().trimmed().isEmpty())
                heading = heading.next();
            m_topics.push_back({number, heading.isValid() ? heading.text().simplified() : name, position, 0});
        }
    };
    // An anchor with no text of its own names the block that follows it
    // (the topic's heading); one within a text names its fragment.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        addTopic(block.charFormat().anchorNames(), block, block.position());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            addTopic(it.fragment().charFormat().anchorNames(), block, it.fragment().position());
    }
    const int documentEnd = document->characterCount() - 1;
    for (qsizetype i = 0; i < m_topics.size(); ++i)
        m_topics[i].end = i + 1 < m_topics.size() ? m_topics[i + 1].start : documentEnd;

    const QSignalBlocker blocker(m_contents);
    m_contents->clear();
    for (const Topic& t : m_topics) {
        auto* item = new QListWidgetItem(t.title, m_contents);
        item->setData(topicRole, t.number);
    }
    runSearch();
}

void HelpViewer::showTopicAt(int number)
{
    QUrl url = m_browser->source();
    if (url.isEmpty())
        return;
    url.setFragment(QString::number(number));
    m_browser->setSource(url, QTextDocument::HtmlResource);
    m_topic = number;
    markCurrentTopic();
    startAt(number);
}

// The page's cursor to the start of the topic, so that finding starts there,
// and the topic's heading at the top of the page.
void HelpViewer::startAt(int number)
{
    for (const Topic& t : m_topics)
        if (t.number == number) {
            QTextCursor cursor = m_browser->textCursor();
            cursor.setPosition(t.start);
            m_browser->setTextCursor(cursor);
            m_browser->scrollToAnchor(QString::number(number));
            return;
        }
}

void HelpViewer::markCurrentTopic()
{
    const QSignalBlocker blocker(m_contents);
    for (int i = 0; i < m_contents->count(); ++i)
        if (m_contents->item(i)->data(topicRole).toInt() == m_topic) {
            m_contents->setCurrentRow(i);
            return;
        }
    m_contents->setCurrentRow(-1);
}

QList<int> HelpViewer::search(const QString& words)
{
    const QSignalBlocker blocker(m_searchEdit);
    if (m_searchEdit->text() != words)
        m_searchEdit->setText(words);
    runSearch();
    QList<int> found;
    for (int i = 0; i < m_results->count(); ++i)
        found << m_results->item(i)->data(topicRole).toInt();
    return found;
}

void HelpViewer::runSearch()
{
    m_results->clear();
    const QStringList words = wordsOf(m_searchEdit->text());
    if (words.isEmpty()) {
        m_searchStatus->clear();
        return;
    }
    QTextDocument* document = m_browser->document();
    for (const Topic& t : m_topics) {
        const QString text = textBetween(document, t.start, t.end);
        if (std::all_of(words.cbegin(), words.cend(),
                        [&text](const QString& w) { return text.contains(w, Qt::CaseInsensitive); })) {
            auto* item = new QListWidgetItem(t.title, m_results);
            item->setData(topicRole, t.number);
        }
    }
    const int n = m_results->count();
    m_searchStatus->setText(n == 0   ? QStringLiteral("No topic contains all of these words.")
                            : n == 1 ? QStringLiteral("1 topic found.")
                                     : QStringLiteral("%1 topics found.").arg(n));
}

// Opens a topic found and selects the first of the words in it.
void HelpViewer::openSearchResult(QListWidgetItem* item)
{
    if (!item)
        return;
    showTopicAt(item->data(topicRole).toInt());
    const QStringList words = wordsOf(m_searchEdit->text());
    if (!words.isEmpty())
        m_browser->find(words.front());
}

bool HelpViewer::find(const QString& text, bool backwards)
{
    QTextCursor cursor = m_browser->textCursor();
    if (text.isEmpty()) {
        cursor.clearSelection();
        m_browser->setTextCursor(cursor);
        return false;
    }
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_browser->find(text, flags))
        return true;
    // Round the end of the page, and on from the other end.
    QTextCursor wrapped(m_browser->document());
    wrapped.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    m_browser->setTextCursor(wrapped);
    if (m_browser->find(text, flags))
        return true;
    // Not in the page: back where it was, nothing selected.
    cursor.setPosition(cursor.selectionStart());
    m_browser->setTextCursor(cursor);
    return false;
}

void HelpViewer::openFindBar()
{
    m_findBar->show();
    m_findEdit->setFocus(Qt::ShortcutFocusReason);
    m_findEdit->selectAll();
}

void HelpViewer::findFromBar(bool backwards)
{
    if (!m_findBar->isVisible() || m_findEdit->text().isEmpty()) {
        openFindBar();
        return;
    }
    const bool found = find(m_findEdit->text(), backwards);
    m_findStatus->setText(found ? QString() : QStringLiteral("Not found"));
}

// Escape in the find bar closes the bar; anywhere else, the window.
void HelpViewer::escape()
{
    if (m_findBar->isVisible() && m_findBar->isAncestorOf(focusWidget())) {
        m_findBar->hide();
        m_browser->setFocus();
        return;
    }
    close();
}

} // namespace korvan
