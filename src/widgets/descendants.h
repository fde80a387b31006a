#pragma once
// The objects below a window, walked the way they were built: each object before
// its own children, children in the order they were made.
#include <QList>
#include <QObject>

inline void appendDescendants(const QObject *root, QList<QObject *> &out)
{
    for (QObject *child : root->children()) {
        out.append(child);
        appendDescendants(child, out);
    }
}

inline QList<QObject *> Descendants(const QObject *root)
{
    QList<QObject *> out;
    appendDescendants(root, out);
    return out;
}

// The first descendant of type T, or null.
template<typename T>
T *FirstDescendant(const QObject *root)
{
    for (QObject *o : Descendants(root)) {
        if (T *found = qobject_cast<T *>(o))
            return found;
    }
    return nullptr;
}
