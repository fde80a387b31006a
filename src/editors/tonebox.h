#pragma once
// The tone field every channel editor uses: the tone list as items, typing held to
// the characters a tone can have, and a double click or Ctrl+Enter that opens the
// tone picker.
#include <QComboBox>

class WindowContext;

class ToneBox : public QComboBox
{
    Q_OBJECT
public:
    ToneBox(const WindowContext &context, QWidget *parent = nullptr);

signals:
    // The user picked a tone in the picker (the text need not be in the list).
    void tonePicked(const QString &text);
    // Enter was pressed in the field.
    void enterPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openPicker();

    const WindowContext &m_context;
};
