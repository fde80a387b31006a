#pragma once
// The image being edited, as a document: every change to it goes through here, and
// the document says what changed. Windows are views of it: they read the image,
// write through the document, and refresh themselves from its signals. It also keeps
// what belongs to the editing of one image rather than to its bytes: whether it has
// changed since it was last created, opened, saved or read, and which memory channel
// is the current one.
//
// A change names the object it came from (its origin); a window that made a change
// already shows it and may leave that signal alone.
#include "image/radioimage.h"
#include <QObject>
#include <functional>

class ImageDocument : public QObject
{
    Q_OBJECT
public:
    // The document edits image, which must outlive it.
    explicit ImageDocument(RadioImage &image, QObject *parent = nullptr);

    const RadioImage &image() const { return m_image; }

    using Change = std::function<void(RadioImage &)>;

    // One user action on memory channel n (1..108) or the frequency-mode channel (110).
    void changeChannel(int n, const Change &change, QObject *origin = nullptr);
    // One user action on many memory channels at once (a batch edit, a channel import).
    void changeChannels(const Change &change, QObject *origin = nullptr);
    // One user action on the settings bytes, the FM channels or the serial number.
    void changeSettings(const Change &change, QObject *origin = nullptr);
    // One user action on every part of the image at once (a whole-image import).
    void changeAll(const Change &change, QObject *origin = nullptr);
    // Bytes the program keeps up to date that are no edit of the user's: the ident
    // block and the write time a write or a save refreshes. Modified stays as it is.
    void refresh(const Change &change);
    // The image replaced from outside (new, open, read, model change): no edit, so
    // modified is set as the caller says.
    void replaceImage(const RadioImage &image, bool modified);

    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    int currentChannel() const { return m_currentChannel; }
    void setCurrentChannel(int n, QObject *origin = nullptr);

signals:
    void channelChanged(int n, QObject *origin);
    void channelsChanged(QObject *origin);
    void settingsChanged(QObject *origin);
    // Everything may be different, model and band included.
    void imageReplaced();
    void modifiedChanged(bool modified);
    void currentChannelChanged(int n, QObject *origin);

private:
    RadioImage &m_image;
    bool m_modified = false;
    int m_currentChannel = 1;
};
