/*
 * Draws one bar line per label on stderr and redraws all of them in place. It moves the cursor up
 * over the rows it drew last time, then clears and rewrites each line. update stores a row's
 * position and status and redraws, at most every DrawEveryMs unless the status changed. message
 * prints a line above the bars. After stop, nothing more is drawn.
 */
#include "cli/multiprogress.h"
#include "cli/progressbar.h"
#include <cstdio>

namespace {
// Redraws come at most this often: a person cannot read faster, and the terminal
// need not be kept busy.
constexpr int DrawEveryMs = 100;
}

MultiProgress::MultiProgress(const QStringList &labels, int maximum, bool enabled)
    : m_labels(labels), m_positions(labels.size(), 0), m_statuses(labels.size()), m_maximum(maximum),
      m_enabled(enabled && !labels.isEmpty())
{
    for (const QString &label : labels)
        m_labelWidth = qMax(m_labelWidth, int(label.size()));
}

void MultiProgress::update(int row, int position, const QString &status)
{
    if (row < 0 || row >= m_labels.size())
        return;
    // A new status is drawn at once; a moving position alone waits for the throttle.
    const bool statusChanged = m_statuses[row] != status;
    m_positions[row] = position;
    m_statuses[row] = status;
    draw(statusChanged);
}

void MultiProgress::message(const QString &line)
{
    if (!m_enabled) {
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        std::fflush(stderr);
        return;
    }
    // Over the bars, which are drawn again below it.
    if (m_drawn)
        std::fprintf(stderr, "\x1b[%dA", int(m_labels.size()));
    std::fprintf(stderr, "\r\x1b[K%s\n", line.toUtf8().constData());
    // The cursor now sits where the bars began, so draw must not move it up again.
    m_drawn = false;
    draw(true);
}

void MultiProgress::stop()
{
    if (!m_enabled)
        return;
    draw(true);
    m_enabled = false;
}

void MultiProgress::draw(bool now)
{
    // A draw is skipped only when the bars are on screen and one was done within the last
    // DrawEveryMs.
    if (!m_enabled || (!now && m_drawn && m_lastDraw.isValid() && m_lastDraw.elapsed() < DrawEveryMs))
        return;
    QByteArray out;
    if (m_drawn)
        out += "\x1b[" + QByteArray::number(m_labels.size()) + 'A';
    for (int row = 0; row < m_labels.size(); ++row) {
        out += "\r\x1b[K" + m_labels[row].leftJustified(m_labelWidth).toUtf8() + "  "
               + ProgressBar::text(m_positions[row], m_maximum).toLatin1() + "  " + m_statuses[row].toUtf8() + '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
    std::fflush(stderr);
    m_drawn = true;
    m_lastDraw.start();
}
