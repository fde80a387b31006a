#pragma once
// The help page in a window of the program's own, for a system where no program opens
// HTML files: the shipped page in a browser pane whose links and anchors work, with a
// search box that finds the next place of a text in the page. It is modeless; the
// main window keeps one.
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;
class WindowContext;

class TfHelp : public QWidget
{
    Q_OBJECT
public:
    explicit TfHelp(const WindowContext &context, QWidget *parent = nullptr);

    // Shows the page of an HTML file from its top, or from the place of an anchor of
    // it; the window takes the page's title. False, showing nothing new, when the file
    // cannot be read.
    bool showFile(const QString &path, const QString &section = QString());
    // The next place of the search box's text after the cursor, from the top again
    // after the last one; false, with a word that says so, when the page has none.
    bool findNext();

    QTextBrowser *browser() const { return m_browser; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTextBrowser *m_browser = nullptr;
    QLineEdit *eFind = nullptr;
    QLabel *lbNotFound = nullptr;
};
