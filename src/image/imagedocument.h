#pragma once
// The image being edited, as a document: it holds the image, every change to it goes
// through here, and the document says what changed. Windows are views of it: they
// read the image, write through the document, and refresh themselves from its
// signals. It also keeps what belongs to the editing of one image rather than to its
// bytes: the data file it belongs to, the image as it was last created, opened, saved
// or read (so it knows whether the image is modified), which memory channel is the
// current one, and the history of the user's changes for undo and redo.
//
// A change names the object it came from (its origin); a window that made a change
// already shows it and may leave that signal alone. Each change is one user action,
// one step of the history, named for the Undo and Redo items.
#include "image/editname.h"
#include "image/radioimage.h"
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class ImageDocument : public QObject
{
    Q_OBJECT
public:
    // The document holds a copy of image, which counts as saved; no file holds it.
    explicit ImageDocument(const RadioImage &image = RadioImage(), QObject *parent = nullptr);

    const RadioImage &image() const { return m_image; }

    // The data file the image belongs to, which Save writes; empty when none does.
    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);

    using Change = std::function<void(RadioImage &)>;

    // One user action on memory channel n (1..108) or the frequency-mode channel (110).
    void changeChannel(int n, const EditName &name, const Change &change, QObject *origin = nullptr);
    // One user action on many memory channels at once (a batch edit, a channel import).
    void changeChannels(const EditName &name, const Change &change, QObject *origin = nullptr);
    // One user action on the settings bytes, the FM channels or the serial number.
    void changeSettings(const EditName &name, const Change &change, QObject *origin = nullptr);
    // One user action on every part of the image at once (a whole-image import, a
    // new image for another model).
    void changeAll(const EditName &name, const Change &change, QObject *origin = nullptr);
    // Bytes the program keeps up to date that are no edit of the user's: the ident
    // block and the write time a write or a save refreshes. Modified stays as it is,
    // no step is made, and the images of the history (of the same model and band)
    // take the same bytes: undo never takes them back.
    void refresh(const Change &change);
    // The image replaced from outside (new, open, read): no edit, and a new history.
    // Unless modified, the image is the saved one. The file name stays as it is.
    void replaceImage(const RadioImage &image, bool modified);
    // The image replaced by a new one as one user action (a new image for another
    // model or band): like a new image, no file holds it and it counts as saved, but
    // it is a step of the history, and its undo brings back the image before it and
    // the file that image belonged to.
    void replaceAsStep(const EditName &name, const RadioImage &image);

    // Modified: the image differs from the one last created, opened, saved or read (a
    // read image counts as modified: no file holds it yet).
    bool isModified() const { return m_modified; }
    // False: the image as it is now is the saved one. True: no image is.
    void setModified(bool modified);

    // The history: the image as it was before the last step (and the one after, once
    // undone). A step that left the bytes as they were is no step. At least
    // HistorySteps steps are kept.
    static constexpr int HistorySteps = 1000;
    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    // The step Undo or Redo would take back or do again; only when there is one.
    EditName undoName() const;
    EditName redoName() const;
    // The image goes back to what it was before the last step, model and band
    // included, or forward again; every window is told as for a replaced image. A
    // step that changed the file name takes it back too, unless the image has been
    // saved to another file since. The current channel stays where it is.
    void undo();
    void redo();
    // The entry of a field that stores every key has ended: the next key typed is a
    // step of its own.
    void endTyping() { m_typing = false; }

    int currentChannel() const { return m_currentChannel; }
    void setCurrentChannel(int n, QObject *origin = nullptr);

signals:
    void channelChanged(int n, QObject *origin);
    void channelsChanged(QObject *origin);
    void settingsChanged(QObject *origin);
    // Everything may be different, model and band included.
    void imageReplaced();
    void modifiedChanged(bool modified);
    void fileNameChanged(const QString &fileName);
    void currentChannelChanged(int n, QObject *origin);
    // What Undo and Redo can do has changed.
    void historyChanged();
    // The user changed the bytes: a step made, undone or redone.
    void edited();
    // The image was replaced from outside (new, open, read); its history starts here.
    void historyStarted();

private:
    struct Step
    {
        EditName name;
        RadioImage image;
        // The file name before the step and after it; the same for all but a step
        // that gives the image to no file.
        QString fileNameBefore, fileNameAfter;
    };
    // Runs a change as one step of the history; true when it made a new step.
    bool edit(const EditName &name, const Change &change);
    void clearHistory();
    void updateModified();
    // Moves one step from one list to the other, the image swapped with the step's;
    // back: an undo.
    void travel(QList<Step> &from, QList<Step> &to, bool back);

    RadioImage m_image;
    QString m_fileName;
    std::optional<RadioImage> m_saved;
    bool m_modified = false;
    int m_currentChannel = 1;
    QList<Step> m_undo;
    QList<Step> m_redo;
    // The last step is keys typed into a field, and the next key there joins it.
    bool m_typing = false;
};

// Same bytes, model and band.
bool SameImage(const RadioImage &a, const RadioImage &b);
