#include "image/imagedocument.h"

ImageDocument::ImageDocument(RadioImage &image, QObject *parent)
    : QObject(parent), m_image(image)
{
}

void ImageDocument::changeChannel(int n, const Change &change, QObject *origin)
{
    change(m_image);
    setModified(true);
    emit channelChanged(n, origin);
}

void ImageDocument::changeChannels(const Change &change, QObject *origin)
{
    change(m_image);
    setModified(true);
    emit channelsChanged(origin);
}

void ImageDocument::changeSettings(const Change &change, QObject *origin)
{
    change(m_image);
    setModified(true);
    emit settingsChanged(origin);
}

void ImageDocument::changeAll(const Change &change, QObject *)
{
    change(m_image);
    setModified(true);
    emit imageReplaced();
}

void ImageDocument::refresh(const Change &change)
{
    change(m_image);
    emit settingsChanged(nullptr);
}

void ImageDocument::replaceImage(const RadioImage &image, bool modified)
{
    m_image = image;
    setModified(modified);
    emit imageReplaced();
}

void ImageDocument::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void ImageDocument::setCurrentChannel(int n, QObject *origin)
{
    if (n == m_currentChannel)
        return;
    m_currentChannel = n;
    emit currentChannelChanged(n, origin);
}
