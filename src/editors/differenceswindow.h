#pragma once
// The differences between the current image and another one (a data file, what a
// radio holds, what a write left in the radio): a table of the items that differ in
// the windows' own words ("Channel 5 - RX Frequency") with their value in this image
// and in the other, and a line that says how many there are, or that the two agree.
// A memory channel's frequencies are its RX and TX, as the grid shows them: the offset
// and direction that store its TX are not listed beside them. A byte of the scan list
// is named by the channels it holds ("Scan Add: channels 25-32").
#include "image/imagediff.h"
#include <QDialog>

class QLabel;
class QListWidget;
class QTableWidget;
class WindowContext;

class TfDiff : public QDialog
{
    Q_OBJECT
public:
    // What the image is compared with: a data file, or the radio on a port.
    enum Other { File, Radio };
    TfDiff(const QList<ImageDifference> &differences, Other other, const QString &where, const WindowContext &context,
           QWidget *parent = nullptr);

    // Positions of the texts in the hidden list lbTexts.
    enum Text { AgreeText, DifferText, EmptyText, InUseText, FmChannelText, ByteText, FileText, RadioText,
                FreqChannelText, ScanChannelsText };

private:
    QString text(int index) const;
    void fill(const QList<ImageDifference> &differences);

    const WindowContext &m_context;
    QListWidget *lbTexts = nullptr;
    QLabel *lbOther = nullptr;
    QLabel *lbResult = nullptr;
    QTableWidget *gvDiff = nullptr;
};
