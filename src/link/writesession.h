#pragma once
// Writing an image to the radio. The session writes a copy of the image it was
// started with; the image itself is never touched.
#include "link/clonesession.h"
#include "image/radioimage.h"

class WriteSession : public CloneSession
{
    Q_OBJECT
public:
    explicit WriteSession(QObject *parent = nullptr);

    // Takes a copy of the image, refreshes its ident block, then makes one attempt from
    // the handshake on.
    void startAttempt(const RadioImage &image);
    // What goes (or went) to the radio: the copy, ident block and write time refreshed.
    const RadioImage &image() const { return m_image; }

    // The answer to forceRequested: Yes writes to the radio of the other model.
    void answerForce(bool yes);

    // The blocks of the image the radio has acknowledged in this attempt. Once there
    // are any, an attempt that fails has left the radio with part of the new image.
    int blocksWritten() const { return m_blocksWritten; }
    bool partlyWritten() const { return m_blocksWritten > 0 && m_blocksWritten < BlockCount; }

signals:
    // The radio is of another model with the same number of channels: the caller
    // asks "Do you wish to Force write data?" and answers with answerForce. Until
    // then the radio waits in programming mode; after a No it goes on waiting, and
    // the attempt halts.
    void forceRequested();
    // The write time has been stamped into the copy and its blocks are about to go.
    void writeTimeStamped(const RadioImage &sent);
    // All 127 blocks are written and the radio has been let go: the moment to say so.
    void written();
    // After written: the progress is back at 0 and another attempt may start.
    void writeCompleted();

protected:
    void ProcessReply() override;
    void onLineError() override;
    void onTryTime() override;

private:
    enum IdentCheck { ModelRefused = 1, SameModel = 2, OtherModelSameSize = 3, ModelUnknown = 4 };

    void StartExchange();
    void sendHandshakeByte(int index);
    IdentCheck CheckIdent() const;
    void beginTransfer();
    void ProcessTransferReply();
    void finish();
    void halt();

    RadioImage m_image;
    bool m_forceAsked = false;
    int m_blocksWritten = 0;
};
