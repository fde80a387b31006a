#pragma once
// A window keeps the texts it shows in messages and status lines in a hidden list, so
// that the language file translates them with the window's other texts.
#include <QListWidget>
#include <QString>

// The text at index of the list; empty when the list has none there.
inline QString HiddenText(const QListWidget *list, int index)
{
    const QListWidgetItem *item = list->item(index);
    return item ? item->text() : QString();
}
