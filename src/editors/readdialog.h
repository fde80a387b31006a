#pragma once
// The dialog that reads the radio's memory. The exchange itself is the read
// session's; the dialog shows its progress, offers Ok and Cancel, says when the read
// is complete and keeps what was read for the caller.
#include "editors/clonedialog.h"
#include "link/readsession.h"

class TfReadRadio : public CloneDialog
{
    Q_OBJECT
public:
    explicit TfReadRadio(QWidget *parent = nullptr);

    // After the dialog has closed: whether a complete read came in, and what it was.
    bool readCompleted() const { return m_session.ReadCompleted; }
    const RadioMemory &memory() const { return m_session.ReadBuffer; }
    const QString &radioModelCode() const { return m_session.RadioModelCode; }
    ReadSession &session() { return m_session; }

private:
    ReadSession m_session;
};
