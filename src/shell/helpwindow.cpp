/*
 * Builds a modeless help window: a find row above a QTextBrowser that shows a local HTML file.
 * showFile loads the page, takes its title and scrolls to an anchor twice, once at once and once
 * after layout. findNext searches forward and wraps once to the top. Escape and the platform's
 * Find key work from any child.
 */
#include "shell/helpwindow.h"
#include "widgets/accessiblenames.h"
#include "widgets/windowcontext.h"
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

TfHelp::TfHelp(const WindowContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // HelpKey checks this name to leave F1 alone inside the help window.
    setObjectName(QStringLiteral("fHelp"));
    setWindowTitle(QStringLiteral("Help"));

    auto *lbFind = new QLabel(QStringLiteral("&Find:"), this);
    lbFind->setObjectName(QStringLiteral("lbFind"));
    eFind = new QLineEdit(this);
    eFind->setObjectName(QStringLiteral("eFind"));
    eFind->setClearButtonEnabled(true);
    lbFind->setBuddy(eFind);
    auto *btnFindNext = new QPushButton(QStringLiteral("Find &Next"), this);
    btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    lbNotFound = new QLabel(QStringLiteral("The text was not found."), this);
    lbNotFound->setObjectName(QStringLiteral("lbNotFound"));
    lbNotFound->hide();
    auto *btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("tbPage"));
    nameAfter(m_browser, this);
    // Links within the page move in it; a link to the web goes to the system.
    m_browser->setOpenExternalLinks(true);

    auto *row = new QHBoxLayout;
    row->addWidget(lbFind);
    row->addWidget(eFind, 1);
    row->addWidget(btnFindNext);
    row->addWidget(lbNotFound, 1);
    row->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_browser, 1);
    setTabOrder(eFind, btnFindNext);
    setTabOrder(btnFindNext, btnClose);
    setTabOrder(btnClose, m_browser);

    connect(eFind, &QLineEdit::returnPressed, this, &TfHelp::findNext);
    // Editing the search text hides a stale not-found notice.
    connect(eFind, &QLineEdit::textChanged, lbNotFound, &QWidget::hide);
    connect(btnFindNext, &QPushButton::clicked, this, &TfHelp::findNext);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // QKeySequence::Find is the platform's find key. It puts the caret in the box with its text
    // selected, ready for retyping.
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        eFind->setFocus(Qt::ShortcutFocusReason);
        eFind->selectAll();
    });

    // Done after every control is built, so the language file can reach each caption.
    context.translate(this, false);

    // A good part of the screen, never more than it.
    QSize size(900, 700);
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

// Escape closes the window, as it closes a dialog, wherever the focus is.
void TfHelp::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfHelp::showFile(const QString &path, const QString &section)
{
    QFile file(path);
    // The file is opened only to prove it readable, so a missing file leaves the current page
    // untouched. The browser reads the file itself through the URL.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    // An absolute file URL lets relative links and pictures resolve against the page's own folder.
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    const QString title = m_browser->documentTitle();
    if (!title.isEmpty())
        setWindowTitle(title);
    // Starting at the top also sets where findNext begins.
    m_browser->moveCursor(QTextCursor::Start);
    if (!section.isEmpty()) {
        m_browser->scrollToAnchor(section);
        // Once more when the window has its size: the place depends on the layout.
        QTimer::singleShot(0, m_browser, [browser = m_browser, section] { browser->scrollToAnchor(section); });
    }
    return true;
}

bool TfHelp::findNext()
{
    const QString text = eFind->text();
    if (text.isEmpty())
        return false;
    // find searches forward from the cursor and selects the match, so each call moves past the
    // previous one.
    bool found = m_browser->find(text);
    if (!found) {
        m_browser->moveCursor(QTextCursor::Start);
        found = m_browser->find(text);
    }
    lbNotFound->setVisible(!found);
    return found;
}
