/*
 * Declares the about box. It keeps the window context by reference, so the context must outlive
 * the box, and it keeps the controls that the first show fills.
 */
#pragma once
// The about box: all of its wording comes from the language file.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class WindowContext;

class TfFrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfFrmAbout(const WindowContext &context, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();

    const WindowContext &m_context;
    bool m_filled = false;
    QLabel *ImApp = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
};
