#pragma once
// The dialog that reads the radio into an image of its own. The read itself is
// ReadIntoImage's; the dialog shows its progress and the port, offers Ok and Cancel,
// says when the read is complete and keeps the image for the caller.
#include "editors/clonedialog.h"
#include "link/readintoimage.h"

class TfReadRadio : public CloneDialog
{
    Q_OBJECT
public:
    // What is read is made into an image on base: the bytes the radio does not hold
    // keep base's.
    TfReadRadio(const RadioImage &base, const WindowContext &context, QWidget *parent = nullptr);

    // What the radio should hold, for a comparison with what is read.
    void compareWith(const RadioImage &expected) { m_read.compareWith(expected); }
    // The data file the comparison is with, for the programming log.
    void setLogFile(const QString &file) { m_read.setLogNames(QString(), file); }

    // After the dialog has closed: whether a complete read came in, the image made of
    // it and, with a comparison, how that differs.
    bool readCompleted() const { return m_read.isCompleted(); }
    const RadioImage &image() const { return m_read.image(); }
    const QList<ImageDifference> &differences() const { return m_read.differences(); }
    ReadSession &session() { return m_read.session(); }

protected:
    void openPort(const QString &port) override { m_read.openPort(port); }
    void cancel() override { m_read.cancel(); }

private:
    ReadIntoImage m_read;
    const RadioImage m_base;
};
