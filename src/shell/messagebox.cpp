#include "shell/messagebox.h"
#include "widgets/windowcontext.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// A Yes/No question is answered by Yes or No and by nothing else: Escape and the
// window's close box would otherwise count as No, and a No discards changes.
class QuestionBox : public QMessageBox
{
public:
    QuestionBox(const QString &caption, const QString &text, QWidget *parent)
        : QMessageBox(Question, caption, text, Yes | No, parent)
    {
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                       & ~Qt::WindowCloseButtonHint);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel) || event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

// Texts come from language files and name files the user picked: a "<" or "&" in
// them is meant literally, never as markup.
int runBox(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

} // namespace

int RunMessageBox(const QString &caption, const QString &text, int kind)
{
    if (kind == MsgQuestion) {
        QuestionBox box(caption, text, QApplication::activeWindow());
        return runBox(box) == QMessageBox::Yes ? int(MsgYes) : int(MsgNo);
    }
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    runBox(box);
    return int(MsgOk);
}
