#include "widgets/accessiblenames.h"
#include "widgets/descendants.h"
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <optional>

namespace {

const char CaptionProperty[] = "accessibleCaption";

// The text of the tab of a page, when the widget is a page of a page control.
std::optional<QString> pageTitle(const QWidget *page)
{
    for (const QWidget *up = page->parentWidget(); up; up = up->parentWidget()) {
        if (const auto *tabs = qobject_cast<const QTabWidget *>(up)) {
            const int index = tabs->indexOf(const_cast<QWidget *>(page));
            if (index >= 0)
                return tabs->tabText(index);
            break;
        }
    }
    return std::nullopt;
}

QString captionText(const QObject *caption)
{
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(caption))
        text = button->text();
    else if (const auto *label = qobject_cast<const QLabel *>(caption))
        text = label->text();
    else if (const auto *group = qobject_cast<const QGroupBox *>(caption))
        text = group->title();
    else if (const auto *action = qobject_cast<const QAction *>(caption))
        text = action->text();
    else if (const auto *tabs = qobject_cast<const QTabWidget *>(caption))
        text = tabs->tabText(tabs->currentIndex());
    else if (const auto *widget = qobject_cast<const QWidget *>(caption))
        text = pageTitle(widget).value_or(widget->windowTitle());
    // "&&" is a shown '&', a single one marks the mnemonic; a mnemonic of its own in
    // brackets after the text ("(&V)", as Chinese captions have it) is no part of the name.
    static const QRegularExpression bracketed(QStringLiteral("\\(&[^&]\\)"));
    text.remove(bracketed);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

// The control's own name where it has one, else the text of the label whose buddy it is.
QString labelOf(const QWidget *control)
{
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    const QWidget *parent = control->parentWidget();
    for (const QObject *sibling : parent ? parent->children() : QObjectList()) {
        const auto *label = qobject_cast<const QLabel *>(sibling);
        if (label && label->buddy() == control)
            return captionText(label);
    }
    return QString();
}

void applyCaption(QWidget *control)
{
    const auto caption = control->property(CaptionProperty).value<QPointer<QObject>>();
    if (caption)
        control->setAccessibleName(captionText(caption));
}

} // namespace

void nameAfter(QWidget *control, const QObject *caption)
{
    control->setProperty(CaptionProperty, QVariant::fromValue(QPointer<QObject>(const_cast<QObject *>(caption))));
    applyCaption(control);
}

void nameControls(QWidget *window)
{
    const QList<QObject *> objects = Descendants(window);
    for (QObject *o : objects) {
        if (o->isWidgetType())
            applyCaption(static_cast<QWidget *>(o));
    }
    for (QObject *o : objects) {
        auto *list = qobject_cast<QComboBox *>(o);
        if (list && list->isEditable() && list->lineEdit())
            list->lineEdit()->setAccessibleName(labelOf(list));
    }
}

void nameToolbarMore(QToolBar *bar, const QObject *caption)
{
    for (QObject *child : bar->children()) {
        auto *more = qobject_cast<QAbstractButton *>(child);
        if (more && child->objectName() == QLatin1String("qt_toolbar_ext_button"))
            nameAfter(more, caption);
    }
}
