#pragma once
// The ports of a window that talks to several radios at once: one row per port that
// can be opened now, with its check box and, once ticked, a progress bar and a status
// line; Select All; "no port" in place of the rows when there are none. The ports
// ticked when the window last started ticked again (kept in the settings file under
// the window's own key).
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class ParallelClone;
class QCheckBox;
class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

class PortChecklist : public QWidget
{
    Q_OBJECT
public:
    explicit PortChecklist(const QByteArray &settingsKey, QWidget *parent = nullptr);

    int rowCount() const { return int(m_rows.size()); }
    QString port(int row) const { return m_rows[row].port; }
    QProgressBar *bar(int row) const { return m_rows[row].bar; }
    // The rows ticked, top to bottom.
    QList<int> checkedRows() const;

    // The line said where there is no port.
    void setNoPortText(const QString &text);
    // A row's status; a long one wraps, and its row (and the window) grows to show it.
    void setStatus(int row, const QString &text);
    QString status(int row) const;
    // While radios are being talked to, the choice of ports stays as it is.
    void setLocked(bool locked);
    // The dialog's Cancel and its end: Cancel stops the run that goes on (run gives it,
    // null before the first), or closes the dialog when none does; however the dialog
    // ends, the run stops and every port is closed.
    void connectCancel(QDialog *dialog, QPushButton *cancel, const std::function<ParallelClone *()> &run);

signals:
    void checkedChanged();

private:
    // Keeps the ticked ports for the next time the window opens, as they are ticked
    // (not kept when the settings file cannot be written).
    bool rememberChecked() const;
    struct Row
    {
        QString port;
        QCheckBox *check = nullptr;
        QProgressBar *bar = nullptr;
        QLabel *status = nullptr;
    };
    QByteArray m_settingsKey;
    QList<Row> m_rows;
    // The ticks read from the settings are on the boxes: a tick from now on is the user's.
    bool m_ticksShown = false;
    QLabel *lbNoPort = nullptr;
    QPushButton *btnSelectAll = nullptr;
};
