/*
 * Implements the shared editor pieces. NumberBox keeps the text it last showed in m_shown and
 * reports an entry through finishEntry from three paths: Tab or Backtab in event, Enter in
 * keyPressEvent and focus loss in focusOutEvent, the last decided by focusLossEndsEntry.
 * ChannelSpin restricts typing to digits in validate and clamps in fixup. The frame helpers act on
 * the QMdiSubWindow around a form when there is one, and closeOnEscape installs a filter that
 * closes through closeEditorFrame.
 */
#include "editors/editorparts.h"
#include "image/channeledits.h"
#include "widgets/windowcontext.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QRegularExpressionValidator>

NumberBox::NumberBox(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Digits and points in any number and order, and the empty text, pass; checking the value is
    // left to whoever handles entered.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this));
}

void NumberBox::showText(const QString &text)
{
    setText(text);
    // m_shown is the baseline both for deciding whether an entry changed anything and for what
    // Escape restores.
    m_shown = text;
}

void NumberBox::finishEntry()
{
    // A message box shown while the entry is handled takes the focus away; that is
    // not a second entry.
    if (m_reporting || text() == m_shown)
        return;
    m_reporting = true;
    // m_shown is updated before the signal, so a focus loss caused inside the handler finds the
    // text unchanged, and m_reporting covers the time the handler runs.
    m_shown = text();
    emit entered();
    m_reporting = false;
}

bool NumberBox::event(QEvent *event)
{
    // The entry is taken before Tab moves on: the controls it enables (those of a new
    // channel) are then there for Tab to reach. An entry that put the keyboard
    // elsewhere itself (TX on to the decode tone) has moved it already.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            finishEntry();
            // The handler moved the focus itself, so the Tab is consumed instead of moving it a
            // second time.
            if (!hasFocus())
                return true;
        }
    }
    return QLineEdit::event(event);
}

void NumberBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        finishEntry();
        // Enter is kept here and not handed on to the line edit's own handling.
        return;
    }
    // Without an unfinished entry, Escape goes to the base handling and on to the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && text() != m_shown) {
        setText(m_shown);
        selectAll();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (focusLossEndsEntry(event, this))
        finishEntry();
}

ChannelSpin::ChannelSpin(QWidget *parent)
    : QSpinBox(parent)
{
    // valueChanged is then sent only when the entry ends, not on each digit.
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ChannelSpin::keyPressEvent(QKeyEvent *event)
{
    // The text the current value would show, compared with what is typed to tell an unfinished
    // entry.
    const QString shown = textFromValue(value());
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && lineEdit()->text() != shown) {
        lineEdit()->setText(shown);
        selectAll();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

QValidator::State ChannelSpin::validate(QString &input, int &) const
{
    // Empty is allowed while typing so the field can be cleared and retyped.
    if (input.isEmpty())
        return QValidator::Intermediate;
    for (const QChar c : input) {
        // Any non-digit, the minus sign included, is refused outright.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QValidator::Invalid;
    }
    bool ok = false;
    const int value = input.toInt(&ok);
    // Out of range stays Intermediate so typing goes on; e.g. with a range of 1 to 199, typing 250
    // is kept and fixup turns it into 199.
    return ok && value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void ChannelSpin::fixup(QString &input) const
{
    if (input.isEmpty())
        return;
    bool ok = false;
    // qlonglong lets numbers beyond int still clamp; e.g. "5000000000" becomes the maximum through
    // qBound.
    const qlonglong value = input.toLongLong(&ok);
    // Too many digits for a number is above any range.
    input = QString::number(ok ? qBound(qlonglong(minimum()), value, qlonglong(maximum())) : maximum());
}

bool focusLossEndsEntry(const QFocusEvent *event, const QWidget *widget)
{
    switch (event->reason()) {
    case Qt::PopupFocusReason:
        // A popup such as an open list leaves the typed entry pending.
        return false;
    case Qt::ActiveWindowFocusReason:
        // Another editor window of the main window took the focus.
        return QApplication::activeWindow() == widget->window();
    default:
        return true;
    }
}

void setTabChain(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    // Each widget is linked after the one before it; a list of one or none sets no order.
    for (QWidget *w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void setEditorFrameButtons(QWidget *form, Qt::WindowFlags buttons)
{
    // Only a form inside an MDI frame is changed; a free form is left as it is.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | buttons);
}

void placeEditorFrame(QWidget *form)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        frame->move(20, 20);
}

void fitEditorFrame(QWidget *form)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        frame->adjustSize();
}

void closeEditorFrame(QWidget *form)
{
    // Closing the frame closes the form inside it.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        frame->close();
    else
        form->close();
}

namespace {

// Sees the keys that no control of the window took.
class CloseOnEscape : public QObject
{
public:
    using QObject::QObject;

protected:
    // Installed on the form, the filter sees key presses sent to the form, which include those its
    // controls leave unhandled; returning true stops Escape there.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                closeEditorFrame(static_cast<QWidget *>(watched));
                return true;
            }
        }
        return false;
    }
};

} // namespace

void closeOnEscape(QWidget *form)
{
    // The filter is a child of the form and is deleted with it.
    form->installEventFilter(new CloseOnEscape(form));
}

void TellCorrection(const WindowContext &context, const EditOutcome &outcome)
{
    // Only a corrected value that carries a message is reported; accepted or refused edits say
    // nothing here.
    if (outcome.result != EditOutcome::Corrected || outcome.message == EditOutcome::NoMessage)
        return;
    const TLanguage &t = context.texts;
    // OutRange gives its own text; any other message gives ErrRange, shown as information under
    // the Caution caption.
    context.message(t.Caution, outcome.message == EditOutcome::OutRange ? t.OutRange : t.ErrRange, MsgInformation);
}
