#pragma once
// One progress bar per port on stderr, each on a line of its own with the port and
// what is happening there, redrawn in place while a person watches (the terminal's
// cursor moves up over them); on a pipe or a file nothing is drawn.
#include <QElapsedTimer>
#include <QStringList>

class MultiProgress
{
public:
    MultiProgress(const QStringList &labels, int maximum, bool enabled);
    ~MultiProgress() { stop(); }

    void update(int row, int position, const QString &status);
    // A line of its own above the bars.
    void message(const QString &line);
    // The bars as they are now, and nothing drawn after.
    void stop();

private:
    void draw(bool now);

    QStringList m_labels;
    QList<int> m_positions;
    QStringList m_statuses;
    const int m_maximum;
    bool m_enabled;
    bool m_drawn = false;
    int m_labelWidth = 0;
    QElapsedTimer m_lastDraw;
};
