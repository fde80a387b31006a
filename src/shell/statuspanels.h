#pragma once
// The main window's status bar and caption. The panels show the port (and when its
// cable is not there), the model and band of the image, the date and a running clock,
// and in the last panel what a backup could not do; the caption names the product and
// the data file the image belongs to. Model, band and caption follow the document.
#include <QList>
#include <QObject>

class ImageDocument;
class QLabel;
class QMainWindow;
class QTimer;
class WindowContext;

class StatusPanels : public QObject
{
    Q_OBJECT
public:
    StatusPanels(QMainWindow *window, const ImageDocument &document, const WindowContext &context);
    ~StatusPanels() override;

    // Everything anew: date, time, port, model, band and the caption.
    void update();
    QLabel *panel(int i) const { return m_panels.value(i); }

private:
    QMainWindow *m_window;
    const ImageDocument &m_document;
    const WindowContext &m_context;
    // The caption before the port, which the language file translates.
    QLabel *lCom = nullptr;
    QList<QLabel *> m_panels;
    QTimer *m_clock = nullptr;
};
