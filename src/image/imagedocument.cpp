/*
 * Holds the image being edited, its undo and redo history and the last saved copy, and tells views
 * through signals what changed. Edits go through edit(), which takes a copy, applies the change
 * and records a step only when the bytes, model or band really changed. The change* wrappers add a
 * signal for the part touched. undo and redo swap copies between the two stacks. The modified flag
 * is recomputed against the saved copy, which can be absent to force the modified state.
 */
#include "image/imagedocument.h"
#include <algorithm>
#include <utility>

namespace {

bool sameModelAndBand(const RadioImage &a, const RadioImage &b)
{
    // The band is compared by code, text and both limits; any one of them differing makes the two
    // images differ in model or band.
    return a.ModelCode == b.ModelCode && a.BandCode == b.BandCode && a.BandText == b.BandText && a.BandLow == b.BandLow
           && a.BandHigh == b.BandHigh;
}

} // namespace

bool SameImage(const RadioImage &a, const RadioImage &b)
{
    return a.Bytes == b.Bytes && sameModelAndBand(a, b);
}

ImageDocument::ImageDocument(const RadioImage &image, QObject *parent)
    : QObject(parent), m_image(image), m_saved(image)
{
}

bool ImageDocument::edit(const EditName &name, const Change &change)
{
    // A full copy is taken before every change so that it can become the undo step.
    RadioImage before = m_image;
    change(m_image);
    const bool changed = !SameImage(before, m_image);
    bool stepped = false;
    if (changed) {
        // Typing joins the previous step only when the last edit was typing, this edit is typing,
        // nothing can be redone and the last step has exactly the same name; that step then keeps
        // the image from before the first key.
        const bool joins = m_typing && name.typing && m_redo.isEmpty() && !m_undo.isEmpty() && m_undo.last().name == name;
        if (!joins) {
            // File names before and after both start as the current name; replaceAsStep clears the
            // after name.
            m_undo.append({name, std::move(before), m_fileName, m_fileName});
            stepped = true;
            // Past HistorySteps, the oldest step is dropped.
            if (m_undo.size() > HistorySteps)
                m_undo.removeFirst();
        }
        m_typing = name.typing;
        // Any real change makes the redo steps unreachable, so they are cleared.
        m_redo.clear();
        emit historyChanged();
    }
    updateModified();
    if (changed)
        emit edited();
    // True only when a new step was appended, not when it joined the previous step or nothing
    // changed.
    return stepped;
}

void ImageDocument::changeChannel(int n, const EditName &name, const Change &change, QObject *origin)
{
    edit(name, change);
    // The signal is sent even when the change left the image as it was; origin is passed along to
    // the listeners.
    emit channelChanged(n, origin);
}

void ImageDocument::changeChannels(const EditName &name, const Change &change, QObject *origin)
{
    edit(name, change);
    emit channelsChanged(origin);
}

void ImageDocument::changeSettings(const EditName &name, const Change &change, QObject *origin)
{
    edit(name, change);
    emit settingsChanged(origin);
}

void ImageDocument::changeAll(const EditName &name, const Change &change, QObject *)
{
    // Here origin is not passed on; imageReplaced carries no sender.
    edit(name, change);
    emit imageReplaced();
}

void ImageDocument::refresh(const Change &change)
{
    const RadioImage before = m_image;
    change(m_image);
    // The saved image and the history get the same bytes, so that they make no
    // difference and an undo does not take them back. (They follow from the model
    // and band, or from the time of a write; images of another model keep theirs.)
    QList<int> changed;
    for (int i = 0; i < int(m_image.Bytes.size()); ++i) {
        if (m_image.Bytes[i] != before.Bytes[i])
            changed.append(i);
    }
    const auto patch = [&](RadioImage &other) {
        // Images of another model or band keep their own bytes.
        if (!sameModelAndBand(other, m_image))
            return;
        for (const int i : changed)
            other.Bytes[i] = m_image.Bytes[i];
    };
    if (m_saved)
        patch(*m_saved);
    for (Step &step : m_undo)
        patch(step.image);
    for (Step &step : m_redo)
        patch(step.image);
    updateModified();
    // A null origin: no view made this change.
    emit settingsChanged(nullptr);
}

void ImageDocument::replaceImage(const RadioImage &image, bool modified)
{
    m_image = image;
    clearHistory();
    // Passing true drops the saved copy, so the document counts as modified until
    // setModified(false).
    setModified(modified);
    emit historyStarted();
    emit imageReplaced();
}

void ImageDocument::replaceAsStep(const EditName &name, const RadioImage &image)
{
    // edit() returns false when the image was already equal, and then there is no step to touch.
    // With the after name cleared, an undo finds the empty current name and restores the name from
    // before.
    if (edit(name, [&image](RadioImage &current) { current = image; }))
        m_undo.last().fileNameAfter.clear();
    setFileName(QString());
    setModified(false);
    emit imageReplaced();
}

void ImageDocument::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged(m_fileName);
}

void ImageDocument::setModified(bool modified)
{
    // True drops the saved copy; false makes the current image the saved state.
    if (modified)
        m_saved.reset();
    else
        m_saved = m_image;
    updateModified();
}

void ImageDocument::updateModified()
{
    // No saved copy always means modified.
    const bool modified = !m_saved || !SameImage(*m_saved, m_image);
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void ImageDocument::clearHistory()
{
    // This is reset even when the history is already empty, so that the next typed key starts a
    // new step.
    m_typing = false;
    if (m_undo.isEmpty() && m_redo.isEmpty())
        return;
    m_undo.clear();
    m_redo.clear();
    emit historyChanged();
}

EditName ImageDocument::undoName() const
{
    // With nothing to undo, a default EditName (kind Window) is returned.
    return m_undo.isEmpty() ? EditName() : m_undo.last().name;
}

EditName ImageDocument::redoName() const
{
    return m_redo.isEmpty() ? EditName() : m_redo.last().name;
}

void ImageDocument::travel(QList<Step> &from, QList<Step> &to, bool back)
{
    if (from.isEmpty())
        return;
    // Moving through the history ends any run of typing.
    m_typing = false;
    Step step = from.takeLast();
    // After the swap the step holds the image just left, so putting it on the other stack makes
    // the opposite move possible.
    std::swap(step.image, m_image);
    const QString left = back ? step.fileNameAfter : step.fileNameBefore;
    const QString reached = back ? step.fileNameBefore : step.fileNameAfter;
    to.append(std::move(step));
    updateModified();
    // The file name changes only while it still is the one the step left. Undoing replaceAsStep
    // leaves the empty name and reaches the name from before; a name set by a later save differs
    // from the empty name and stays.
    if (m_fileName == left)
        setFileName(reached);
    emit historyChanged();
    emit edited();
    emit imageReplaced();
}

void ImageDocument::undo()
{
    travel(m_undo, m_redo, true);
}

void ImageDocument::redo()
{
    travel(m_redo, m_undo, false);
}

void ImageDocument::setCurrentChannel(int n, QObject *origin)
{
    // No signal is sent when the channel is already current.
    if (n == m_currentChannel)
        return;
    m_currentChannel = n;
    emit currentChannelChanged(n, origin);
}
