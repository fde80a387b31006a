#pragma once
// Edit > Undo and Redo and their tool buttons: enabled when the document has a step
// to take back or do again, and named for it in the language of the windows ("Undo
// Channel 5 RX Frequency"). Their keys work wherever the focus is in the main window;
// in a text field the field's own undo goes first, and the image's once the field
// has nothing left to take back.
#include "image/editname.h"
#include <QObject>
#include <QStringList>

class ImageDocument;
class QAction;
class QWidget;
class WindowContext;

class UndoActions : public QObject
{
    Q_OBJECT
public:
    UndoActions(QWidget *window, ImageDocument &document, const WindowContext &context, QAction *undoItem,
                QAction *redoItem, QAction *undoButton, QAction *redoButton);
    // Takes the texts of the language the windows are now shown in.
    void retranslate();
    // What a step is called in the Undo and Redo items.
    QString describe(const EditName &name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QWidget *m_window;
    ImageDocument &m_document;
    const WindowContext &m_context;
    QAction *m_undoItem;
    QAction *m_redoItem;
    QAction *m_undoButton;
    QAction *m_redoButton;
    QString m_undoCaption, m_redoCaption, m_undoHint, m_redoHint;
    QStringList m_texts;
};
